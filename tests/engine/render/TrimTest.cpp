// A picture stored as the content build trims it (PictureTrim) draws the same pixels as the whole
// picture, in fewer filled pixels, and the sprite's size, box and hit test stay those of the whole
// picture. The trim itself: what it keeps, which parts are solid, and its chunk in a PNG file.

#include "GLTestFixture.h"

#include "engine/render/PictureTrim.h"
#include "engine/scene/MenuItemSprite.h"

#include <functional>

namespace engine::testing {
namespace {

struct Picture {
    int w, h;
    std::vector<uint8_t> rgba; // straight
    void block(int x0, int y0, int bw, int bh, bool halfClearRim) {
        for (int y = y0; y < y0 + bh; ++y) {
            for (int x = x0; x < x0 + bw; ++x) {
                uint8_t* p = rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
                bool rim = y == y0 || y == y0 + bh - 1 || x == x0 || x == x0 + bw - 1;
                p[0] = uint8_t(x * 7);
                p[1] = uint8_t(y * 15);
                p[2] = uint8_t(255 - x * 5);
                p[3] = rim && halfClearRim ? 128 : 255;
            }
        }
    }
};

Picture blank(int w, int h) { return {w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 0)}; }

// 40 by 30 with a 12 by 10 block of colours at (20, 5) from the top-left, its rim half clear.
Picture marginPicture() {
    Picture p = blank(40, 30);
    p.block(20, 5, 12, 10, true);
    return p;
}

// 120 by 100 with two blocks far apart, one large with an opaque inside: clear, solid and mixed parts.
Picture partsPicture() {
    Picture p = blank(120, 100);
    p.block(6, 4, 60, 50, true);
    p.block(90, 70, 20, 20, true);
    return p;
}

Ref<Texture> whole(const Picture& p) { return Texture::createFromStraightRgba("whole", p.w, p.h, p.rgba.data()); }

// The picture as the content build stores it: only its kept rectangle, standing for the whole.
Ref<Texture> trimmed(const Picture& p) {
    std::optional<PictureTrim> trim = PictureTrim::find(p.rgba.data(), p.w, p.h);
    if (!trim) return whole(p);
    std::vector<uint8_t> kept = trim->keptPixels(p.rgba.data(), p.w);
    Ref<Texture> t = Texture::createFromStraightRgba("trimmed", int(trim->kept.size.width),
                                                     int(trim->kept.size.height), kept.data());
    EXPECT_TRUE(t->applyTrim(*trim));
    return t;
}

class TrimTest : public GLTest {
protected:
    Image draw(const Ref<Texture>& picture, const std::function<void(Sprite&)>& place) {
        Ref<Node> root = Node::create();
        // Something under the picture, so a part drawn without blending would show if it were not solid.
        root->addChild(spriteAt(solid({250, 250, 250, 255}, 8, 8), 0, 0).get());
        root->children().back()->setScale(80);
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
        {"half opacity", [](Sprite& s) {
             s.setPosition(320, 500);
             s.setScale(1.5f);
             s.setOpacity(128);
         }},
        {"tinted, scaled 0.7 off whole pixels", [](Sprite& s) {
             s.setPosition(400.3f, 600.6f);
             s.setScale(0.7f);
             s.setColor({255, 128, 0});
         }},
    };
    for (const Picture& picture : {marginPicture(), partsPicture()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", a picture of " + std::to_string(picture.w) + "x" +
                         std::to_string(picture.h));
            Ref<Texture> a = whole(picture), b = trimmed(picture);
            ASSERT_TRUE(b->isTrimmed());
            EXPECT_EQ(b->pixelWidth(), picture.w);
            EXPECT_EQ(b->pixelHeight(), picture.h);

            Image wholeFrame = draw(a, c.place);
            double wholeFill = renderer().stats().pixelsFilled;
            Image trimmedFrame = draw(b, c.place);
            double trimmedFill = renderer().stats().pixelsFilled;
            int differing = 0;
            for (int y = 0; y < wholeFrame.height; ++y)
                for (int x = 0; x < wholeFrame.width; ++x)
                    differing += !colorNear(wholeFrame.pixel(x, y), trimmedFrame.pixel(x, y), 1);
            EXPECT_EQ(differing, 0);
            EXPECT_LE(trimmedFill, wholeFill);
        }
    }
}

