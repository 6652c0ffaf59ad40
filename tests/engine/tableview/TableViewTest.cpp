/*
 * Plays touches and frames into a TableView in a running test scene and checks which rows exist,
 * where they stand, what is reported as a tap and how the content scrolls. Rows is both data
 * source and delegate: it supplies the cells and records what the table asked for and reported.
 * TableFixture wires the two together and turns finger paths into events and cells into world
 * positions. The y axis points up, so a finger moving up scrolls towards later rows.
 */
#include "tests/engine/drawnode/DrawingTestEngine.h"

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

#include <gtest/gtest.h>


namespace engine::testing {
namespace {

// The view covers x 200 to 300 and y 300 to 500, which holds four whole rows. Filled from the top
// and unscrolled, row i has its bottom edge at 450 - 50 * i.
constexpr Vec2 kTableOrigin{200, 300};
constexpr Size kViewSize{100, 200};
constexpr float kRow = 50;

// Rows of one height; remembers what the table asked and what it handed back.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    size_t count = 20;
    int created = 0;
    int reused = 0;
    std::vector<size_t> touched;

    size_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, size_t) override { return {kViewSize.width, kRow}; }
    // Asks for a used cell first and makes one only when the table has none to give. No index is
    // set here, yet the tests expect the right one from idx, so setting it is the table's part.
    Ref<TableViewCell> tableCellAtIndex(TableView* table, size_t) override {
        Ref<TableViewCell> cell = table->dequeueCell();
        if (cell) {
            ++reused;
            cell->removeAllChildren();
        } else {
            cell = TableViewCell::create();
            ++created;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->idx()); }
};

struct TableFixture {
    TableFixture() {
        scene = t.runScene();
        table = TableView::create(&rows, kViewSize);
        table->setDelegate(&rows);
        table->setPosition(kTableOrigin);
        scene->addChild(table.get());
        table->reloadData();
    }

    // A finger from `from` to `to` in `steps` moves, one a frame; it rests a frame before lifting
    // unless `fling`.
    void drag(Vec2 from, Vec2 to, int steps, bool fling = false) {
        t.events().touchBegan(from);
        t.frames(1);
        // The last step lands exactly on the end point. steps must be at least 1, or the finger
        // would lift at a place it never moved to.
        for (int i = 1; i <= steps; ++i) {
            t.events().touchMoved(from + (to - from) * (float(i) / float(steps)));
            t.frames(1);
        }
        if (!fling) t.frames(1);
        t.events().touchEnded(to);
    }
    void tap(Vec2 p) {
        t.events().touchBegan(p);
        t.frames(1);
        t.events().touchEnded(p);
    }
    // The world y of a visible row's bottom edge.
    float rowBottomOnScreen(size_t idx) {
        TableViewCell* cell = table->cellAtIndex(idx);
        // -1 means no cell. A row in sight has its bottom above 250 in these tests, so the two
        // cannot be confused.
        return cell ? cell->convertToWorldSpace({0, 0}).y : -1;
    }

    DrawingTestEngine t;
    Scene* scene = nullptr;
    Rows rows;
    Ref<TableView> table;
};

TEST(TableViewCells, FillFromTheTopAndOnlyRowsInSightExist) {
    TableFixture f;
    EXPECT_EQ(f.table->contentHeight(), 1000);
    for (size_t i = 0; i < 4; ++i) EXPECT_NE(f.table->cellAtIndex(i), nullptr) << i;
    // Row 4 would begin at y 300, right where the view ends, so it must not have a cell.
    EXPECT_EQ(f.table->cellAtIndex(4), nullptr);
    EXPECT_EQ(f.rowBottomOnScreen(0), 450); // the first row just under the top edge
    EXPECT_EQ(f.rowBottomOnScreen(3), 300);
    EXPECT_EQ(f.table->cellAtIndex(2)->idx(), 2u);
}

TEST(TableViewCells, BottomUpFillPutsTheFirstRowAtTheBottom) {
    // 2 rows make 100 points in a view of 200. Filled from the bottom they rest on its lower edge,
    // where the top-down order would put them at 450 and 400.
    for (size_t count : {20u, 2u}) {
        SCOPED_TRACE(count);
        TableFixture f;
        f.rows.count = count;
        f.table->setVerticalFillOrder(TableView::FillOrder::BottomUp);
        EXPECT_EQ(f.rowBottomOnScreen(0), 300);
        EXPECT_EQ(f.rowBottomOnScreen(1), 350);
    }
}

