// The side bar: built out of sight, its slides in and out with the requests refused while one runs,
// the slide cut short by a page change, its table on the picture and the taps it hands on.

#include "tests/game/kit/KitFixture.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/kit/SideBar.h"

#include <vector>

namespace game::testing {
namespace {

using engine::Ref;
using engine::Vec2;

// Three rows of 100 by 100 squares; taps are noted by row.
class Rows : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    size_t numberOfCellsInTableView(engine::TableView*) override { return 3; }
    engine::Size tableCellSizeForIndex(engine::TableView*, size_t) override { return {100, 100}; }
    // Makes a new cell on each call and never asks the table for a used one, so the cells a reload
    // frees are still there for the thumbnail reuse test.
    Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView*, size_t) override {
        Ref<engine::TableViewCell> cell = engine::TableViewCell::create();
        Ref<engine::Sprite> square = engine::Sprite::create("MakeupScene/circle.png");
        // Size and anchor make the square cover its whole row, so a tap on the square is a tap on
        // that row.
        square->setContentSize({100, 100});
        square->setAnchorPoint({0, 0});
        cell->addChild(square);
        return cell;
    }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override { taps.push_back(cell->idx()); }
    std::vector<size_t> taps;
};

class SideBarTest : public KitTest {
protected:
    explicit SideBarTest(test::GameHarness::Options options = {}) : KitTest(std::move(options)) {}
    void SetUp() override { build(true); }
    // Kept apart from SetUp so that a derived fixture can build its one bar with the other
    // setting.
    void build(bool hideWhenOut) {
        SideBar::Layout layout;
        layout.pictureAt = {640, 480};
        layout.tableSize = {200, 540};
        layout.tableName = "rows";
        layout.hideWhenOut = hideWhenOut;
        // The same object serves as the table's data source and its delegate.
        bar.build(screen, layout, &rows, &rows);
        // Notes which way the slide went, not just that it ended: true for a slide in, false for a
        // slide out.
        bar.onSlideEnded = [this] { ends.push_back(bar.isShown()); };
    }
    Vec2 at() const { return bar.node()->position(); }
    static constexpr double kSlid = SideBar::kSlide + 0.05;

    // Declared before the bar and so destroyed after it, as the bar is built with pointers to the
    // rows.
    Rows rows;
    SideBar bar;
    std::vector<bool> ends;
};

