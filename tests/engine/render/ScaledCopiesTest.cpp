// A blended picture the window shows stretched and still is drawn from a copy at its drawn size (a
// texel a pixel, nearest filtering): the pixels stay those the picture gives, and only such pictures
// get a copy, which goes once the picture is no longer drawn.

#include "GLTestFixture.h"

#include <functional>

namespace engine::testing {
namespace {

// 64 by 48 texels of colours that change from each texel to the next, clear in one corner and half
// clear along the bottom, so linear filtering between texels shows in every pixel.
Ref<Texture> busyPicture() {
    const int w = 64, h = 48;
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
            p[0] = uint8_t(x * 37 + y * 11);
            p[1] = uint8_t(y * 53 ^ x * 5);
            p[2] = uint8_t((x * y) * 7);
            p[3] = x < 8 && y < 8 ? 0 : y > 40 ? 128 : 255;
        }
    }
    return Texture::createFromStraightRgba("busy", w, h, rgba.data());
}

class ScaledCopiesTest : public GLTest {
protected:
    // A backdrop under a stretched picture, drawn `frames` times; the last frame as read back.
    Image draw(Node& scene, int frames) {
        for (int i = 0; i < frames; ++i)
            drawFrame(scene, {20, 90, 160, 255});
        return renderer().captureFrame();
    }

    static int pixelsApart(const Image& a, const Image& b, int tolerance) {
        int n = 0;
        for (int y = 0; y < a.height; ++y) {
            for (int x = 0; x < a.width; ++x)
                n += !colorNear(a.pixel(x, y), b.pixel(x, y), tolerance);
        }
        return n;
    }
};

TEST_F(ScaledCopiesTest, AStretchedStillPictureDrawsFromItsCopyWithTheSamePixels) {
    struct Case {
        const char* name;
        std::function<void(Sprite&)> style;
    };
    const Case cases[] = {
        {"plain", [](Sprite&) {}},
        {"tinted and half faded",
         [](Sprite& s) {
             s.setColor({255, 180, 90});
             s.setOpacity(128);
         }},
        {"flipped across", [](Sprite& s) { s.setFlippedX(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new picture each time: the renderer has never seen it drawn.
        auto stretched = [&c](float x, float y) {
            Ref<Sprite> s = spriteAt(busyPicture(), x, y);
            s->setScaleX(7.31f);
            s->setScaleY(9.07f);
            c.style(*s);
            return s;
        };
        Ref<Node> scene = Node::create();
        Ref<Sprite> picture = stretched(13.37f, 101.6f);
        scene->addChild(picture);

        Image direct = draw(*scene, 1); // a first frame has nothing to compare with: drawn as it is
        ASSERT_EQ(renderer().scaledCopyCount(), 0u);
        Image copied = draw(*scene, 2);
        // Flipped pictures are drawn as they are; the others from a copy.
        EXPECT_EQ(renderer().scaledCopyCount(), std::string(c.name) == "flipped across" ? 0u : 1u);
        EXPECT_EQ(pixelsApart(direct, copied, 2), 0);
        EXPECT_LT(pixelsApart(direct, copied, 0), direct.width * direct.height / 100) << "rounding only";

        // The picture moves on: its copy, made for the old place, is not drawn from.
        picture->setPosition(40, 90.5f);
        Image moved = draw(*scene, 1);
        Ref<Node> fresh = Node::create();
        Ref<Sprite> same = stretched(40, 90.5f);
        fresh->addChild(same);
        EXPECT_EQ(pixelsApart(moved, draw(*fresh, 1), 0), 0);
        scene->removeAllChildren(true);
        draw(*scene, 2);
    }
}

TEST_F(ScaledCopiesTest, OnlyLargeStillUprightBlendedPicturesGetACopy) {
    struct Case {
        const char* name;
        std::function<void(Sprite& picture, Node& scene, int frame)> place;
    };
    const Case cases[] = {
        {"still", [](Sprite&, Node&, int) {}},
        {"moving", [](Sprite& s, Node&, int frame) { s.setPosition(10.0f + float(frame), 100); }},
        {"growing", [](Sprite& s, Node&, int frame) { s.setScaleX(8.0f + 0.1f * float(frame)); }},
        {"turned", [](Sprite& s, Node&, int) { s.setRotation(10); }},
        {"small", [](Sprite& s, Node&, int) { s.setScale(1.5f); }},
        {"opaque, so drawn unblended",
         [](Sprite& s, Node&, int frame) {
             if (frame == 0) s.setTexture(solid({90, 160, 40, 255}, 64, 48).get());
         }},
        {"mostly under an opaque picture",
         [](Sprite&, Node& scene, int frame) {
             if (frame == 0) {
                 Ref<Sprite> cover = spriteAt(solid({200, 30, 30, 255}), 10, 100);
                 cover->setScaleX(95);
                 cover->setScaleY(75);
                 scene.addChild(cover);
             }
         }},
        {"at its own size", [](Sprite& s, Node&, int) { s.setScale(1); }},
        {"shown twice",
         [](Sprite& s, Node& scene, int frame) {
             if (frame == 0) {
                 Ref<Sprite> again = spriteAt(Ref<Texture>(s.texture()), 300, 500);
                 again->setScale(8);
                 scene.addChild(again);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> scene = Node::create();
        Ref<Sprite> picture = spriteAt(busyPicture(), 10, 100);
        picture->setScale(8); // a third of the window
        scene->addChild(picture);
        size_t bytes = renderer().stats().textureBytes;
        for (int frame = 0; frame < 4; ++frame) {
            c.place(*picture, *scene, frame);
            draw(*scene, 1);
        }
        EXPECT_EQ(renderer().scaledCopyCount(), std::string(c.name) == "still" ? 1u : 0u);
        scene->removeAllChildren(true);
        draw(*scene, 2);
        EXPECT_EQ(renderer().scaledCopyCount(), 0u) << "a copy goes with its picture";
        EXPECT_LE(renderer().stats().textureBytes, bytes + 64 * 48 * 4 + 4 * 4 * 4)
            << "the pictures, not a copy";
    }
}

} // namespace
} // namespace engine::testing
