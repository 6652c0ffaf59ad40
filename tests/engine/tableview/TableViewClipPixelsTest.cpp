// The table view's clipping, read back from a real render target.

#include "tests/engine/drawnode/GLDrawingTest.h"

#include "engine/ui/TableView.h"
#include "engine/ui/TableViewDataSource.h"

namespace engine::testing {
namespace {

const Color4B kBackground{0, 0, 255, 255};
const Color4B kCellColour{255, 0, 0, 255};
const Color4B kAfterColour{0, 255, 0, 255};

// Rows of 40 points, each holding a picture three times wider than the view that hangs out on both
// sides, so anything not clipped shows.
class WideRows : public TableViewDataSource {
public:
    Ref<Texture> texture = solidTexture(300, 30, kCellColour);

    size_t numberOfCellsInTableView(TableView*) override { return 10; }
    Size cellSizeForTable(TableView*) override { return {100, 40}; }
    Ref<TableViewCell> tableCellAtIndex(TableView* table, size_t) override {
        Ref<TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            Ref<Sprite> wide = Sprite::createWithTexture(texture.get());
            wide->setAnchorPoint({0, 0});
            wide->setPosition(-100, 5);
            cell->addChild(wide.get());
        }
        return cell;
    }
};

class TableViewClipPixels : public GLDrawingTest {};

TEST_F(TableViewClipPixels, CellsDrawOnlyInsideTheViewAndLaterNodesAreNotClipped) {
    WideRows rows;
    Ref<Node> root = Node::create();
    Ref<TableView> table = TableView::create(&rows, {100, 100});
    table->setPosition(50, 60);
    root->addChild(table.get());
    table->reloadData();
    // Scrolled so that a row is cut by the view's top edge: its picture spans y 140..170 on screen.
    table->setContentOffset(table->minOffset() + 15);
    // Drawn after the table, outside its rectangle: must not be clipped.
    Ref<Sprite> after = spriteAt(solidTexture(10, 10, kAfterColour, "after").get(), 180, 180);
    root->addChild(after.get());

    Ref<RenderTexture> canvas = RenderTexture::create(200, 200);
    canvas->beginWithClear(0, 0, 1, 1);
    canvas->drawNode(*root);
    canvas->end();
    Image image = canvas->readPixels();

    int outsideTouched = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) {
            bool inView = x >= 50 && x < 150 && y >= 60 && y < 160;
            bool inAfter = x >= 180 && x < 190 && y >= 180 && y < 190;
            if (!inView && !inAfter && !(image.pixelFromBottom(x, y) == kBackground)) ++outsideTouched;
        }
    EXPECT_EQ(outsideTouched, 0);
    EXPECT_TRUE(colorNear(image.pixelFromBottom(52, 150), kCellColour)); // the cut row, inside
    EXPECT_TRUE(colorNear(image.pixelFromBottom(148, 158), kCellColour));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(100, 161), kBackground)); // the same row, above the view
    EXPECT_TRUE(colorNear(image.pixelFromBottom(185, 185), kAfterColour));
}

} // namespace
} // namespace engine::testing
