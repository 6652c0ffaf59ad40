// Taking and putting back a painting applier: rotation, shadow, held effect and sounds.

#include "tests/game/makeup/MakeupFixture.h"

#include "engine/particles/ParticleSystem.h"

namespace game::testing {
namespace {

TEST_F(MakeupTest, TheHeldApplierTurnsHidesItsShadowAndSparklesUntilItIsHome) {
    MakeupItemList list = load("maskable.plist");
    MakeupItem& lipstick = *list.items()[0];
    engine::Sprite* applier = lipstick.getApplier();
    // Stops the test here if a part is missing, since the lines below use all three pointers.
    ASSERT_TRUE(applier && lipstick.getShadow() && lipstick.getBottle());
    EXPECT_EQ(applier->parent(), pages_[0]);
    EXPECT_EQ(applier->tag(), 105);
    EXPECT_EQ(applier->localZOrder(), 2);
    EXPECT_EQ(lipstick.getBottle()->tag(), 205);
    EXPECT_EQ(lipstick.getBottle()->localZOrder(), 1);
    EXPECT_EQ(lipstick.getShadow()->localZOrder(), 0);

    lipstick.setUpApplierPrefs();
    EXPECT_EQ(applier->rotation(), -25);
    EXPECT_FALSE(lipstick.getShadow()->isVisible());
    ASSERT_TRUE(lipstick.heldEffect());
    EXPECT_EQ(lipstick.heldEffect()->parent(), pages_[0]);
    EXPECT_EQ(lipstick.heldEffect()->localZOrder(), -1);
    // Taking the applier up starts one sound, and it loops, so it goes on until something stops
    // it.
    ASSERT_EQ(h().sound().calls().size(), 1u);
    EXPECT_EQ(h().sound().calls()[0].file, "mfx/shimmer.mp3");
    EXPECT_TRUE(h().sound().calls()[0].loop);

    lipstick.applyMask({300, 500});
    // The touch at (300, 500) is shifted by (-10, 20) to (290, 520), and the effect by a further
    // (-2, 3), which puts its source at (288, 523).
    EXPECT_EQ(lipstick.heldEffect()->sourcePosition(), Vec2(290 - 2, 520 + 3));

    lipstick.putBackApplier();
    // The effect and the sound end at once, without waiting for the flight home.
    EXPECT_EQ(lipstick.heldEffect(), nullptr);
    EXPECT_EQ(h().countSounds("stopAllEffects"), 1);
    h().advance(0.15);
    EXPECT_FALSE(lipstick.getShadow()->isVisible()) << "the shadow waits for the applier";
    // The two waits lie either side of the landing: at 0.15 s the shadow is still hidden, by 0.35
    // s the applier is home, upright and has its shadow back.
    h().advance(0.2);
    EXPECT_EQ(applier->position(), Vec2(100, 60));
    EXPECT_EQ(applier->rotation(), 0);
    EXPECT_TRUE(lipstick.getShadow()->isVisible());
}

} // namespace
} // namespace game::testing
