#pragma once

#include "engine/core/Ref.h"
#include "engine/core/RefCounted.h"
#include "engine/core/Size.h"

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

    const std::string& path() const { return path_; }
    int pixelWidth() const { return width_; }
    int pixelHeight() const { return height_; }
    Size contentSize() const { return {float(width_), float(height_)}; }

    // Premultiplied RGBA, rows top to bottom; empty for GPU-only textures and after upload.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    void releaseCpuPixels() { std::vector<uint8_t>().swap(pixels_); }

    Filter filter() const { return filter_; }
    void setFilter(Filter f) {
        filter_ = f;
        filterDirty_ = true;
    }
    bool takeFilterDirty() {
        bool d = filterDirty_;
        filterDirty_ = false;
        return d;
    }

    // The renderer's handle (0 until uploaded).
    uint32_t gpuHandle() const { return gpuHandle_; }
    void setGpuHandle(uint32_t h) { gpuHandle_ = h; }
    size_t byteSize() const { return size_t(width_) * size_t(height_) * 4; }

    ~Texture() override;

private:
    Texture(std::string path, int w, int h) : path_(std::move(path)), width_(w), height_(h) {}

    std::string path_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    Filter filter_ = Filter::Linear;
    bool filterDirty_ = true;
    uint32_t gpuHandle_ = 0;
};

} // namespace engine
