// Pictures as the content build writes them (trimmed, with the whole picture's size in the file)
// draw the same pixels, with the same box and hit test, as the whole pictures they were made from.

#include "engine/files/FileUtils.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/PictureTrim.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/support/GameHarness.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace game::testing {
namespace {

using test::GameHarness;

// The file's stored pixels put back where they came from in a clear picture of the whole size.
engine::Ref<engine::Texture> untrimmed(const std::string& fullPath, const engine::PictureTrim& trim) {
    SDL_Surface* decoded = IMG_Load(fullPath.c_str());
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return nullptr;
    std::vector<uint8_t> whole(size_t(trim.fullWidth) * size_t(trim.fullHeight) * 4, 0);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(whole.data() + ((size_t(trim.kept.minY()) + size_t(y)) * size_t(trim.fullWidth) +
                                    size_t(trim.kept.minX())) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch), size_t(rgba->w) * 4);
    }
    SDL_FreeSurface(rgba);
    return engine::Texture::createFromStraightRgba("untrimmed", trim.fullWidth, trim.fullHeight, whole.data());
}

TEST(BuiltPictures, TrimmedPicturesDrawAsTheWholePicturesWithTheSameBoxAndHitTest) {
    // Large pictures of the screens, with wide clear margins, holes or solid insides.
    const char* paths[] = {"MainMenuScene/logobar.png", "MainMenuScene/mermaid.png",
                           "MakeupScene/Characters/1/hair.png", "Jigsaw/bg.png", "SelectionScene/button.png"};
    GameHarness h(GameHarness::Options().withGl());
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    h.run(scene);
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        std::optional<std::string> full = h.engine().files().fullPathForResource(path);
        ASSERT_TRUE(full);
        std::string error;
        std::optional<engine::PictureTrim> trim = engine::PictureTrim::readFromPng(*full, error);
        ASSERT_TRUE(trim) << "the content build trims this picture " << error;
        engine::Ref<engine::Texture> whole = untrimmed(*full, *trim);
        ASSERT_TRUE(whole);

        auto frame = [&](engine::Texture* picture, double& filled, engine::Rect& box, std::vector<bool>& hits) {
            scene->removeAllChildren();
            engine::Ref<engine::Sprite> under = engine::Sprite::createWithTexture(h.engine().textureCache().addImage("MakeupScene/bg.png"));
            under->setPosition(320, 480);
            scene->addChild(under.get());
            // A menu item of the picture: its box and hit test are the picture's.
            engine::Ref<engine::MenuItemSprite> s =
                engine::MenuItemSprite::create(engine::Sprite::createWithTexture(picture), nullptr, {});
            s->setPosition(310.5f, 470.25f);
            s->setScale(0.9f);
            scene->addChild(s.get());
            h.step();
            filled = h.glRenderer()->stats().pixelsFilled;
            box = s->boundingBox();
            hits.clear();
            for (float x = 0; x < 640; x += 37)
                for (float y = 0; y < 960; y += 41) hits.push_back(s->containsWorldPoint({x, y}));
            return h.glRenderer()->captureFrame();
        };
        double wholeFill = 0, trimmedFill = 0;
        engine::Rect wholeBox, trimmedBox;
        std::vector<bool> wholeHits, trimmedHits;
        engine::Image a = frame(whole.get(), wholeFill, wholeBox, wholeHits);
        engine::Image b = frame(h.engine().textureCache().addImage(path), trimmedFill, trimmedBox, trimmedHits);
        ASSERT_EQ(a.rgba.size(), b.rgba.size());
        size_t differing = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) differing += std::abs(int(a.rgba[i]) - int(b.rgba[i])) > 1;
        EXPECT_EQ(differing, 0u);
        EXPECT_LT(trimmedFill, wholeFill);
        EXPECT_EQ(trimmedBox, wholeBox);
        EXPECT_EQ(trimmedHits, wholeHits);
    }
}

} // namespace
} // namespace game::testing
