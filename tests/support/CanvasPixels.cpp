/*
 * Reads offscreen canvases back for tests, and draws a picture on a fresh canvas so that an
 * expected colour goes through the same drawing and readback as the real one.
 */
#include "tests/support/CanvasPixels.h"

#include "engine/core/Ref.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace test {

engine::Color4B canvasPixel(engine::RenderTexture* canvas, int x, int y) {
    return canvas->readPixels().pixelFromBottom(x, y);
}

bool isEmptyCanvas(engine::RenderTexture* canvas) {
    const engine::Image image = canvas->readPixels();
    return std::all_of(image.rgba.begin(), image.rgba.end(), [](uint8_t v) { return v == 0; });
}

engine::Color4B pictureInCanvas(const std::string& file, int side, int x, int y) {
    engine::Ref<engine::RenderTexture> probe = engine::RenderTexture::create(side, side);
    engine::Ref<engine::Sprite> picture = engine::Sprite::create(file);
    // With its anchor at the corner, the picture's own pixel (x, y) lands on the canvas's.
    picture->setAnchorPoint({0, 0});
    probe->beginWithClear(0, 0, 0, 0);
    probe->drawNode(*picture);
    probe->end();
    return canvasPixel(probe.get(), x, y);
}

} // namespace test
