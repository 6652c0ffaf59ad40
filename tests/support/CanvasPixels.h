#pragma once

#include "engine/render/Image.h"

#include <string>

namespace engine {
class RenderTexture;
}

namespace test {

// What an offscreen canvas holds, read back: premultiplied colours, y from the bottom.
engine::Color4B canvasPixel(engine::RenderTexture* canvas, int x, int y);
// True when every byte of the canvas is 0: nothing drawn there, or all of it rubbed away.
bool isEmptyCanvas(engine::RenderTexture* canvas);
// A picture drawn alone at the corner of a new canvas `side` pixels square: its colour at a pixel
// as a canvas holds it.
engine::Color4B pictureInCanvas(const std::string& file, int side, int x, int y);

} // namespace test