TEST_F(TrimTest, ASpriteOfATrimmedPictureKeepsItsSizeBoxAndHitTest) {
    auto item = [](const Ref<Texture>& picture) {
        Ref<Sprite> s = Sprite::createWithTexture(picture);
        Ref<MenuItemSprite> i = MenuItemSprite::create(s, nullptr, {});
        i->setPosition(200, 200);
        i->setScale(2);
        return i;
    };
    Ref<MenuItemSprite> a = item(whole(marginPicture())), b = item(trimmed(marginPicture()));
    EXPECT_EQ(a->contentSize(), Size(40, 30));
    EXPECT_EQ(b->contentSize(), a->contentSize());
    EXPECT_EQ(b->boundingBox(), a->boundingBox());
    // Points in the clear margin, on the block and outside the box.
    for (Vec2 p : {Vec2(162, 172), Vec2(205, 205), Vec2(238, 228), Vec2(241, 200), Vec2(200, 171)})
        EXPECT_EQ(b->containsWorldPoint(p), a->containsWorldPoint(p)) << p.x << ", " << p.y;
    EXPECT_TRUE(b->containsWorldPoint({162, 172})) << "the clear margin is still part of the box";
}

TEST(PictureTrim, KeepsTheVisibleTexelsWithAClearRimAndFindsSolidParts) {
    struct Case {
        const char* name;
        std::function<Picture()> make;
        bool trims;
        Rect kept;
        bool anySolid;
    } cases[] = {
        {"a small block", [] { Picture p = blank(40, 30); p.block(10, 10, 5, 5, false); return p; }, true,
         Rect(9, 9, 7, 7), false},
        {"the block with a clear rim", marginPicture, true, Rect(19, 4, 14, 12), false},
        {"a block touching two edges", [] { Picture p = blank(40, 30); p.block(0, 0, 20, 30, false); return p; },
         true, Rect(0, 0, 21, 30), true},
        {"all but a one-texel rim: kept whole, drawn in parts",
         [] { Picture p = blank(60, 50); p.block(1, 1, 58, 48, false); return p; }, true, Rect(0, 0, 60, 50), true},
        {"all but a one-texel rim, too small for a solid cell",
         [] { Picture p = blank(40, 30); p.block(1, 1, 38, 28, false); return p; }, false, Rect(), false},
        {"nothing visible: one clear texel", [] { return blank(40, 30); }, true, Rect(0, 0, 1, 1), false},
        {"opaque all over: nothing to gain", [] { Picture p = blank(40, 30); p.block(0, 0, 40, 30, false); return p; },
         false, Rect(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p = c.make();
        std::optional<PictureTrim> trim = PictureTrim::find(p.rgba.data(), p.w, p.h);
        ASSERT_EQ(trim.has_value(), c.trims);
        if (!trim) continue;
        EXPECT_EQ(trim->kept, c.kept);
        EXPECT_EQ(trim->fullWidth, p.w);
        EXPECT_EQ(trim->fullHeight, p.h);
        bool anySolid = false;
        for (const PictureTrim::Part& part : trim->parts) {
            anySolid = anySolid || part.solid;
            EXPECT_TRUE(trim->kept.containsPoint(part.rect.origin) &&
                        trim->kept.containsPoint({part.rect.maxX(), part.rect.maxY()}));
            // A solid part holds only opaque texels, and so do the texels next to it.
            if (!part.solid) continue;
            for (int y = int(part.rect.minY()) - 1; y <= int(part.rect.maxY()); ++y)
                for (int x = int(part.rect.minX()) - 1; x <= int(part.rect.maxX()); ++x) {
                    int cx = std::clamp(x, 0, p.w - 1), cy = std::clamp(y, 0, p.h - 1);
                    ASSERT_EQ(p.rgba[(size_t(cy) * size_t(p.w) + size_t(cx)) * 4 + 3], 255) << x << ", " << y;
                }
        }
        EXPECT_EQ(anySolid, c.anySolid);
    }
    // Two blocks far apart: the clear cells between them are left out.
    Picture p = partsPicture();
    std::optional<PictureTrim> trim = PictureTrim::find(p.rgba.data(), p.w, p.h);
    ASSERT_TRUE(trim);
    float area = 0;
    for (const PictureTrim::Part& part : trim->parts) area += part.rect.size.width * part.rect.size.height;
    EXPECT_LT(area, 0.6f * trim->kept.size.width * trim->kept.size.height);
}

TEST(PictureTrim, TheChunkGoesIntoAPngAndComesBackOrIsRefusedWhenDamaged) {
    Picture p = partsPicture();
    std::optional<PictureTrim> trim = PictureTrim::find(p.rgba.data(), p.w, p.h);
    ASSERT_TRUE(trim);
    // The smallest PNG shape: signature and a header chunk (its contents do not matter here), then the end.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0dIHDR", 8) + std::string(13 + 4, '\0');
    bytes += std::string("\0\0\0\0IEND\0\0\0\0", 12);
    std::vector<uint8_t> png(bytes.begin(), bytes.end());

    std::string error;
    EXPECT_FALSE(PictureTrim::readFromPngBytes(png, error)) << "a picture without the chunk is not trimmed";
    EXPECT_TRUE(error.empty());
    std::vector<uint8_t> withTrim = PictureTrim::addToPng(png, *trim);
    std::optional<PictureTrim> back = PictureTrim::readFromPngBytes(withTrim, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->kept, trim->kept);
    EXPECT_EQ(back->parts, trim->parts);
    EXPECT_EQ(back->fullWidth, trim->fullWidth);

    std::vector<uint8_t> damaged = withTrim;
    damaged[8 + 25 + 8 + 3] ^= 0x40; // a byte of the trim's payload: its check sum no longer matches
    EXPECT_FALSE(PictureTrim::readFromPngBytes(damaged, error));
    EXPECT_FALSE(error.empty());

    // Payloads that do not describe a trim: a part outside the kept rectangle, a kept rectangle
    // outside the picture, a count that does not match.
    PictureTrim outside = *trim;
    outside.parts.push_back({Rect(0, 0, 200, 10), false});
    PictureTrim beyond = *trim;
    beyond.kept = Rect(100, 0, 40, 10);
    std::vector<uint8_t> shortened = trim->encode();
    shortened.pop_back();
    for (const std::vector<uint8_t>& payload : {outside.encode(), beyond.encode(), shortened}) {
        error.clear();
        EXPECT_FALSE(PictureTrim::decode(payload, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PictureTrim, ATextureTakesATrimOfItsOwnSizeOnly) {
    Picture p = marginPicture();
    std::optional<PictureTrim> trim = PictureTrim::find(p.rgba.data(), p.w, p.h);
    ASSERT_TRUE(trim);
    Ref<Texture> wrongSize = whole(p);
    EXPECT_FALSE(wrongSize->applyTrim(*trim));
    EXPECT_EQ(wrongSize->pixelWidth(), 40);
    EXPECT_FALSE(wrongSize->isTrimmed());
    Ref<Texture> clear = trimmed(blank(40, 30));
    EXPECT_TRUE(clear->holdsNothing()) << "a picture with nothing visible draws nothing";
    EXPECT_EQ(clear->pixelWidth(), 40);
}

} // namespace
} // namespace engine::testing
