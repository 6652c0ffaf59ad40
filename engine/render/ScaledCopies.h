#pragma once

#include "engine/core/Ref.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Vertex.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Renderer;

// Blended pictures the window shows stretched and still, each kept as a copy the size it is drawn,
// so that it is drawn a texel a pixel with nearest filtering instead of linear: on a software
// rasteriser a blended, linearly filtered pixel costs about half as much again as a nearest one,
// and a translucent layer stretched over a phone-sized window (the ocean's murky water) is a large
// part of a frame. The copy is the picture drawn once into a render target laid on the window's own
// pixel grid, so each of its texels is the colour that window pixel got from the picture (to a
// texel's rounding). Unblended pictures are left as they are: drawn from a copy they measured no
// quicker (its texels are nearly three times the bytes to fetch), for the copy's memory.
//
// A picture gets a copy when the window drew it, in the last frame and in this one, in one place
// and size only (its parts all mapped alike), along the axes, with the standard program and blend,
// over at least a quarter of the window and half the copy's texels. A copy no draw used in a frame
// is dropped; copies together stay within two and a half windows' worth of texels.
class ScaledCopies {
public:
    // Where a picture lands: window pixel = offset + scale · texture coordinate, on each axis (rows
    // counted from the bottom; the picture's top row has v 0, so scaleY is negative upright).
    struct Mapping {
        float offsetX = 0, scaleX = 0, offsetY = 0, scaleY = 0;
        bool near(const Mapping& other) const;
    };
    // How the window's points lie on its pixels: pixel = offset + point · scale.
    struct PixelGrid {
        float offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
        int width = 0, height = 0; // the window's pixels
    };
    struct Copy {
        Ref<Texture> source;
        std::unique_ptr<RenderTarget> target;
        Mapping mapping;
        int originX = 0, originY = 0; // the window pixel of the copy's bottom-left texel
        bool made = false;            // the picture is drawn into it
        bool used = false;            // a draw of this frame samples it
    };

    // Decides for each of the window's held draws whether it samples a copy (`perItem`, parallel to
    // `items`, null for the picture itself). Copies made here are not yet drawn: see unmade().
    void prepare(const std::vector<DrawQueue::Item>& items, const std::vector<Vertex>& vertices,
                 const PixelGrid& grid, std::vector<Copy*>& perItem);
    // Copies waiting to have their picture drawn into them (by fill()).
    std::vector<Copy*> unmade() const;
    // Forgets copies that could not be made (too large for the GPU): their pictures draw as they are.
    void dropUnmade(Renderer& renderer, std::vector<Copy*>& perItem);

    // The quad that draws a copy's picture into it, in its pixels.
    static QuadVertices fill(const Copy& copy);
    // The four vertices of a quad over the window made to sample `copy` a texel a pixel.
    static void retarget(Vertex* quad, const Copy& copy, const PixelGrid& grid);

    // A new frame: copies no draw used in the last one are dropped.
    void beginFrame(Renderer& renderer);
    void clear(Renderer& renderer);
    size_t count() const { return copies_.size(); }
    size_t bytes() const { return bytes_; }

private:
    // A picture's place as the window drew it in a frame.
    struct Seen {
        Mapping mapping;
        double pixels = 0;
        bool moved = false; // drawn in more than one place or size
    };
    // The mapping of a quad that may be drawn from a copy; false for any other draw.
    static bool mappingOf(const DrawQueue::Item& item, const Vertex* quad, const PixelGrid& grid,
                          Mapping& out);
    // A new copy of `source` (not yet drawn into), whose draws filled `drawn` pixels a frame; null
    // when it would not pay or not fit.
    Copy* make(Texture* source, const Mapping& mapping, const PixelGrid& grid, double drawn);
    void drop(Renderer& renderer, const Texture* source);

    std::unordered_map<const Texture*, Seen> lastFrame_, thisFrame_; // only compared, never followed
    std::unordered_map<const Texture*, std::unique_ptr<Copy>> copies_;
    std::unordered_set<const Texture*> refused_; // could not be made: not tried again
    size_t bytes_ = 0;
};

} // namespace engine
