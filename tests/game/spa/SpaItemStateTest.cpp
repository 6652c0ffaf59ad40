// The painted and rubbed flags of a maskable item and when a call commits the layer.

#include "tests/game/spa/SpaItemFixture.h"

#include "engine/scene/DrawNode.h"

namespace game::testing {
namespace {

using engine::testing::colorNear;

// The state the item is in before the tested call. New is untouched; the other two are reached by
// a real applyMask or eraseMask, not by setting flags.
enum class Mode { New, Painting, Rubbing };
enum class Call { Paint, Rub };

// One row of the state table: a starting mode, one call, and what must hold afterwards.
struct Transition {
    // Becomes the test's name suffix through the lambda at the end of the suite, so it must be
    // unique and use only letters, digits and underscores.
    const char* name;
    Mode from;
    Call call;
    bool painted, rubbed;
    bool commits;        // the layer went into the base canvas: a new brush and a new picture
    // Dots since the last commit: 2 when painting goes on, 1 when paint follows a rub, 0 after a
    // rub.
    size_t dotsInLayer;
};

class SpaItemTransitionTest : public SpaItemTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(SpaItemTransitionTest, FlagsAndCommitFollowTheStateTable) {
    const Transition& t = GetParam();
    Ref<SpaItem> item = maskable(kOpaquePicture, 4);
    // An earlier touch: the call below starts a stroke of its own.
    if (t.from == Mode::Painting) item->applyMask(screenAt(10, 10));
    if (t.from == Mode::Rubbing) item->eraseMask(screenAt(10, 10));
    item->endStroke();
    // Kept only to compare addresses after the call, since a commit replaces both objects.
    engine::DrawNode* brush = item->brush();
    engine::Sprite* picture = item->itemPicture();

    if (t.call == Call::Paint) item->applyMask(screenAt(40, 40));
    else item->eraseMask(screenAt(40, 40));

    EXPECT_EQ(item->isPainted(), t.painted);
    EXPECT_EQ(item->isRubbed(), t.rubbed);
    EXPECT_EQ(item->brush() != brush, t.commits);
    EXPECT_EQ(item->itemPicture() != picture, t.commits);
    EXPECT_EQ(item->layerDotCount(), t.dotsInLayer);
    EXPECT_EQ(item->brush()->triangleCount(), 0u) << "between moves every dot is in the layer's coverage";
    if (t.from == Mode::Painting) {
        // The rub at (40, 40) is about 42 points away, beyond the stamp's reach of 16, so a
        // committed first dot still has its full coverage of 255 here.
        const bool committed = at(item->baseCanvas(), 10, 10).a == 255;
        EXPECT_EQ(committed, t.commits) << "the first dot is in the base canvas only once committed";
    }
}

// All six pairs of mode and call. A commit happens just where the call changes from painting to
// rubbing or back, even in RubbingPaint, where no dot was ever painted; a new item has nothing to
// change from.
INSTANTIATE_TEST_SUITE_P(
    StateTable, SpaItemTransitionTest,
    ::testing::Values(Transition{"NewPaint", Mode::New, Call::Paint, true, false, false, 1},
                      Transition{"NewRub", Mode::New, Call::Rub, false, true, false, 0},
                      Transition{"PaintingPaint", Mode::Painting, Call::Paint, true, false, false, 2},
                      Transition{"PaintingRub", Mode::Painting, Call::Rub, false, true, true, 0},
                      Transition{"RubbingRub", Mode::Rubbing, Call::Rub, false, true, false, 0},
                      Transition{"RubbingPaint", Mode::Rubbing, Call::Paint, true, false, true, 1}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

TEST_F(SpaItemTest, AFadedItemCanBePaintedAgainWithAFullyOpaquePicture) {
    Ref<SpaItem> item = maskable(kOpaquePicture, 8);
    item->applyMask(screenAt(32, 32));
    item->removeMask();
    // The first fade step runs inside removeMask and eight more follow, one a frame, so twelve
    // frames are enough to finish.
    frames(12);
    ASSERT_TRUE(item->isRubbed());
    ASSERT_EQ(item->itemPicture()->opacity(), 0);
    EXPECT_TRUE(isEmpty(item->paintCanvas()));
    EXPECT_TRUE(isEmpty(item->baseCanvas()));

    // The fade left the item rubbed, so this paint starts a layer with a new picture, as in the
    // RubbingPaint row. The old one, at opacity 0, would paint nothing.
    item->applyMask(screenAt(32, 32));
    EXPECT_EQ(item->itemPicture()->opacity(), 255);
    EXPECT_TRUE(item->isPainted());
    EXPECT_FALSE(item->isRubbed());
    EXPECT_TRUE(colorNear(at(item->paintCanvas(), 32, 32), pictureAt(kOpaquePicture, 32, 32), 0));
}

TEST_F(SpaItemTest, ARemovableItemOnlyRubsAndNeverCommits) {
    Ref<SpaItem> item = removable();
    engine::Sprite* picture = item->itemPicture();
    // Repeated rubs must keep the same picture object, as a commit would have replaced it.
    for (int i = 0; i < 3; ++i) item->eraseMask(screenAt(32, 32));
    EXPECT_FALSE(item->isPainted());
    EXPECT_TRUE(item->isRubbed());
    EXPECT_EQ(item->itemPicture(), picture);
    EXPECT_EQ(item->brush(), nullptr);
}

} // namespace
} // namespace game::testing
