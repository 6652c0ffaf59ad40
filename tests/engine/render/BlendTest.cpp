// Blending as the painting canvases rely on it: premultiplied pictures and vertex colours, the
// default (ONE, ONE_MINUS_SRC_ALPHA), the mask's (DST_ALPHA, ZERO) and the rubbing stamp's
// (ZERO, ONE_MINUS_SRC_ALPHA). Every case draws a sprite into a cleared render target and reads the
// pixel back.

#include "GLTestFixture.h"

namespace engine::testing {
namespace {

struct BlendCase {
    const char* name;
    Color4B canvas;        // the target's content before the draw (premultiplied)
    Color4B picture;       // the sprite's picture, straight alpha as in a file
    uint8_t opacity;
    Color3B color;
    BlendFunc blend;
    Color4B expected;      // premultiplied
};

const BlendCase kCases[] = {
    {"default sprite over an opaque colour", {0, 0, 255, 255}, {255, 0, 0, 128}, 255, {255, 255, 255},
     BlendFunc::premultiplied(), {128, 0, 127, 255}},
    {"default sprite over transparency keeps premultiplied colour", {0, 0, 0, 0}, {255, 0, 0, 128}, 255,
     {255, 255, 255}, BlendFunc::premultiplied(), {128, 0, 0, 128}},
    {"opacity scales colour and alpha alike", {0, 0, 0, 0}, {255, 255, 255, 255}, 128, {255, 255, 255},
     BlendFunc::premultiplied(), {128, 128, 128, 128}},
    {"opacity and tint together", {0, 0, 0, 0}, {255, 255, 255, 255}, 102, {255, 0, 128},
     BlendFunc::premultiplied(), {102, 0, 51, 102}},
    {"mask picture onto a white dot replaces it", {255, 255, 255, 255}, {200, 100, 50, 255}, 255,
     {255, 255, 255}, {blend::DST_ALPHA, blend::ZERO}, {200, 100, 50, 255}},
    {"mask picture onto transparency leaves nothing", {0, 0, 0, 0}, {200, 100, 50, 255}, 255, {255, 255, 255},
     {blend::DST_ALPHA, blend::ZERO}, {0, 0, 0, 0}},
    {"mask picture onto half coverage", {128, 128, 128, 128}, {200, 100, 50, 255}, 255, {255, 255, 255},
     {blend::DST_ALPHA, blend::ZERO}, {100, 50, 25, 128}},
    {"mask picture at opacity 105 fades the paint", {255, 255, 255, 255}, {200, 100, 50, 255}, 105,
     {255, 255, 255}, {blend::DST_ALPHA, blend::ZERO}, {82, 41, 21, 105}},
    // 1 - 190/255 of the canvas stays: about a quarter of its alpha.
    {"stamp at opacity 190 over an opaque picture", {200, 100, 50, 255}, {255, 255, 255, 255}, 190,
     {255, 255, 255}, {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}, {51, 25, 13, 65}},
    {"stamp's half-transparent edge rubs less", {200, 100, 50, 255}, {255, 255, 255, 128}, 190, {255, 255, 255},
     {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}, {125, 63, 31, 160}},
    {"rubbing brush dot removes everything", {200, 100, 50, 255}, {255, 255, 255, 255}, 255, {255, 255, 255},
     {blend::ZERO, blend::ONE_MINUS_SRC_ALPHA}, {0, 0, 0, 0}},
    {"additive light", {50, 50, 50, 255}, {100, 0, 0, 255}, 255, {255, 255, 255}, BlendFunc::additive(),
     {150, 50, 50, 255}},
};

class BlendTest : public GLTest {};

TEST_F(BlendTest, EachCaseGivesTheExpectedPixel) {
    Ref<RenderTexture> canvas = RenderTexture::create(8, 8);
    for (const BlendCase& c : kCases) {
        SCOPED_TRACE(c.name);
        Ref<Texture> picture = solid(c.picture);
        Ref<Sprite> sprite = spriteAt(picture, 2, 2);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.color);
        sprite->setBlendFunc(c.blend);

        canvas->beginWithClear(c.canvas.r / 255.0f, c.canvas.g / 255.0f, c.canvas.b / 255.0f, c.canvas.a / 255.0f);
        canvas->drawNode(*sprite);
        canvas->end();

        Image image = canvas->readPixels();
        EXPECT_TRUE(colorNear(image.pixelFromBottom(3, 3), c.expected));
        // Outside the sprite the canvas is untouched.
        EXPECT_TRUE(colorNear(image.pixelFromBottom(7, 7), c.canvas));
    }
}

// The painting technique end to end: white dots, then the picture with (DST_ALPHA, ZERO), then the
// canvas shown on screen over the face with its own sprite's default blend.
TEST_F(BlendTest, PictureShowsOnlyWhereDotsLie) {
    Ref<RenderTexture> canvas = RenderTexture::create(16, 16);
    Ref<Texture> white = solid({255, 255, 255, 255}, 4, 4);
    Ref<Texture> paint = solid({220, 40, 90, 255}, 16, 16);
    Ref<Sprite> dot = spriteAt(white, 2, 2);
    Ref<Sprite> picture = spriteAt(paint, 0, 0);
    picture->setBlendFunc({blend::DST_ALPHA, blend::ZERO});

    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(*dot);
    canvas->drawNode(*picture);
    canvas->end();

    Image image = canvas->readPixels();
    EXPECT_TRUE(colorNear(image.pixelFromBottom(3, 3), {220, 40, 90, 255}));
    EXPECT_TRUE(colorNear(image.pixelFromBottom(10, 10), {0, 0, 0, 0}));

    Ref<Node> scene = Node::create();
    Ref<Sprite> face = spriteAt(solid({0, 200, 0, 255}, 64, 64), 0, 0);
    scene->addChild(face.get());
    canvas->setPosition(8, 8); // centred: covers (0, 0) to (16, 16)
    scene->addChild(canvas.get());
    drawFrame(*scene);
    Image frame = renderer().captureFrame();
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(3, 3), {220, 40, 90, 255}));
    EXPECT_TRUE(colorNear(frame.pixelFromBottom(10, 10), {0, 200, 0, 255}));
}

