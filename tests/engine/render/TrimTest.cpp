// A picture trimmed of its clear margins draws the same pixels as the whole picture, in fewer
// filled pixels, and the sprite's size, box and hit test stay those of the whole picture.

#include "GLTestFixture.h"

#include "engine/scene/MenuItemSprite.h"

#include <functional>

namespace engine::testing {
namespace {

class TrimTest : public GLTest {
protected:
    // 40 by 30 with a 12 by 10 block of colours at (20, 5) from the top-left, its rim half clear.
    static Ref<Texture> marginPicture() {
        const int w = 40, h = 30;
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4, 0);
        for (int y = 5; y < 15; ++y) {
            for (int x = 20; x < 32; ++x) {
                uint8_t* p = rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
                bool rim = y == 5 || y == 14 || x == 20 || x == 31;
                p[0] = uint8_t(x * 7);
                p[1] = uint8_t(y * 15);
                p[2] = uint8_t(255 - x * 5);
                p[3] = rim ? 128 : 255;
            }
        }
        return Texture::createFromStraightRgba("margins", w, h, rgba.data());
    }

    Image draw(const Ref<Texture>& picture, const std::function<void(Sprite&)>& place) {
        Ref<Node> root = Node::create();
        Ref<Sprite> s = Sprite::createWithTexture(picture);
        place(*s);
        root->addChild(s.get());
        drawFrame(*root, {30, 60, 90, 255});
        return renderer().captureFrame();
    }
};

TEST_F(TrimTest, TrimmedAndWholePicturesDrawTheSamePixels) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> place;
    } cases[] = {
        {"as it is", [](Sprite& s) { s.setPosition(100, 100); }},
        {"scaled 2.5 and turned 30 degrees",
         [](Sprite& s) {
             s.setPosition(200, 300);
             s.setScale(2.5f);
             s.setRotation(30);
         }},
        {"flipped both ways, scaled 3", [](Sprite& s) {
             s.setPosition(300, 200);
             s.setScale(3);
             s.setFlippedX(true);
             s.setFlippedY(true);
         }},
        {"a texture rectangle across the margin", [](Sprite& s) {
             s.setTextureRect(Rect(10, 0, 16, 12));
             s.setPosition(150, 150);
             s.setScale(4);
         }},
        {"a blend that clears what the clear texels cover", [](Sprite& s) {
             s.setPosition(250, 250);
             s.setScale(2);
             s.setBlendFunc({blend::DST_ALPHA, blend::ZERO});
         }},
        {"half opacity, additive", [](Sprite& s) {
             s.setPosition(120, 400);
             s.setScale(1.7f);
             s.setOpacity(128);
             s.setBlendFunc(BlendFunc::additive());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Texture> whole = marginPicture();
        Ref<Texture> trimmed = marginPicture();
        trimmed->trimTransparentMargins();
        ASSERT_TRUE(trimmed->isTrimmed());
        // The block plus one clear texel each side.
        EXPECT_EQ(trimmed->storedRect(), Rect(19, 4, 14, 12));
        EXPECT_EQ(trimmed->pixelWidth(), 40);
        EXPECT_EQ(trimmed->pixelHeight(), 30);

        Image a = draw(whole, c.place);
        double wholeFill = renderer().stats().pixelsFilled;
        Image b = draw(trimmed, c.place);
        double trimmedFill = renderer().stats().pixelsFilled;
        int differing = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) differing += !colorNear(a.pixel(x, y), b.pixel(x, y), 1);
        EXPECT_EQ(differing, 0);
        EXPECT_LE(trimmedFill, wholeFill);
    }
}

TEST_F(TrimTest, ASpriteOfATrimmedPictureKeepsItsSizeBoxAndHitTest) {
    Ref<Texture> whole = marginPicture();
    Ref<Texture> trimmed = marginPicture();
    trimmed->trimTransparentMargins();
    auto item = [](const Ref<Texture>& picture) {
        Ref<Sprite> s = Sprite::createWithTexture(picture);
        Ref<MenuItemSprite> i = MenuItemSprite::create(s, nullptr, {});
        i->setPosition(200, 200);
        i->setScale(2);
        return i;
    };
    Ref<MenuItemSprite> a = item(whole), b = item(trimmed);
    EXPECT_EQ(a->contentSize(), Size(40, 30));
    EXPECT_EQ(b->contentSize(), a->contentSize());
    EXPECT_EQ(b->boundingBox(), a->boundingBox());
    // Points in the clear margin, on the block and outside the box.
    for (Vec2 p : {Vec2(162, 172), Vec2(205, 205), Vec2(238, 228), Vec2(241, 200), Vec2(200, 171)})
        EXPECT_EQ(b->containsWorldPoint(p), a->containsWorldPoint(p)) << p.x << ", " << p.y;
    EXPECT_TRUE(b->containsWorldPoint({162, 172})) << "the clear margin is still part of the box";
}

TEST_F(TrimTest, OnlyAWorthwhileSavingTrims) {
    struct Case {
        const char* name;
        int blockX, blockY, blockW, blockH;
        bool trims;
    } cases[] = {
        {"a small block", 10, 10, 5, 5, true},
        {"all but a one-texel rim", 1, 1, 38, 28, false},
        {"a block touching two edges", 0, 0, 20, 30, true},
        {"nothing visible", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> rgba(40 * 30 * 4, 0);
        for (int y = c.blockY; y < c.blockY + c.blockH; ++y)
            for (int x = c.blockX; x < c.blockX + c.blockW; ++x) rgba[(size_t(y) * 40 + size_t(x)) * 4 + 3] = 255;
        Ref<Texture> t = Texture::createFromStraightRgba("block", 40, 30, rgba.data());
        t->trimTransparentMargins();
        EXPECT_EQ(t->isTrimmed(), c.trims);
        EXPECT_EQ(t->pixels().size(), t->byteSize());
    }
}

} // namespace
} // namespace engine::testing
