// The final stage without pictures: where its pieces go, its start, the laugh on the virtual clock
// and the three buttons besides the camera.

#include "tests/game/final/FinalStageFixture.h"

#include "engine/scene/Sprite.h"

#include <vector>

namespace game::testing {
namespace {

using FinalSceneTest = FinalStageTest;

TEST_F(FinalSceneTest, SetUpPutsBackgroundAndMenuInTheScreenHiddenUntilTheStageStarts) {
    engine::Sprite* background = stage->finalBackground();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->parent(), owner);
    EXPECT_EQ(background->localZOrder(), -5);
    EXPECT_EQ(background->texturePath(), "DressupScene/bg.png");

    engine::Menu* menu = stage->finalMenu();
    // The menu is found among the owner's children, not the stage's, so the fixture's hiding of
    // the stage doesn't cover it. That is why its own visible and enabled flags are checked below.
    EXPECT_EQ(owner->childByTag(3212), menu);
    EXPECT_EQ(menu->localZOrder(), 11);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_FALSE(menu->isEnabled());
    std::vector<std::string> order;
    // Starts far left of the screen so that the first item passes the comparison too.
    float lastX = -1e9f;
    for (engine::Node* item : menu->children()) {
        order.push_back(item->name());
        EXPECT_GT(item->position().x, lastX) << "left to right";
        lastX = item->position().x;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"like", "rate", "camera", "moreGames"}));
    // 20 points between neighbours on the 640 by 960 window.
    engine::Node* like = menuItem("like");
    engine::Node* rate = menuItem("rate");
    // The expected distance is half of each width plus the gap: widths of 100 and 60 would give 80
    // + 20 = 100.
    EXPECT_NEAR(rate->position().x - like->position().x,
                (like->boundingBox().size.width + rate->boundingBox().size.width) / 2 + 20, 0.01f);

    engine::Sprite* banner = h.findByTexture("banner.png");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->parent(), stage);
    EXPECT_EQ(banner->localZOrder(), 1000);
    EXPECT_EQ(h.findByTexture("FinalScene/frame.png"), nullptr);
}

TEST_F(FinalSceneTest, StartingChimesCountsTheVisitAndOpensTheMenu) {
    struct Case {
        int before; // -1: never stored
        int after;
    };
    // Both cases start the same stage over one store. The second writes 4 over the 1 left by the
    // first, and chimes are compared as a difference because the earlier one is still counted.
    for (Case c : {Case{-1, 1}, Case{4, 5}}) {
        SCOPED_TRACE(c.before);
        if (c.before >= 0) h.store().setInt(keys::kFinalSceneCount, c.before);
        int chimes = effects("mfx/chime2.mp3");
        startStage();
        EXPECT_EQ(effects("mfx/chime2.mp3"), chimes + 1);
        // The fallback of -100 matches neither case, so a count that was never written fails here.
        EXPECT_EQ(h.store().getInt(keys::kFinalSceneCount, -100), c.after);
        EXPECT_TRUE(finalMenuShown());
    }
}

TEST_F(FinalSceneTest, TheLaughIsHeardAtOnceAndEveryFifteenSeconds) {
    startStage();
    // Seconds since the start, and the laughs heard by then.
    struct Case {
        double at;
        int laughs;
    };
    // startStage() has already run one frame, so the first advance covers only the rest of the way
    // to 0.02 s.
    double now = 1.0 / 60;
    // The times straddle the multiples of 15 s; by 60.05 s the laughs at 0, 15, 30, 45 and 60 make
    // 5.
    for (Case c : {Case{0.02, 1}, Case{14.9, 1}, Case{15.05, 2}, Case{29.9, 2}, Case{30.05, 3}, Case{60.05, 5}}) {
        h.advance(c.at - now);
        now = c.at;
        EXPECT_EQ(effects("mfx/laugh.mp3"), c.laughs) << "at " << c.at << " s";
    }
}

TEST_F(FinalSceneTest, AStageStartedAgainKeepsOneLaugh) {
    startStage();
    h.advance(5);
    startStage(); // back to makeup and on again
    // A timer left over from the first start would also fire about 10 and 25 s into this stretch,
    // making 6 laughs instead of 4.
    h.advance(31);
    // 1 at the first start, 1 at the second, then at 15 and 30 s after it.
    EXPECT_EQ(effects("mfx/laugh.mp3"), 4);
    EXPECT_EQ(h.store().getInt(keys::kFinalSceneCount), 2);
}

TEST_F(FinalSceneTest, RateLikeAndMoreGamesSoundAndSendTheirMessages) {
    startStage();
    struct Case {
        const char* button;
        const char* sound;
        std::vector<std::string> sent;
        bool ratedAfter;
    };
    // "rate" comes last because the store is kept between cases: once its flag is set, the two
    // false expectations could no longer hold.
    const std::vector<Case> cases{
        {"like", "mfx/btn.mp3", {"logEvent FBLike Button Clicked", "fbLike"}, false},
        {"moreGames", "mfx/magic.mp3", {"logEvent MoreApps Clicked", "showMoreApps"}, false},
        {"rate", "mfx/btn.mp3", {"rateApp", "logEvent Rate Button Clicked"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        size_t from = h.bridge().messages().size();
        int sounds = effects(c.sound);
        h.tapNode(menuItem(c.button));
        // The order counts as well: "rate" sends its request before the log event, the other two
        // after it.
        EXPECT_EQ(sentSince(from), c.sent);
        EXPECT_EQ(effects(c.sound), sounds + 1);
        EXPECT_EQ(h.store().getBool(keys::kRateUs), c.ratedAfter);
    }
}

TEST_F(FinalSceneTest, TheHiddenMenuTakesNoTaps) {
    size_t from = h.bridge().messages().size();
    // startStage() is not called here, so the menu is still hidden and disabled as set-up left it.
    h.tapNode(menuItem("rate"));
    EXPECT_TRUE(sentSince(from).empty());
    EXPECT_EQ(effects("mfx/btn.mp3"), 0);
}

} // namespace
} // namespace game::testing
