#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class ShaderProgram;

// A picture on screen. Anchored at its centre; its content size is the picture's (or the frame's)
// size in points. A missing picture gives an empty sprite that draws nothing.
class Sprite : public Node {
public:
    static Ref<Sprite> create();
    // A picture by resource path, through the texture cache.
    static Ref<Sprite> create(const std::string& path);
    // Takes a handle because the sprite keeps the picture: a freshly made texture can be passed straight in.
    static Ref<Sprite> createWithTexture(const Ref<Texture>& texture);
    static Ref<Sprite> createWithSpriteFrame(SpriteFrame* frame);

    const char* typeName() const override { return "Sprite"; }

    // Changing the picture by file sets the rectangle and content size to the new picture's.
    void setTexture(const std::string& path);
    void setTexture(Texture* texture);
    Texture* texture() const { return texture_.get(); }
    // The resource path shown, for dumps ("" for none).
    const std::string& texturePath() const;
    void setSpriteFrame(SpriteFrame* frame);
    // The shown part of the picture, in its pixels from the top-left corner.
    void setTextureRect(Rect rect);
    Rect textureRect() const { return rect_; }

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc b) { blend_ = b; }
    ShaderProgram* shaderProgram() const { return program_.get(); }
    void setShaderProgram(ShaderProgram* program);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    // The quad this sprite would draw, in world points. Of a trimmed picture (see PictureTrim) it
    // covers only the stored texels' part of the box, unless the sprite's blend or program needs
    // the whole box drawn. A picture stored in parts draws one quad a part instead.
    QuadVertices makeQuad(const AffineTransform& nodeToWorld) const;

protected:
    Sprite();
    ~Sprite() override;

private:
    // False when nothing of the picture falls in the box.
    bool quadFor(const AffineTransform& nodeToWorld, bool wholeBox, QuadVertices& quad) const;
    // The quad showing `shown`, a part of the picture within the texture rectangle.
    void quadOf(const AffineTransform& nodeToWorld, const Rect& shown, QuadVertices& quad) const;

    Ref<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_;
    Ref<ShaderProgram> program_;
};

} // namespace engine
