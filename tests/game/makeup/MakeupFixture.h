#pragma once

// Makeup items through the game harness on headless GL: a resource folder made for the test, with
// the small item files of tests/game/makeup/data and every picture they name drawn in memory; a
// running scene with the screen's layer and three bar pages, unscaled at a 640 by 960 window, so
// screen, design and page points agree.

#include "tests/engine/render/GLTestFixture.h"
#include "tests/support/CanvasPixels.h"
#include "tests/support/GameHarness.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/makeup/MakeupItemList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

using engine::Color4B;
using engine::Image;
using engine::Ref;
using engine::Vec2;

class MakeupTest : public ::testing::Test {
protected:
    // Item canvases of the fixtures are 64 by 64 at (132, 232): pixel (x, y) of a canvas is screen
    // point kCanvasCorner + (x, y).
    static constexpr Vec2 kCanvasCorner{100, 200};
    static constexpr int kSide = 64;

    void SetUp() override {
        // A folder of its own: tests run side by side in separate processes.
        std::string pattern = (std::filesystem::temp_directory_path() / "coral-makeup-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root_ = pattern;
        for (const char* file : {"maskable.plist", "removable.plist", "plain.plist", "erasers.plist"}) {
            std::filesystem::copy_file(std::filesystem::path(CORAL_SOURCE_DIR) / "tests/game/makeup/data" / file,
                                       root_ / file);
        }
        writePictures();
        harness_ = std::make_unique<test::GameHarness>(
            test::GameHarness::Options().withGl().withResources(root_.string()));
        scene_ = engine::Scene::create();
        layer_ = engine::Node::create();
        scene_->addChild(layer_.get());
        for (int k = 0; k < 3; ++k) {
            Ref<engine::Node> page = engine::Node::create();
            scene_->addChild(page.get(), 10, k + 1);
            pages_.push_back(page.get());
        }
        harness_->run(scene_);
        harness_->step();
    }

    void TearDown() override {
        harness_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    test::GameHarness& h() { return *harness_; }

    // The colour every fixture picture has at (x, y) from the bottom-left: it differs from picture
    // to picture, from pixel to pixel, and in alpha, so a nearly right result shows.
    static Color4B colourOf(const std::string& name, int x, int y) {
        const unsigned seed = unsigned(std::hash<std::string>()(name) % 200);
        const bool soft = name.rfind("lip/", 0) == 0;
        return {uint8_t(seed + x * 3), uint8_t(255 - y * 3), uint8_t(40 + seed / 2),
                uint8_t(soft ? 90 + (x + y) : 255)};
    }

    void writePicture(const std::string& name, int side) {
        Image image;
        image.width = image.height = side;
        image.rgba.resize(size_t(side) * size_t(side) * 4);
        for (int row = 0; row < side; ++row) {
            for (int x = 0; x < side; ++x) {
                const Color4B c = colourOf(name, x, side - 1 - row);
                uint8_t* p = image.rgba.data() + (size_t(row) * size_t(side) + size_t(x)) * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
        std::filesystem::create_directories((root_ / name).parent_path());
        ASSERT_TRUE(image.savePng((root_ / name).string())) << name;
    }

    void writePictures() {
        auto variants = [&](const std::string& prefix, int count, int side) {
            for (int n = 1; n <= count; ++n) writePicture(prefix + std::to_string(n) + ".png", side);
        };
        variants("lip/", 3, kSide);
        variants("paint/", 2, kSide);
        variants("face/", 4, 128);
        variants("lens/", 3, 16);
        variants("pearl/", 2, 16);
        variants("mascara/", 4, 16);
        variants("mascara/2/", 3, 16);
        variants("ear/", 3, 16);
        variants("clip/", 2, 16);
        variants("tiara/", 3, 16);
        variants("thumbs/lipApplier/", 3, 16);
        for (const char* tool : {"lipstick", "bottle", "shadow", "sponge", "mirror", "lens", "pearl", "mascara",
                                 "earrings", "clip", "tiara", "eraser"}) {
            writePicture(std::string("tools/") + tool + ".png", 16);
        }
    }

    void writeResource(const std::string& name, const std::string& text) { std::ofstream(root_ / name) << text; }

    // The items of a fixture file, built on the layer and the pages.
    MakeupItemList load(const std::string& file) {
        MakeupItemList list;
        list.initMakeupItems(file);
        list.addDefaultItems(layer_.get(), pages_);
        return list;
    }

    // The screen point over a canvas pixel's centre.
    static Vec2 screenAt(float x, float y) { return {kCanvasCorner.x + x + 0.5f, kCanvasCorner.y + y + 0.5f}; }
    static Color4B at(engine::RenderTexture* canvas, int x, int y) { return test::canvasPixel(canvas, x, y); }
    static bool isEmpty(engine::RenderTexture* canvas) { return test::isEmptyCanvas(canvas); }
    // The picture as a canvas holds it (premultiplied), at a pixel.
    Color4B pictureAt(const std::string& file, int x, int y) { return test::pictureInCanvas(file, kSide, x, y); }
    // The screen as the scene shows it.
    Color4B onScreen(Vec2 point) { return h().capture().pixelFromBottom(int(point.x), int(point.y)); }

    int effects(const std::string& file = {}) { return harness_->countSounds("playEffect", file); }

    std::filesystem::path root_;
    std::unique_ptr<test::GameHarness> harness_;
    Ref<engine::Scene> scene_;
    Ref<engine::Node> layer_;
    std::vector<engine::Node*> pages_;
};

} // namespace game::testing