TEST(TableViewCells, CellsThatScrollOutAreHandedBackForReuse) {
    TableFixture f;
    // All the way down, 10 points a frame.
    f.drag({250, 310}, {250, 310 + 800}, 80);
    f.t.seconds(1);
    EXPECT_EQ(f.table->contentOffset(), f.table->maxOffset());
    EXPECT_NE(f.table->cellAtIndex(19), nullptr);
    EXPECT_EQ(f.rowBottomOnScreen(19), 300);
    // Never more than one partly shown row beyond what the view holds.
    EXPECT_LE(f.rows.created, 5);
    // 20 rows have to be supplied and at most 5 cells made, which leaves at least 15 reuses.
    EXPECT_GE(f.rows.reused, 15);
    EXPECT_TRUE(f.rows.touched.empty());
}

TEST(TableViewTouches, TapReportsTheCellUnderTheFinger) {
    struct Case {
        Vec2 down, up;
        int row; // −1: nothing reported
    };
    // The row is the distance from the top edge over the row height: y 310 gives (500 - 310) / 50
    // = 3.8, so row 3, and y 420 gives 1.6, so row 1.
    const Case cases[] = {
        {{250, 475}, {250, 475}, 0},
        {{210, 310}, {210, 310}, 3},
        {{250, 420}, {255, 424}, 1}, // a small wobble is still a tap
        {{250, 420}, {250, 440}, -1}, // moved 20 points: a drag
        {{150, 420}, {150, 420}, -1}, // outside the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        TableFixture f;
        f.t.events().touchBegan(c.down);
        f.t.frames(1);
        f.t.events().touchMoved(c.up);
        f.t.frames(1);
        f.t.events().touchEnded(c.up);
        if (c.row < 0) {
            EXPECT_TRUE(f.rows.touched.empty());
        } else {
            ASSERT_EQ(f.rows.touched.size(), 1u);
            EXPECT_EQ(f.rows.touched[0], size_t(c.row));
        }
    }
}

TEST(TableViewTouches, TouchesInTheViewAreSwallowedOthersPassOn) {
    TableFixture f;
    int behind = 0;
    Ref<EventListenerTouchOneByOne> listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const Touch&) {
        ++behind;
        return false;
    };
    f.t.events().addListenerWithFixedPriority(listener, 1);
    f.tap({250, 400});
    EXPECT_EQ(behind, 0);
    f.tap({100, 400});
    EXPECT_EQ(behind, 1);
    f.table->setVisible(false);
    f.tap({250, 400});
    EXPECT_EQ(behind, 2); // a hidden table takes nothing
    // The count alone is checked, because y 400 lies on the border between rows 1 and 2.
    EXPECT_EQ(f.rows.touched.size(), 1u);
}

TEST(TableViewTouches, TableAddedAgainAfterRemovalTakesTouchesAgain) {
    TableFixture f;
    f.table->removeFromParent(); // with cleanup: its listener goes
    f.t.frames(1);
    f.tap({250, 475});
    EXPECT_TRUE(f.rows.touched.empty());
    // f.table has kept the table alive. Adding it back must be enough, with no reload and no call
    // to setTouchEnabled.
    f.scene->addChild(f.table.get());
    f.tap({250, 475});
    ASSERT_EQ(f.rows.touched.size(), 1u);
    EXPECT_EQ(f.rows.touched[0], 0u);
}

TEST(TableViewTouches, ADisabledTableTakesNoTouchAndEndsTheOneItHolds) {
    TableFixture f;
    f.table->setTouchEnabled(false);
    EXPECT_FALSE(f.table->isTouchEnabled());
    f.tap({250, 475});
    EXPECT_TRUE(f.rows.touched.empty());
    f.drag({250, 310}, {250, 410}, 10);
    EXPECT_EQ(f.table->contentOffset(), f.table->minOffset()); // not scrolled

    // Disabled under a finger: the drag stops where it is and the lift reports no tap.
    f.table->setTouchEnabled(true);
    f.t.events().touchBegan({250, 475});
    f.t.frames(1);
    f.table->setTouchEnabled(false);
    EXPECT_FALSE(f.table->isDragging());
    f.t.events().touchEnded({250, 475});
    EXPECT_TRUE(f.rows.touched.empty());

    f.table->setTouchEnabled(true);
    f.tap({250, 475});
    ASSERT_EQ(f.rows.touched.size(), 1u);
    EXPECT_EQ(f.rows.touched[0], 0u);
}

