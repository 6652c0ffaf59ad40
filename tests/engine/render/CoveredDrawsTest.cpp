// What a later opaque draw covers in the window is not filled, or is cut away, and the frame's
// pixels stay those of drawing everything (a render target, which draws everything as it comes,
// gives the reference).

#include "GLTestFixture.h"

#include "engine/render/DrawQueue.h"

#include <functional>

namespace engine::testing {
namespace {

// Draws small scenes in the window and checks that work hidden under a later opaque draw is
// dropped or cut without changing a pixel. The scene cases build a node tree, draw it as a frame,
// compare the capture with the same tree drawn into a render target, and check the quad and pixel
// counts. The queue tests need no GL context: they add an earlier quad and a later candidate
// cover, call dropCovered and count the items left. Order matters, since a draw is covered by what
// comes after it.
class CoveredDrawsTest : public GLTest {
protected:
    // Colours changing along both axes, so a cut that moved a texture coordinate would show.
    static Ref<Texture> gradient(int w, int h, uint8_t alpha = 255) {
        std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint8_t* p = rgba.data() + (size_t(y) * size_t(w) + size_t(x)) * 4;
                // Both sides must be at least 2, since w - 1 and h - 1 are divisors. With w = 64
                // the red runs from 0 in the first column to 63 * 255 / 63 = 255 in the last.
                p[0] = uint8_t(x * 255 / (w - 1));
                p[1] = uint8_t(y * 255 / (h - 1));
                p[2] = uint8_t((x * 7 + y * 13) % 256);
                p[3] = alpha;
            }
        }
        return Texture::createFromStraightRgba("gradient", w, h, rgba.data());
    }

    Image reference(Node& root) {
        Ref<RenderTexture> target = RenderTexture::create(kWidth, kHeight);
        target->beginWithClear(0, 0, 0, 1);
        target->drawNode(root);
        target->end();
        return target->readPixels();
    }
};

