#pragma once

// Spa items on headless GL: a running scene with an unscaled face at a known place, pictures made
// in memory and registered under the names the items load (the soft stamp among them), and
// read-back of canvases and of the screen.

#include "tests/engine/render/GLTestFixture.h"

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/spa/SpaItem.h"
#include "tests/support/CanvasPixels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game::testing {

using engine::Color4B;
using engine::Image;
using engine::Ref;
using engine::RenderTexture;
using engine::Vec2;

class SpaItemTest : public engine::testing::GLTest {
protected:
    // The face's bottom-left corner on screen; items sit at kItemCentre in the face, so a canvas of
    // kSide by kSide covers the face from (0, 0) and its pixel (x, y) is screen kFace + (x, y).
    static constexpr Vec2 kFace{100, 200};
    static constexpr int kSide = 64;
    static constexpr Vec2 kItemCentre{kSide / 2.0f, kSide / 2.0f};
    static constexpr const char* kOpaquePicture = "spa/opaque.png";
    static constexpr const char* kSoftPicture = "spa/soft.png";
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto& cache = engine().textureCache();
        cache.addTexture(kOpaquePicture, picture([](int x, int y) {
            return Color4B{uint8_t(x * 4), uint8_t(y * 4), 128, 255};
        }));
        // Colour and coverage both vary, so a result that is only nearly right shows.
        cache.addTexture(kSoftPicture, picture([](int x, int y) {
            return Color4B{uint8_t(255 - x * 3), uint8_t(y * 4), uint8_t((x * y) % 256), uint8_t(40 + (x + y) * 3 / 2)};
        }));
        cache.addTexture("mask_circle.png", softStamp());

        scene_ = engine::Scene::create();
        face_ = engine::Sprite::create();
        face_->setAnchorPoint({0, 0});
        face_->setPosition(kFace);
        scene_->addChild(face_.get(), 1);
        engine().director().runWithScene(scene_);
        engine().frame(kFrame);
    }

    // kSide by kSide, colour by (x, y) counted from the bottom-left, straight alpha.
    static Ref<engine::Texture> picture(const std::function<Color4B(int, int)>& colourAt) {
        std::vector<uint8_t> rgba(size_t(kSide) * kSide * 4);
        for (int row = 0; row < kSide; ++row) {
            for (int x = 0; x < kSide; ++x) {
                Color4B c = colourAt(x, kSide - 1 - row);
                uint8_t* p = rgba.data() + (size_t(row) * kSide + size_t(x)) * 4;
                p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
            }
        }
        return Ref<engine::Texture>(engine::Texture::createFromStraightRgba("picture", kSide, kSide, rgba.data()));
    }

    // 16 by 16 (32 by 32 at the stamp's scale): opaque within 4 texels of the centre, fading to
    // nothing at 8.
    static Ref<engine::Texture> softStamp() {
        constexpr int side = 16;
        std::vector<uint8_t> rgba(size_t(side) * side * 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                float d = std::hypot(x + 0.5f - side / 2.0f, y + 0.5f - side / 2.0f);
                float a = std::clamp((8.0f - d) / 4.0f, 0.0f, 1.0f);
                uint8_t* p = rgba.data() + (size_t(y) * side + size_t(x)) * 4;
                p[0] = p[1] = p[2] = 255;
                p[3] = uint8_t(std::lround(a * 255));
            }
        }
        return Ref<engine::Texture>(engine::Texture::createFromStraightRgba("stamp", side, side, rgba.data()));
    }

    Ref<SpaItem> maskable(const char* file = kOpaquePicture, int maskSize = 6, Vec2 offset = {0, 0},
                          SpaItem::Painting painting = SpaItem::Painting::NewDotsOnly) {
        Ref<SpaItem> item = SpaItem::create();
        face_->addChild(item.get(), 2, 5);
        item->setImgName(file);
        item->setMaskable(true);
        item->setMaskSize(maskSize);
        item->setMaskPositionOffset(offset);
        item->setPainting(painting);
        item->makeMaskableItem(face_.get(), kItemCentre, 2, 5);
        return item;
    }

    Ref<SpaItem> removable(const char* file = kOpaquePicture) {
        Ref<SpaItem> item = SpaItem::create();
        face_->addChild(item.get(), 2, 6);
        item->setImgName(file);
        item->setRemovable(true);
        item->makeRemovableItem(face_.get(), kItemCentre, 2, 6);
        return item;
    }

    // The screen point over a canvas pixel's centre.
    static Vec2 screenAt(float x, float y) { return {kFace.x + x + 0.5f, kFace.y + y + 0.5f}; }

    static Color4B at(RenderTexture* canvas, int x, int y) { return test::canvasPixel(canvas, x, y); }

    static bool isEmpty(RenderTexture* canvas) { return test::isEmptyCanvas(canvas); }

    // The picture's premultiplied colour at a pixel, as the canvases hold it.
    Color4B pictureAt(const char* file, int x, int y) { return test::pictureInCanvas(file, kSide, x, y); }

    // The screen as the scene shows it, at a canvas pixel.
    Color4B onScreen(int x, int y) {
        drawFrame(*scene_);
        return renderer().captureFrame().pixelFromBottom(int(kFace.x) + x, int(kFace.y) + y);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine().frame(kFrame);
    }

    Ref<engine::Scene> scene_;
    Ref<engine::Sprite> face_;
};

} // namespace game::testing