TEST(TableViewScrolling, OverscrollStretchesAndEasesBackAtBothEnds) {
    struct Case {
        const char* end;
        bool atBottom;
        float fingerMove; // +: content up
    };
    const Case cases[] = {{"top", false, -60}, {"bottom", true, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        TableFixture f;
        if (c.atBottom) f.table->setContentOffset(f.table->maxOffset());
        const float rest = f.table->contentOffset();
        f.t.events().touchBegan({250, 400});
        // 60 points of finger travel in six moves, so the content ends 30 points past its rest.
        for (int i = 1; i <= 6; ++i) {
            f.t.events().touchMoved({250, 400 + c.fingerMove * float(i) / 6});
            f.t.frames(1);
        }
        // Past the end the content follows at half the finger's speed.
        EXPECT_FLOAT_EQ(f.table->contentOffset(), rest + c.fingerMove / 2);
        f.t.events().touchEnded({250, 400 + c.fingerMove});
        EXPECT_TRUE(f.rows.touched.empty());
        float previous = f.table->contentOffset();
        for (int frame = 0; frame < 30; ++frame) {
            f.t.frames(1);
            float now = f.table->contentOffset();
            // Straight back, no overshoot.
            EXPECT_LE(std::abs(now - rest), std::abs(previous - rest) + 1e-4f);
            previous = now;
        }
        EXPECT_FLOAT_EQ(f.table->contentOffset(), rest);
        EXPECT_FALSE(f.table->isMoving());
    }
}

TEST(TableViewScrolling, FlingGlidesToAStopInsideTheContent) {
    TableFixture f;
    const float start = f.table->contentOffset();
    // 18 points a frame and no rest before the lift, so the content still has speed when released.
    f.drag({250, 310}, {250, 400}, 5, /*fling=*/true);
    float released = f.table->contentOffset();
    EXPECT_FLOAT_EQ(released, start + 90);
    f.t.seconds(2);
    EXPECT_GT(f.table->contentOffset(), released + 50);
    EXPECT_LE(f.table->contentOffset(), f.table->maxOffset());
    EXPECT_FALSE(f.table->isMoving());
}

TEST(TableViewCells, ReloadHandsCellsBackAndLaysOutShortContentAtTheTop) {
    TableFixture f;
    f.rows.count = 2;
    f.table->reloadData();
    // The first load made four cells. They must be back with the table before the reload asks for
    // rows, or these two would be new.
    EXPECT_EQ(f.rows.reused, 2);
    EXPECT_EQ(f.rowBottomOnScreen(0), 450);
    EXPECT_EQ(f.rowBottomOnScreen(1), 400);
    EXPECT_EQ(f.table->cellAtIndex(2), nullptr);
    // Short content cannot be scrolled away: it eases back.
    f.drag({250, 420}, {250, 380}, 4);
    f.t.seconds(1);
    EXPECT_EQ(f.rowBottomOnScreen(0), 450);
}

TEST(TableViewDrawing, DrawingIsClippedToTheViewInWorldPoints) {
    TableFixture f;
    Ref<Node> holder = Node::create();
    holder->setScale(2);
    f.table->removeFromParent(false);
    holder->addChild(f.table.get());
    f.scene->addChild(holder.get());
    f.t.frames(1);
    const CapturingRenderer& r = *f.t.capturing();
    ASSERT_EQ(r.scissors.size(), 1u);
    // The table's origin and size, both doubled by the holder: 200, 300 becomes 400, 600 and 100
    // by 200 becomes 200 by 400.
    EXPECT_EQ(r.scissors[0], (Rect{400, 600, 200, 400}));
    // The clip has to be taken off again, or nodes drawn later would be cut too.
    EXPECT_EQ(r.pops, 1);
}

} // namespace
} // namespace engine::testing