TEST_F(CoveredDrawsTest, DrawsUnderALaterOpaqueDrawAreLeftOutOrCutWithTheSamePixels) {
    const double window = double(kWidth) * kHeight;
    // The background: a 64 by 96 gradient stretched over the window, linearly filtered.
    auto background = [](Node& root) {
        Ref<Sprite> bg = spriteAt(gradient(64, 96), 0, 0);
        bg->setScale(10);
        root.addChild(bg.get());
    };
    auto opaqueAt = [](Node& root, float x, float y, float w, float h) {
        Ref<Sprite> s = spriteAt(gradient(32, 32), x, y);
        s->setScaleX(w / 32);
        s->setScaleY(h / 32);
        root.addChild(s.get());
        return s;
    };
    struct Case {
        const char* name;
        std::function<void(Node&)> build;
        // A draw cut into pieces counts once per piece: the block in the middle leaves four pieces
        // of background around it, which with the block makes 5.
        size_t quads;
        // A negative value leaves the filled area unchecked.
        double pixels;
    } cases[] = {
        {"an opaque picture over the whole window",
         [&](Node& r) { background(r); opaqueAt(r, 0, 0, kWidth, kHeight); }, 1, window},
        {"an opaque bar across the bottom",
         [&](Node& r) { background(r); opaqueAt(r, 0, 0, kWidth, 100.5f); }, 2, window},
        {"an opaque block in the middle",
         [&](Node& r) { background(r); opaqueAt(r, 100.25f, 200, 300, 400); }, 5, window},
        {"two bars, the background cut by both",
         [&](Node& r) { background(r); opaqueAt(r, 0, 0, kWidth, 100); opaqueAt(r, 0, 860, kWidth, 100); }, 3, window},
        {"a translucent bar covers nothing",
         [&](Node& r) { background(r); opaqueAt(r, 0, 0, kWidth, 100)->setOpacity(128); }, 2, window + kWidth * 100.0},
        {"a bar drawn first, under the background",
         [&](Node& r) {
             opaqueAt(r, 0, 0, kWidth, 100);
             background(r);
         },
         1, window},
        {"a bar drawn first, under a translucent background",
         [&](Node& r) {
             opaqueAt(r, 0, 0, kWidth, 100);
             background(r);
             // The last child is the background just added. At opacity 200 it blends with the bar
             // beneath, so both are drawn in full: 614400 + 640 * 100 = 678400 pixels.
             r.children().back()->setOpacity(200);
         },
         2, window + kWidth * 100.0},
        {"a picture under two blocks side by side, neither covering it alone",
         [&](Node& r) {
             background(r);
             // The picture spans x 300 to 340 and the blocks meet at 320, so each hides half of
             // it. What remains is the background above y 200 and the two blocks: 486400 + 2 *
             // 64000 = 614400 pixels.
             r.addChild(spriteAt(gradient(40, 40, 200), 300, 50).get());
             opaqueAt(r, 0, 0, 320, 200);
             opaqueAt(r, 320, 0, 320, 200);
         },
         3, window},
        {"a turned picture wholly under a later bar",
         [&](Node& r) {
             background(r);
             // The 20 by 20 square reaches at most 28.3 from the corner it turns about, so it
             // stays inside the bar's y 0 to 100 and is dropped although it is turned.
             Ref<Sprite> turned = spriteAt(gradient(20, 20, 200), 300, 40);
             turned->setRotation(30);
             r.addChild(turned.get());
             opaqueAt(r, 0, 0, kWidth, 100);
         },
         2, window},
        {"a turned picture partly under a later bar stays whole",
         [&](Node& r) {
             background(r);
             // Starts at y 80 and rises past the bar's edge at 100. It is not cut, so the quads
             // are the rest of the background, the whole square and the bar.
             Ref<Sprite> turned = spriteAt(gradient(40, 40, 200), 300, 80);
             turned->setRotation(30);
             r.addChild(turned.get());
             opaqueAt(r, 0, 0, kWidth, 100);
         },
         3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Node> root = Node::create();
        c.build(*root);
        drawFrame(*root);
        // The stats are copied and the frame captured before reference() draws the tree again, so
        // both belong to the window frame alone.
        FrameStats stats = renderer().stats();
        Image shown = renderer().captureFrame();
        Image expected = reference(*root);
        ASSERT_EQ(shown.rgba.size(), expected.rgba.size());
        int differing = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) differing += !colorNear(shown.pixel(x, y), expected.pixel(x, y), 1);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(stats.quads, c.quads);
        if (c.pixels >= 0) {
            EXPECT_NEAR(stats.pixelsFilled, c.pixels, 1.0);
        }
    }
}

// A window draw showing a canvas goes out before the canvas changes later in the same frame.
TEST_F(CoveredDrawsTest, AHeldDrawShowsACanvasAsItWasWhenDrawn) {
    Ref<RenderTexture> canvas = RenderTexture::create(16, 16);
    canvas->beginWithClear(1, 0, 0, 1);
    canvas->end();
    Ref<Sprite> shown = spriteAt(canvas->texture(), 0, 0);
    renderer().beginFrame(Size(kWidth, kHeight), {0, 0, 0, 255});
    shown->visit(renderer(), AffineTransform::identity());
    // The window draw may still be held at this point. It has to go out before the canvas turns
    // blue, or the sprite would show blue at endFrame.
    canvas->beginWithClear(0, 0, 1, 1);
    canvas->end();
    renderer().endFrame();
    Image frame = renderer().captureFrame();
    // Rows count from the top, so kHeight - 8 = 952 is row 7 from the bottom, inside the 16 by 16
    // sprite in the window's bottom-left corner.
    EXPECT_TRUE(colorNear(frame.pixel(8, kHeight - 8), {255, 0, 0, 255}));
}

