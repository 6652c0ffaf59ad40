#pragma once

#include "engine/core/Rect.h"
#include "engine/render/DrawState.h"
#include "engine/render/Vertex.h"

#include <cstddef>
#include <vector>

namespace engine {

class Texture;
class ShaderProgram;

// The window's draws of a frame, held until they must go out (the frame's end, a read-back, a
// render target about to change a picture they show), so that what a later opaque draw covers is
// not filled: a full-screen background over another is the common case. Pure geometry: no GL.
//
// A cover is an axis-aligned quad drawn with blending off by the standard program without a
// scissor: it replaces every pixel under it. Earlier draws wholly under covers are left out, and an
// earlier axis-aligned quad of one colour partly under them is cut to the rectangles that still
// show, its texture coordinates carried along, so the pixels stay those the whole draw gave.
class DrawQueue {
public:
    enum class Kind { Quad, Triangle };
    struct Item {
        DrawState state;
        Kind kind = Kind::Quad;
        bool exact = false;           // the quad shows one texel a pixel (nearest filtering is safe)
        size_t first = 0;             // its first vertex in vertices(): 4 for a quad, 3 for a triangle
        bool scissored = false;
        Rect scissor;                 // in the framebuffer's pixels, when scissored
        Rect clip;                    // in points: the surface within the scissor
    };

    // `scissor` is null when the draw is not scissored.
    void add(const DrawState& state, Kind kind, bool exact, const Vertex* vertices, const Rect& clip,
             const Rect* scissor);
    // Leaves out what later covers hide wholly, and cuts large quads partly under large covers into
    // at most kMaxPieces (the largest covers first; one that would make more is passed over).
    void dropCovered();
    void clear();

    bool empty() const { return items_.empty(); }
    const std::vector<Item>& items() const { return items_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    // Whether a held draw samples this picture or runs this program.
    bool uses(const Texture* texture) const;
    bool uses(const ShaderProgram* program) const;

    static constexpr size_t kMaxPieces = 128;
    // Cutting pays only for large draws under large covers (in square points): small ones would
    // cost more vertices than the pixels they save.
    static constexpr float kMinCutArea = 32 * 32;

private:
    std::vector<Item> items_;
    std::vector<Vertex> vertices_;
};

} // namespace engine
