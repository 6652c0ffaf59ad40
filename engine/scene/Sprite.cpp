#include "engine/scene/Sprite.h"

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }
Sprite::~Sprite() = default;

Ref<Sprite> Sprite::create() { return Ref<Sprite>(new Sprite()); }

Ref<Sprite> Sprite::create(const std::string& path) {
    Ref<Sprite> s = create();
    s->setTexture(path);
    return s;
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture>& texture) {
    Ref<Sprite> s = create();
    s->setTexture(texture);
    return s;
}

Ref<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Ref<Sprite> s = create();
    s->setSpriteFrame(frame);
    return s;
}

void Sprite::setTexture(const std::string& path) {
    setTexture(Engine::current().textureCache().addImage(path));
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    if (texture) setTextureRect(Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())));
    else setTextureRect(Rect());
}

const std::string& Sprite::texturePath() const {
    static const std::string none;
    return texture_ ? texture_->path() : none;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        setTexture(static_cast<Texture*>(nullptr));
        return;
    }
    texture_ = frame->texture();
    setTextureRect(frame->rect());
}

void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setShaderProgram(ShaderProgram* program) { program_ = program; }

QuadVertices Sprite::makeQuad(const AffineTransform& m) const {
    QuadVertices q;
    float w = contentSize().width, h = contentSize().height;
    q.bl.x = m.tx;                 q.bl.y = m.ty;
    q.br.x = m.a * w + m.tx;       q.br.y = m.b * w + m.ty;
    q.tl.x = m.c * h + m.tx;       q.tl.y = m.d * h + m.ty;
    q.tr.x = m.a * w + m.c * h + m.tx;
    q.tr.y = m.b * w + m.d * h + m.ty;

    // Texture coordinates: v = 0 is the picture's top row.
    float tw = texture_ ? float(texture_->pixelWidth()) : 1.0f;
    float th = texture_ ? float(texture_->pixelHeight()) : 1.0f;
    float u0 = rect_.minX() / tw, u1 = rect_.maxX() / tw;
    float vTop = rect_.minY() / th, vBottom = rect_.maxY() / th;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(vTop, vBottom);
    q.bl.u = u0; q.bl.v = vBottom;
    q.br.u = u1; q.br.v = vBottom;
    q.tl.u = u0; q.tl.v = vTop;
    q.tr.u = u1; q.tr.v = vTop;

    // Premultiplied vertex colour: opacity scales all four channels.
    unsigned o = displayedOpacity();
    Color3B c = displayedColor();
    Color4B vc{uint8_t(c.r * o / 255), uint8_t(c.g * o / 255), uint8_t(c.b * o / 255), uint8_t(o)};
    q.bl.color = q.br.color = q.tl.color = q.tr.color = vc;
    return q;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || contentSize().width <= 0 || contentSize().height <= 0) return;
    QuadVertices q = makeQuad(nodeToWorld);
    renderer.drawQuads(DrawState{texture_.get(), blend_, program_.get()}, &q, 1);
}

} // namespace engine