// The queue alone: covers are only unscissored, unblended quads of the standard program.
TEST(DrawQueue, OnlyUnblendedUnscissoredStandardQuadsCover) {
    auto quad = [](float x0, float y0, float x1, float y1) {
        Color4B c{255, 255, 255, 255};
        return QuadVertices{{x0, y0, c, 0, 1}, {x1, y0, c, 1, 1}, {x0, y1, c, 0, 0}, {x1, y1, c, 1, 0}};
    };
    const BlendFunc off{blend::ONE, blend::ZERO};
    // An address that merely differs from null, which stands for the standard program. No object
    // lives there, so it must not be dereferenced.
    ShaderProgram* someProgram = reinterpret_cast<ShaderProgram*>(uintptr_t(16));
    // The scissor is as large as the clip and holds the whole cover, so the scissored case differs
    // from the first by the mere presence of a scissor.
    const Rect clip(0, 0, 100, 100), scissor(0, 0, 100, 100);
    struct Case {
        const char* name;
        DrawState cover;
        bool scissored;
        size_t left;
    } cases[] = {
        {"blending off", {nullptr, off, nullptr}, false, 1},
        {"the standard blend", {nullptr, BlendFunc::premultiplied(), nullptr}, false, 2},
        {"a program of its own", {nullptr, off, someProgram}, false, 2},
        {"scissored", {nullptr, off, nullptr}, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawQueue queue;
        QuadVertices under = quad(10, 10, 20, 20), over = quad(0, 0, 50, 50);
        queue.add({}, DrawQueue::Kind::Quad, false, &under.bl, clip, nullptr);
        queue.add(c.cover, DrawQueue::Kind::Quad, false, &over.bl, clip, c.scissored ? &scissor : nullptr);
        // The earlier quad, 10 to 20, lies inside the later one, 0 to 50: one item is left when
        // the later one counts as a cover, two when it does not.
        queue.dropCovered();
        EXPECT_EQ(queue.items().size(), c.left);
    }
}

// Covers found by their shape: sides along the axes to within a transform's float error, the box
// inside their corners; a turned quad covers nothing.
TEST(DrawQueue, ACoverIsAQuadAlongTheAxesToWithinFloatError) {
    const Color4B c{255, 255, 255, 255};
    auto quad = [&c](Vec2 bl, Vec2 br, Vec2 tl, Vec2 tr) {
        return QuadVertices{{bl.x, bl.y, c, 0, 1}, {br.x, br.y, c, 1, 1}, {tl.x, tl.y, c, 0, 0}, {tr.x, tr.y, c, 1, 0}};
    };
    const DrawState unblended{nullptr, {blend::ONE, blend::ZERO}, nullptr};
    const Rect clip(0, 0, 100, 100);
    struct Case {
        const char* name;
        // A mirrored quad swaps left and right but keeps the box 2 to 90, so it still covers. In
        // the bow tie the top pair alone is swapped: its sides cross, and it does not fill its
        // bounding box.
        QuadVertices cover;
        QuadVertices under;
        // With left corners at 1.9999 and 2.0001 the covered box starts at the inner one. A quad
        // from 2.0001 is dropped; one from 1.9999 sticks out by 0.0002 and stays.
        size_t left;
    } cases[] = {
        {"a scaled sprite's corners 1.9999 and 2.0001", quad({1.9999f, 10}, {90, 10}, {2.0001f, 90}, {90, 90}),
         quad({2.0001f, 20}, {50, 20}, {2.0001f, 50}, {50, 50}), 1},
        {"under it to the outer corner only", quad({1.9999f, 10}, {90, 10}, {2.0001f, 90}, {90, 90}),
         quad({1.9999f, 20}, {50, 20}, {1.9999f, 50}, {50, 50}), 2},
        {"mirrored", quad({90, 10}, {2, 10}, {90, 90}, {2, 90}), quad({10, 20}, {50, 20}, {10, 50}, {50, 50}), 1},
        {"turned a little", quad({2, 10}, {90, 12}, {0, 90}, {88, 92}), quad({30, 30}, {50, 30}, {30, 50}, {50, 50}), 2},
        {"corners out of order (a bow tie)", quad({2, 10}, {90, 10}, {90, 90}, {2, 90}),
         quad({30, 30}, {50, 30}, {30, 50}, {50, 50}), 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DrawQueue queue;
        queue.add({}, DrawQueue::Kind::Quad, false, &k.under.bl, clip, nullptr);
        queue.add(unblended, DrawQueue::Kind::Quad, false, &k.cover.bl, clip, nullptr);
        queue.dropCovered();
        EXPECT_EQ(queue.items().size(), k.left);
    }
}

} // namespace
} // namespace engine::testing
