#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Size.h"
#include "engine/render/PictureTrim.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture: its size is known as soon as it is loaded, without a GPU; the renderer uploads the
// premultiplied pixels on first use and keeps its own handle here.
class Texture : public RefCounted {
public:
    enum class Filter { Linear, Nearest };

    // Premultiplies `straightRgba` (rows of width·4 bytes, top to bottom; consecutive rows start
    // `rowStride` bytes apart, 0 meaning packed, so a padded surface is read in place).
    static Ref<Texture> createFromStraightRgba(std::string path, int width, int height,
                                               const uint8_t* straightRgba, size_t rowStride = 0);
    // A texture whose pixels live only on the GPU (render targets).
    static Ref<Texture> createGpuOnly(std::string path, int width, int height);
    // Made by createGpuOnly: its pixels are whatever was last drawn into it.
    bool isGpuOnly() const { return gpuOnly_; }

    const std::string& path() const { return path_; }
    // The whole picture's size, margins included, whether or not they are stored.
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size contentSize() const { return {float(width_), float(height_)}; }

    // Makes this texture, which holds the kept rectangle of a trimmed picture (as the content build
    // writes it), stand for the whole picture: its size becomes the whole picture's and it draws
    // only the trim's parts. False, with nothing changed, when the texture is not of the kept
    // rectangle's size; call before the upload.
    bool applyTrim(const PictureTrim& trim);
    // Where the stored texels lie in the whole picture, in its pixels from the top-left corner
    // (the whole picture when nothing was trimmed), and their size: what the GPU holds.
    const Rect& storedRect() const { return stored_; }
    int storedWidth() const { return int(stored_.size.width); }
    int storedHeight() const { return int(stored_.size.height); }
    bool isTrimmed() const { return storedWidth() != width_ || storedHeight() != height_; }
    // The parts of the stored rectangle worth drawing (in the whole picture's pixels), each solid
    // or not; empty: the stored rectangle is drawn whole.
    const std::vector<PictureTrim::Part>& parts() const { return parts_; }

    // Premultiplied RGBA, rows top to bottom; empty for GPU-only textures and after upload.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void releaseCpuPixels() { std::vector<uint8_t>().swap(pixels_); }

    Filter filter() const { return filter_; }
    void setFilter(Filter f) { filter_ = f; }
    // The filter the GPU copy is set to now: the renderer may draw a picture shown at one texel a
    // pixel with nearest filtering, which looks the same and costs less.
    Filter gpuFilter() const { return gpuFilter_; }
    void setGpuFilter(Filter f) { gpuFilter_ = f; }

    // Every texel fully opaque (found when the pixels are premultiplied).
    bool isOpaque() const { return opaque_; }
    // Where its visible texels may lie, in the whole picture's pixels from the top-left corner: a
    // picture's stored rectangle; a render target's rectangle drawn into since it was last cleared
    // to transparent, a texel wider on each side so linear sampling at its edge stays inside (rows
    // counted as the target counts them, from its bottom). Under a blend that keeps the target for a
    // clear source, a sprite draws only this part of its box.
    const Rect& heldRect() const { return held_; }
    // Nothing but transparent texels: a picture with no visible texel, or a render target new or
    // cleared to transparent and not drawn into since (the renderer then holds no GPU copy of it).
    // Drawing it under a blend that keeps the target for a clear source is skipped.
    bool holdsNothing() const { return held_.size.width <= 0 || held_.size.height <= 0; }
    // Holding nothing, or maybe anything in the stored rectangle (a target cleared to a colour).
    void setHoldsNothing(bool empty) { held_ = empty ? Rect() : stored_; }
    // A render target drawn into within `pixels` (its pixels, from its bottom-left corner).
    void markDrawn(const Rect& pixels);

    // Textures alive in this process, for the dumps' memory figures.
    static size_t liveCount();

    // The renderer's handle (0 until uploaded).
    uint32_t gpuHandle() const { return gpuHandle_; }
    void setGpuHandle(uint32_t h) { gpuHandle_ = h; }
    size_t byteSize() const { return size_t(storedWidth()) * size_t(storedHeight()) * 4; }

    ~Texture() override;

private:
    Texture(std::string path, int w, int h);

    std::string path_;
    int width_ = 0;
    int height_ = 0;
    Rect stored_;
    std::vector<PictureTrim::Part> parts_;
    std::vector<uint8_t> pixels_;
    Filter filter_ = Filter::Linear;
    Filter gpuFilter_ = Filter::Linear;
    bool opaque_ = false;
    bool gpuOnly_ = false;
    Rect held_;
    uint32_t gpuHandle_ = 0;
};

} // namespace engine