TEST_F(SideBarTest, ItWaitsOutOfSightWithItsTableOnThePictureLoaded) {
    EXPECT_TRUE(near(at(), {SideBar::kHiddenX, 0}));
    EXPECT_FALSE(bar.node()->isVisible());
    EXPECT_FALSE(bar.isShown());
    EXPECT_FALSE(bar.isMoving());
    EXPECT_EQ(bar.node()->name(), "sideBar");
    EXPECT_EQ(bar.node()->localZOrder(), SideBar::kZ);
    engine::Node* picture = bar.node()->childByName("sideBarPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(bar.table()->name(), "rows");
    EXPECT_EQ(bar.table()->numberOfCells(), 3u);
    // The picture's point is taken to world space and the bar's own position subtracted, which
    // gives the place within the bar. Without the subtraction the hidden bar's offset would be
    // counted in.
    EXPECT_TRUE(near(bar.table()->position(), picture->convertToWorldSpace({25, 32}) - at()))
        << "the picture's point (25, 32)";
    // Being placed out of sight by build is not a slide, so onSlideEnded must stay silent.
    h.advance(1.0);
    EXPECT_TRUE(ends.empty()) << "no slide runs";
}

TEST_F(SideBarTest, ItSlidesInAndOutRefusingRequestsWhileASlideRuns) {
    EXPECT_TRUE(bar.show());
    EXPECT_TRUE(bar.node()->isVisible());
    // isShown tells where the bar is heading: it changes when the slide starts, not when it ends.
    EXPECT_TRUE(bar.isShown());
    EXPECT_TRUE(bar.isMoving());
    // While a slide runs both requests are refused, the opposite one and the repeated one, and the
    // refusal is told by the return value.
    EXPECT_FALSE(bar.hide());
    EXPECT_FALSE(bar.show());
    h.advance(SideBar::kSlide / 2);
    // Halfway, the bar has left its hidden place and not yet reached x 0, so it really slides and
    // does not jump.
    EXPECT_LT(at().x, SideBar::kHiddenX);
    EXPECT_FALSE(near(at(), {0, 0}, 1)) << "on its way";
    h.advance(SideBar::kSlide / 2 + 0.05);
    EXPECT_TRUE(near(at(), {0, 0}));
    EXPECT_FALSE(bar.isMoving());
    EXPECT_EQ(ends, std::vector<bool>{true});

    EXPECT_TRUE(bar.hide());
    EXPECT_FALSE(bar.isShown());
    EXPECT_TRUE(bar.node()->isVisible()) << "while it slides";
    h.advance(kSlid);
    EXPECT_TRUE(near(at(), {SideBar::kHiddenX, 0}));
    EXPECT_FALSE(bar.node()->isVisible()) << "hidden once out, so no edge of it shows on a tall screen";
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
}

TEST_F(SideBarTest, APageChangeCutsASlideInShortAndSendsTheBarOut) {
    bar.show();
    // Stops partway through the slide in, where a plain hide would be refused.
    h.advance(0.1);
    bar.hideEvenWhileSliding();
    EXPECT_FALSE(bar.isShown());
    h.advance(kSlid);
    EXPECT_TRUE(near(at(), {SideBar::kHiddenX, 0}));
    // One entry, not two: the interrupted slide must not report its end, or a listener would take
    // the bar for shown.
    EXPECT_EQ(ends, std::vector<bool>{false}) << "the slide in never ended";
}

TEST_F(SideBarTest, ATapOnAThumbnailReachesTheDelegate) {
    bar.show();
    h.advance(kSlid);
    // Row indices count from 0, so this is the second row. The tap aims at the cell's first child,
    // the square, and comes after the slide because the bar is out of sight before it.
    h.tapNode(bar.table()->cellAtIndex(1)->children().front().get());
    EXPECT_EQ(rows.taps, std::vector<size_t>{1});
}

class SideBarKeptTest : public SideBarTest {
protected:
    // Replaces the base SetUp and must not call it as well, or a second bar would be built on the
    // same screen.
    void SetUp() override { build(false); }
};

TEST_F(SideBarKeptTest, ABarThatStaysInSightRestsOutVisible) {
    EXPECT_TRUE(bar.node()->isVisible());
    bar.show();
    h.advance(kSlid);
    bar.hide();
    h.advance(kSlid);
    EXPECT_TRUE(bar.node()->isVisible());
    EXPECT_TRUE(near(at(), {SideBar::kHiddenX, 0}));
}

TEST_F(KitTest, ABarCanTakeItsOwnNameAndDepthAndWaitInPlace) {
    // Uses the plain kit fixture, so no default bar named "sideBar" exists and the search for that
    // name below can come back empty.
    Rows rows;
    SideBar bar;
    SideBar::Layout layout;
    layout.pictureAt = {640, 480};
    layout.tableSize = {130, 530};
    layout.name = "wardrobeBar";
    layout.z = 12;
    layout.startsOut = false;
    layout.hideWhenOut = false;
    bar.build(screen, layout, &rows, &rows);
    EXPECT_EQ(bar.node()->name(), "wardrobeBar");
    EXPECT_EQ(bar.node()->localZOrder(), 12);
    // The picture's name is made from the bar's: "wardrobeBar" gives "wardrobeBarPicture".
    EXPECT_NE(h.findByName("wardrobeBarPicture"), nullptr);
    EXPECT_EQ(h.findByName("sideBar"), nullptr);
    EXPECT_TRUE(near(bar.node()->position(), {0, 0}));
    EXPECT_TRUE(bar.node()->isVisible());
    // Standing in place does not count as shown: no show was asked for. The hide that follows is
    // still taken, so it is not refused for a bar that already reads as not shown.
    EXPECT_FALSE(bar.isShown());
    EXPECT_TRUE(bar.hide());
    h.advance(SideBar::kSlide + 0.05);
    EXPECT_TRUE(near(bar.node()->position(), {SideBar::kHiddenX, 0}));
}

// On a 20:9 screen the average factor (1.40) makes the 230-point bar 321 wide on a 720-wide screen;
// asked to leave x 560 in sight it ends there when in, its table and thumbnails scaled with it.
class SideBarOnATallScreenTest : public KitTest {
protected:
    SideBarOnATallScreenTest() : KitTest(test::GameHarness::Options().withWindow({720, 1600})) {}
    void build(float keepInSightX) {
        SideBar::Layout layout;
        layout.pictureAt = {720, 800};
        layout.tableSize = {200, 540};
        layout.keepInSightX = keepInSightX;
        bar.build(screen, layout, &rows, &rows);
        // The point to leave in sight concerns the bar at rest inside, so the slide in is run to
        // its end before anything is measured.
        bar.show();
        h.advance(SideBar::kSlide + 0.05);
    }
    // The picture's box in screen points: boundingBox is given in the bar's coordinates, and the
    // bar's transform takes it to the screen.
    engine::Rect pictureBox() const {
        const engine::Node* picture = h.findByName("sideBarPicture");
        return bar.node()->nodeToWorldTransform().apply(picture->boundingBox());
    }
    Rows rows;
    SideBar bar;
};

TEST_F(SideBarOnATallScreenTest, ABarAskedToLeaveAPointInSightEndsThereWithItsTableAndThumbnails) {
    const float average = (720.0f / 640 + 1600.0f / 960) / 2;
    build(560);
    EXPECT_NEAR(pictureBox().minX(), 560, 0.5f);
    EXPECT_NEAR(pictureBox().maxX(), 720, 0.5f);
    // From x 560 to the edge at 720 there are 160 points for a bar of about 321, so the fit is
    // about 0.498. The table width follows, 200 to about 99.7, and the thumbnail's scale, 1.396 to
    // about 0.696.
    EXPECT_NEAR(bar.fit(), 160 / (230 * average), 1e-3f);
    EXPECT_NEAR(bar.table()->viewSize().width, 200 * bar.fit(), 0.01f);
    Ref<engine::TableViewCell> cell = bar.thumbnailCell(bar.table(), "MakeupScene/circle.png");
    EXPECT_NEAR(cell->children().front()->scaleX(), average * bar.fit(), 1e-4f);
}

TEST_F(SideBarOnATallScreenTest, WithRoomEnoughTheBarKeepsTheAverageFactor) {
    const float average = (720.0f / 640 + 1600.0f / 960) / 2;
    // Leaving 300 in sight gives 420 points of room for a bar of about 321. The fit stays at 1: it
    // shrinks a bar but does not stretch it to fill the room.
    build(300);
    EXPECT_EQ(bar.fit(), 1.0f);
    EXPECT_NEAR(pictureBox().size.width, 230 * average, 0.5f);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

TEST_F(SideBarTest, AThumbnailCellReusesTheCellTheTableHandsBackAndFloatsItsPicture) {
    engine::TableView* table = bar.table();
    Ref<engine::TableViewCell> fresh = bar.thumbnailCell(table, "MakeupScene/circle.png");
    ASSERT_EQ(fresh->childCount(), 1u);
    engine::Node* thumb = fresh->children().front().get();
    EXPECT_EQ(thumb->name(), "thumbnail");
    const engine::Rect box = thumb->boundingBox();
    EXPECT_NEAR(box.origin.x, 0, 1e-3f) << "its bottom-left corner on the cell's";
    EXPECT_NEAR(box.origin.y, 0, 1e-3f);
    EXPECT_EQ(thumb->numberOfRunningActions(), 1u) << "floating";

    table->reloadData(); // hands the rows' cells back
    Ref<engine::TableViewCell> reused = bar.thumbnailCell(table, "MakeupScene/circle.png");
    // The reused cell came with the row's square in it, so a count of 1 shows that the square was
    // removed before the thumbnail went in.
    EXPECT_EQ(reused->childCount(), 1u) << "emptied first";
    EXPECT_EQ(reused->children().front()->name(), "thumbnail");
    // The first cell was never given to the table, so it cannot be the one handed back. As it is
    // still held here, its address cannot be taken by a new cell.
    EXPECT_NE(reused.get(), fresh.get());
}

} // namespace
} // namespace game::testing