// Paint a layer, commit it into the base canvas through a vertically flipped sprite of the paint
// canvas's texture, then rub it with the stamp: the paint keeps its place and a quarter of its alpha.
TEST_F(BlendTest, CommittedLayerKeepsItsPlaceAndFadesUnderTheStamp) {
    Ref<RenderTexture> paint = RenderTexture::create(16, 16);
    Ref<RenderTexture> base = RenderTexture::create(16, 16);
    Ref<Sprite> picture = spriteAt(solid({220, 40, 90, 255}, 16, 16), 0, 0);
    picture->setBlendFunc({blend::DST_ALPHA, blend::ZERO});
    paint->beginWithClear(0, 0, 0, 0);
    paint->drawNode(*spriteAt(solid({255, 255, 255, 255}, 4, 4), 0, 0)); // a dot at the bottom-left
    paint->drawNode(*picture);
    paint->end();

    Ref<Sprite> layer = spriteAt(paint->texture(), 0, 0);
    layer->setFlippedY(true);
    base->begin();
    base->drawNode(*layer);
    base->end();
    Image committed = base->readPixels();
    EXPECT_TRUE(colorNear(committed.pixelFromBottom(1, 1), {220, 40, 90, 255}));
    EXPECT_TRUE(colorNear(committed.pixelFromBottom(1, 14), {0, 0, 0, 0}));

    Ref<Sprite> stamp = Sprite::createWithTexture(solid({255, 255, 255, 255}, 2, 2));
    stamp->setScale(2);
    stamp->setOpacity(190);
    stamp->setBlendFunc({blend::ZERO, blend::ONE_MINUS_SRC_ALPHA});
    stamp->setPosition(2, 2); // centred: covers (0, 0) to (4, 4)
    base->begin();
    base->drawNode(*stamp);
    base->end();
    EXPECT_TRUE(colorNear(base->readPixels().pixelFromBottom(1, 1), {56, 10, 23, 65}));
}

} // namespace
} // namespace engine::testing
