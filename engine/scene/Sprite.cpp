#include "engine/scene/Sprite.h"

#include "engine/Engine.h"
#include "engine/render/DrawCulling.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/TextureCache.h"

#include <algorithm>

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
    quadFor(m, !DrawCulling::clearSourceKeepsTarget(DrawState{texture_.get(), blend_, program_.get()}), q);
    return q;
}

bool Sprite::quadFor(const AffineTransform& m, bool wholeBox, QuadVertices& q) const {
    // The part of the picture drawn, in its pixels from the top-left corner: the texture rectangle,
    // or only what a trimmed picture stores, or what a canvas was drawn into. Under a blend that
    // changes the target where the picture is clear (or a program of its own) the whole box is
    // drawn; past the stored texels the clamped sampling gives the clear texel kept at their edge,
    // as the whole picture would.
    Rect shown = rect_;
    if (!wholeBox && texture_) {
        const Rect& held = texture_->heldRect(); // the stored texels, or what a canvas was drawn into
        float x0 = std::max(rect_.minX(), held.minX()), x1 = std::min(rect_.maxX(), held.maxX());
        float y0 = std::max(rect_.minY(), held.minY()), y1 = std::min(rect_.maxY(), held.maxY());
        if (x1 <= x0 || y1 <= y0) return false;
        shown = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    quadOf(m, shown, q);
    return true;
}

void Sprite::quadOf(const AffineTransform& m, const Rect& shown, QuadVertices& q) const {
    const Rect stored = texture_ ? texture_->storedRect() : Rect(0, 0, 1, 1);

    // In the node's points: x from the box's left, y from its bottom (picture rows run downwards).
    float w = contentSize().width, h = contentSize().height;
    float left = shown.minX() - rect_.minX(), right = shown.maxX() - rect_.minX();
    float bottom = rect_.maxY() - shown.maxY(), top = rect_.maxY() - shown.minY();
    // A flip mirrors the shown part within the box, picture and place alike.
    if (flipX_) {
        std::swap(left, right);
        left = w - left;
        right = w - right;
    }
    if (flipY_) {
        std::swap(bottom, top);
        bottom = h - bottom;
        top = h - top;
    }
    auto at = [&m](float x, float y, Vertex& v) {
        v.x = m.a * x + m.c * y + m.tx;
        v.y = m.b * x + m.d * y + m.ty;
    };
    at(left, bottom, q.bl);
    at(right, bottom, q.br);
    at(left, top, q.tl);
    at(right, top, q.tr);

    // Texture coordinates of the stored texels: v = 0 is their top row.
    float u0 = (shown.minX() - stored.minX()) / stored.size.width, u1 = (shown.maxX() - stored.minX()) / stored.size.width;
    float vTop = (shown.minY() - stored.minY()) / stored.size.height;
    float vBottom = (shown.maxY() - stored.minY()) / stored.size.height;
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
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || contentSize().width <= 0 || contentSize().height <= 0) return;
    DrawState state{texture_.get(), blend_, program_.get()};
    const bool wholeBox = !DrawCulling::clearSourceKeepsTarget(state);
    if (wholeBox || texture_->parts().empty()) {
        QuadVertices q;
        if (quadFor(nodeToWorld, wholeBox, q)) renderer.drawQuads(state, &q, 1);
        return;
    }
    // A picture stored in parts: one quad a part within the texture rectangle. Solid parts at full
    // opacity under the standard blend replace what is under them, so they go without blending.
    const bool unblended = !program_ && blend_ == BlendFunc::premultiplied() && displayedOpacity() == 255;
    static std::vector<QuadVertices> blended, solid; // reused: drawing is on the engine's thread only
    blended.clear();
    solid.clear();
    for (const PictureTrim::Part& part : texture_->parts()) {
        float x0 = std::max(rect_.minX(), part.rect.minX()), x1 = std::min(rect_.maxX(), part.rect.maxX());
        float y0 = std::max(rect_.minY(), part.rect.minY()), y1 = std::min(rect_.maxY(), part.rect.maxY());
        if (x1 <= x0 || y1 <= y0) continue;
        std::vector<QuadVertices>& into = part.solid && unblended ? solid : blended;
        into.emplace_back();
        quadOf(nodeToWorld, Rect(x0, y0, x1 - x0, y1 - y0), into.back());
    }
    if (!solid.empty()) renderer.drawQuads({texture_.get(), {blend::ONE, blend::ZERO}, nullptr}, solid.data(), solid.size());
    if (!blended.empty()) renderer.drawQuads(state, blended.data(), blended.size());
}

} // namespace engine
