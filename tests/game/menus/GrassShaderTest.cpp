#include "MenusTestSupport.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Scene.h"
#include "game/menus/MainMenuScene.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using test::GameHarness;

// The plants picture drawn with the grass shader on headless GL, read back at two times.
class GrassShaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<engine::Sprite> plants = engine::Sprite::create("MainMenuScene/plants.png");
        ASSERT_NE(plants->texture(), nullptr);
        plants->setAnchorPoint({0.5f, 0});
        plants->setPosition(320, 0);
        program = engine::ShaderProgram::createWithFragmentFile(MainMenuScene::kGrassShader);
        ASSERT_NE(program, nullptr);
        plants->setShaderProgram(program.get());
        scene->addChild(plants);
        h.run(scene);
        h.step();
        height = int(plants->contentSize().height);
    }

    engine::Image at(float seconds) {
        program->setUniformFloat(MainMenuScene::kTimeUniform, seconds);
        return h.capture();
    }

    // Pixels that differ between two pictures in the window rows from `fromY` to `toY` (from the bottom).
    static int differences(const engine::Image& a, const engine::Image& b, int fromY, int toY) {
        int n = 0;
        for (int y = fromY; y < toY; ++y) {
            for (int x = 0; x < a.width; ++x) {
                engine::Color4B p = a.pixelFromBottom(x, y), q = b.pixelFromBottom(x, y);
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a) > 12;
            }
        }
        return n;
    }

    GameHarness h{GameHarness::Options().withGl()};
    engine::Ref<engine::ShaderProgram> program;
    int height = 0;
};

TEST_F(GrassShaderTest, TheTipsSwayWithTimeWhileTheRootsStay) {
    int warnings = engine::warningCount();
    engine::Image still = at(0);
    engine::Image swayed = at(1.2f);
    engine::Image again = at(0);
    ASSERT_FALSE(still.empty());
    EXPECT_EQ(engine::warningCount(), warnings) << "the shader compiles and links";
    // The tallest blades reach about 240 of the picture's 260 rows.
    int tips = differences(still, swayed, height * 2 / 5, height - 10);
    int roots = differences(still, swayed, 0, 6);
    EXPECT_GT(tips, 400);
    EXPECT_EQ(roots, 0);
    // The same time draws the same picture: the sway is a function of u_time alone.
    EXPECT_EQ(differences(still, again, 0, height), 0);
}

TEST_F(GrassShaderTest, BentGrassNeverSmearsTheClearEdges) {
    // The picture keeps its outer columns clear; a bend that samples past its edge gives nothing.
    for (float t : {0.0f, 0.6f, 1.2f, 2.4f, 3.9f}) {
        engine::Image image = at(t);
        for (int y = 0; y < height; ++y) {
            EXPECT_EQ(image.pixelFromBottom(0, y).a, image.pixelFromBottom(0, height + 20).a) << "t " << t << " y " << y;
            EXPECT_EQ(image.pixelFromBottom(639, y).a, image.pixelFromBottom(639, height + 20).a) << "t " << t << " y " << y;
        }
    }
}

} // namespace
} // namespace game::testing
