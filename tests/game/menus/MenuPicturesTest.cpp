#include "MenusTestSupport.h"

#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using test::GameHarness;

// The title mermaid and her blink frames are drawn for each other: the first frame sits on her
// own open eyes without changing a pixel, and the shut frame changes only the eyes.
class BlinkPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Sprite> girl = engine::Sprite::create("MainMenuScene/mermaid.png");
        ASSERT_NE(girl->texture(), nullptr);
        girl->setAnchorPoint({0.5f, 0});
        girl->setPosition(335, 20);
        scene->addChild(girl);
        mermaid = girl.get();
        h.run(scene);
        h.step();
    }

    engine::Image withBlink(const std::string& frame) {
        engine::Ref<engine::Sprite> blink = engine::Sprite::create(frame);
        EXPECT_NE(blink->texture(), nullptr) << frame;
        blink->setTextureRect(engine::Rect(0, 0, 139, 50));
        blink->setPosition(331.5f, 579);
        mermaid->addChild(blink, 5);
        engine::Image image = h.capture();
        mermaid->removeChild(blink);
        h.step();
        return image;
    }

    // Pixels that differ, and how many of them fall outside the blink's rectangle on screen. The
    // blink covers window x 265.5 to 404.5 and y 574 to 624 (the mermaid's corner is at (3.5, 20),
    // half a pixel off the grid); the columns its edges cut are filtered differently from the
    // picture under them, so they are left out.
    struct Difference {
        int pixels = 0;
        int outsideTheEyes = 0;
    };
    static Difference compare(const engine::Image& a, const engine::Image& b) {
        Difference d;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x) {
                bool edge = x == 265 || x == 404 || y == 574 || y == 623;
                bool inside = x >= 265 && x <= 404 && y >= 574 && y <= 623;
                if (edge) continue;
                engine::Color4B p = a.pixelFromBottom(x, y), q = b.pixelFromBottom(x, y);
                int delta = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                if (delta <= 12) continue;
                ++d.pixels;
                d.outsideTheEyes += !inside;
            }
        }
        return d;
    }

    GameHarness h{GameHarness::Options().withGl()};
    engine::Sprite* mermaid = nullptr;
};

TEST_F(BlinkPicturesTest, TheOpenFrameMatchesHerEyesAndTheShutOneChangesOnlyThem) {
    engine::Image bare = h.capture();
    ASSERT_FALSE(bare.empty());
    Difference open = compare(bare, withBlink("MainMenuScene/Blink/blink1.png"));
    EXPECT_EQ(open.pixels, 0) << "the open frame redraws her own eyes in place";
    for (const char* frame : {"MainMenuScene/Blink/blink2.png", "MainMenuScene/Blink/blink3.png"}) {
        Difference shut = compare(bare, withBlink(frame));
        EXPECT_GT(shut.pixels, 800) << frame;
        EXPECT_EQ(shut.outsideTheEyes, 0) << frame;
    }
}

} // namespace
} // namespace game::testing
