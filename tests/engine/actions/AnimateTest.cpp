/*
 * Plays sprite-sheet animations through Animate and checks which cell a sprite shows after each
 * step of simulated time. The fixture cuts one sheet into four cells and gives sprites a different
 * texture of their own, so a shown cell and the original picture cannot be mistaken for each
 * other. Tests start an action, advance time with stepActions, then read the sprite back through
 * shownCell.
 */
#include "tests/engine/actions/ActionFixture.h"

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/RepeatForever.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace actiontest;

namespace {

struct Animations : ActionFixture {
    Ref<Texture> sheet;  // 40x10: four 10x10 cells
    Ref<Texture> own;
    std::vector<Ref<SpriteFrame>> cells;

    void SetUp() override {
        ActionFixture::SetUp();
        // The buffer is sized for the larger sheet, 1600 bytes, and reused for the 24x12 texture,
        // which needs 1152.
        std::vector<uint8_t> px(40 * 10 * 4, 200);
        sheet = Texture::createFromStraightRgba("sheet.png", 40, 10, px.data());
        own = Texture::createFromStraightRgba("own.png", 24, 12, px.data());
        for (int i = 0; i < 4; ++i) cells.push_back(SpriteFrame::create(sheet, Rect(float(i * 10), 0, 10, 10)));
    }

    // The local Ref ends on return, so the raw pointer stays valid only while the scene holds the
    // sprite as its child.
    Sprite* addSprite() {
        Ref<Sprite> s = Sprite::createWithTexture(own.get());
        scene->addChild(s.get());
        return s.get();
    }

    // The cell the sprite shows, or -1 for anything else.
    int shownCell(const Sprite* s) const {
        if (s->texture() != sheet.get()) return -1;
        return int(s->textureRect().origin.x / 10);
    }
};

TEST_F(Animations, FramesShowAtTheirDelaysAndTheLastStays) {
    Sprite* s = addSprite();
    s->runAction(Animate::create(Animation::create(cells, 0.1f)));
    // Frame i shows from i·0.1 s, that is from the (6i)th 1/60 s step on; the last one stays.
    const int expected[] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3};
    for (size_t frame = 0; frame < std::size(expected); ++frame) {
        stepActions(1);
        EXPECT_EQ(shownCell(s), expected[frame]) << "step " << frame + 1;
    }
    EXPECT_EQ(s->contentSize(), Size(10, 10));
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(Animations, RestoringTheOriginalFrameAtTheEndOrWhenStopped) {
    // With stopEarly, 8 steps reach about 0.13 s, inside cell 1, so stopAction has to do the
    // restoring. Otherwise 24 steps play all 0.4 s and the natural end does it.
    for (bool stopEarly : {false, true}) {
        Sprite* s = addSprite();
        Ref<Animation> a = Animation::create(cells, 0.1f);
        a->setRestoreOriginalFrame(true);
        Action* animate = s->runAction(Animate::create(a));
        stepActions(stopEarly ? 8 : 24);
        if (stopEarly) {
            ASSERT_EQ(shownCell(s), 1);
            s->stopAction(animate);
        }
        EXPECT_EQ(s->texture(), own.get()) << stopEarly;
        EXPECT_EQ(s->textureRect(), Rect(0, 0, 24, 12)) << stopEarly;
        EXPECT_EQ(s->contentSize(), Size(24, 12)) << stopEarly;
        s->removeFromParent();
    }
}

TEST_F(Animations, LoopsAndRepeatForeverCycleThroughTheFrames) {
    Sprite* looped = addSprite();
    looped->runAction(Animate::create(Animation::create({cells[0], cells[1]}, 0.5f, 3)));
    Sprite* forever = addSprite();
    forever->runAction(RepeatForever::create(Animate::create(Animation::create({cells[2], cells[3]}, 0.5f))));
    // Three loops of two half-second frames last 3 s. The samples fall at 0.25, 0.75 and so on, so
    // the last two, at 3.25 and 3.75 s, find the looped sprite resting on cell 1.
    const int loopedCells[] = {0, 1, 0, 1, 0, 1, 1, 1};
    const int foreverCells[] = {2, 3, 2, 3, 2, 3, 2, 3};
    for (size_t i = 0; i < std::size(loopedCells); ++i) {
        stepActions(1, i == 0 ? 0.25f : 0.5f);  // sample each half-second frame in its middle
        EXPECT_EQ(shownCell(looped), loopedCells[i]) << i;
        EXPECT_EQ(shownCell(forever), foreverCells[i]) << i;
    }
}

TEST_F(Animations, AnimationOnAPlainNodeOnlyTakesItsTime) {
    Node* n = addNode();
    n->runAction(Animate::create(Animation::create(cells, 0.1f)));
    // Four frames of 0.1 s need 24 steps, so after 23 the action must still be running.
    stepActions(23);
    EXPECT_EQ(n->numberOfRunningActions(), 1u);
    stepActions(1);
    EXPECT_EQ(n->numberOfRunningActions(), 0u);
}

} // namespace
