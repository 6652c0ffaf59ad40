#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a picture, in the picture's pixels with the origin at its top-left corner.
class SpriteFrame : public RefCounted {
public:
    static Ref<SpriteFrame> create(Ref<Texture> texture, Rect rectInPixels) {
        if (!texture) return nullptr;
        return Ref<SpriteFrame>(new SpriteFrame(std::move(texture), rectInPixels));
    }
    // The whole picture.
    static Ref<SpriteFrame> create(Ref<Texture> texture) {
        if (!texture) return nullptr;
        Rect r(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight()));
        return create(std::move(texture), r);
    }

    Texture* texture() const { return texture_.get(); }
    const Rect& rect() const { return rect_; }

private:
    SpriteFrame(Ref<Texture> t, Rect r) : texture_(std::move(t)), rect_(r) {}
    Ref<Texture> texture_;
    Rect rect_;
};

} // namespace engine
