#include "game/items/PaintLayer.h"

#include "engine/Engine.h"
#include "engine/core/Color4F.h"
#include "engine/core/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::BlendFunc;
using engine::Ref;
using engine::RenderTexture;
using engine::Sprite;
using engine::Vec2;

namespace {

// Pixels around a move's paint that are rebuilt besides its rim: room for the discs' polygon edges.
constexpr float kDotBoxMargin = 2;
// The band, in pixels, over which a dot's rim fades out: a pixel would be the least that hides the
// steps, a little more reads as soft paint.
constexpr float kSoftEdgePixels = 1.5f;
// A canvas gets at most this many pixels a point, at least this few.
constexpr float kMostPixelsPerPoint = 4;
constexpr float kFewestPixelsPerPoint = 0.25f;

constexpr BlendFunc kPainting = BlendFunc::premultiplied();
// Keeps the picture only where the canvas already has coverage.
constexpr BlendFunc kUnderCoverage{engine::blend::DST_ALPHA, engine::blend::ZERO};
constexpr BlendFunc kRubbing{engine::blend::ZERO, engine::blend::ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kReplace{engine::blend::ONE, engine::blend::ZERO};

void drawInto(RenderTexture& canvas, engine::Node& node) {
    canvas.begin();
    canvas.drawNode(node);
    canvas.end();
}

void placeAtOrigin(Sprite& picture) {
    picture.setAnchorPoint({0, 0});
    picture.setPosition(0, 0);
}

// The parent's enlargement on screen: a canvas with that many pixels a point has a pixel for each of
// the screen's.
float screenPixelsPerPoint(const engine::Node* parent) {
    if (!parent) return 1;
    const engine::AffineTransform m = parent->nodeToWorldTransform();
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    if (!std::isfinite(scale) || !(scale > 0)) return 1;
    return std::clamp(scale, kFewestPixelsPerPoint, kMostPixelsPerPoint);
}

} // namespace

PaintLayer::PaintLayer(Ref<Sprite> picture, engine::Node* parent, Vec2 position, int zOrder)
    : picture_(std::move(picture)), position_(position), zOrder_(zOrder),
      pixelsPerPoint_(screenPixelsPerPoint(parent)) {}

PaintLayer::~PaintLayer() = default;

std::unique_ptr<PaintLayer> PaintLayer::createPainted(Ref<Sprite> picture, engine::Node* parent, Vec2 position,
                                                      int zOrder) {
    if (!picture) return nullptr;
    std::unique_ptr<PaintLayer> layer(new PaintLayer(std::move(picture), parent, position, zOrder));
    layer->picture_->setBlendFunc(kUnderCoverage);
    layer->makeBrush(false);
    layer->baseCanvas_ = layer->makeCanvas(parent);
    layer->paintCanvas_ = layer->makeCanvas(parent);
    placeAtOrigin(*layer->picture_);

    layer->coverage_ = layer->makeCanvas(nullptr);
    layer->coverage_->sprite()->setBlendFunc(kReplace);
    // Copied into the paint canvas texel for texel.
    layer->coverage_->texture()->setFilter(engine::Texture::Filter::Nearest);
    layer->followLayer();
    return layer;
}

std::unique_ptr<PaintLayer> PaintLayer::createRemovable(Ref<Sprite> picture, engine::Node* parent, Vec2 position,
                                                        int zOrder) {
    if (!picture) return nullptr;
    std::unique_ptr<PaintLayer> layer(new PaintLayer(std::move(picture), parent, position, zOrder));
    layer->baseCanvas_ = layer->makeCanvas(parent);
    placeAtOrigin(*layer->picture_);
    drawInto(*layer->baseCanvas_, *layer->picture_);
    return layer;
}

Ref<RenderTexture> PaintLayer::makeCanvas(engine::Node* parent) const {
    const engine::Size size = picture_->boundingBox().size;
    Ref<RenderTexture> canvas = RenderTexture::create(int(size.width), int(size.height), pixelsPerPoint_);
    canvas->sprite()->setBlendFunc(kPainting);
    canvas->texture()->setFilter(engine::Texture::Filter::Linear);
    canvas->setPosition(position_);
    if (parent) parent->addChild(canvas.get(), zOrder_);
    return canvas;
}

// The brush's dots are kept in the canvases' pixels (the brush undoes the canvases' scale), so each
// disc gets as many edges as its size on screen needs.
void PaintLayer::makeBrush(bool rubs) {
    brush_ = engine::DrawNode::create(engine::DrawNode::kDefaultLineWidth);
    brush_->setBlendFunc(rubs ? kRubbing : kPainting);
    brush_->setScale(1 / pixelsPerPoint_);
    brushRubs_ = rubs;
    strokeEnd_.reset();
}

Vec2 PaintLayer::canvasPoint(Vec2 screenPoint) const { return baseCanvas_->convertToNodeSpace(screenPoint); }

void PaintLayer::endStroke() { strokeEnd_.reset(); }

engine::Rect PaintLayer::addToStroke(Vec2 centre, float radius) {
    const Vec2 to = centre * pixelsPerPoint_;
    const float r = std::fabs(radius) * pixelsPerPoint_;
    const Vec2 from = strokeEnd_.value_or(to);
    const engine::Color4F white = engine::Color4F::white();
    // The bar from the stroke's last dot covers what dots packed along the way would.
    if (strokeEnd_) brush_->drawSoftSegment(from, to, r, kSoftEdgePixels, white);
    brush_->drawSoftDot(to, r, kSoftEdgePixels, white);
    strokeEnd_ = to;

    // What changed is the new dot and the bar: the last dot is already painted where the bar does
    // not reach. So the box is the new dot's and the bar's corners at the last dot, not the last
    // dot's whole box (for a quick swipe that is a fifth of the box less to redraw).
    const float reach = r + kSoftEdgePixels / 2 + kDotBoxMargin;
    float x0 = to.x - reach, y0 = to.y - reach, x1 = to.x + reach, y1 = to.y + reach;
    const Vec2 gap = to - from;
    if (const float length = gap.length(); length > 0) {
        const Vec2 side = Vec2(-gap.y, gap.x) * ((r + kSoftEdgePixels / 2) / length);
        for (const Vec2 corner : {from + side, from - side}) {
            x0 = std::min(x0, corner.x - kDotBoxMargin), x1 = std::max(x1, corner.x + kDotBoxMargin);
            y0 = std::min(y0, corner.y - kDotBoxMargin), y1 = std::max(y1, corner.y + kDotBoxMargin);
        }
    }
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

void PaintLayer::removeFromParent() {
    for (RenderTexture* canvas : {baseCanvas_.get(), paintCanvas_.get()}) {
        if (canvas) canvas->removeFromParent();
    }
}

// --- Painting

void PaintLayer::startPainting() {
    makeBrush(false);
    if (!paintCanvas_) return;
    if (coverageHasDots_) coverage_->clear(0, 0, 0, 0);
    coverageHasDots_ = false;
    layerDots_ = 0;
    paintCanvasFollowsLayer_ = false;
}

void PaintLayer::paint(Vec2 centre, float radius) {
    if (!paintCanvas_) return;
    if (brushRubs_) startPainting();
    const engine::Rect reached = addToStroke(centre, radius);
    ++layerDots_;

    if (painting_ == Painting::WholeLayer) {
        redrawWholeLayer();
        return;
    }
    flushBrushIntoCoverage();
    if (paintCanvasFollowsLayer_ && picture_->displayedOpacity() == layerOpacity_) redrawInside(reached);
    else redrawWholeLayer();
}

void PaintLayer::flushBrushIntoCoverage() {
    if (brush_->vertices().empty()) return;
    drawInto(*coverage_, *brush_);
    brush_->clear();
    coverageHasDots_ = true;
}

// Drawing the coverage and then the brush gives the pixels of drawing every dot in order: the
// coverage is exactly those earlier dots drawn onto transparent black.
void PaintLayer::redrawWholeLayer() {
    paintCanvas_->beginWithClear(0, 0, 0, 0);
    if (coverageHasDots_) paintCanvas_->drawNode(*coverage_->sprite());
    paintCanvas_->drawNode(*brush_);
    paintCanvas_->drawNode(*picture_);
    paintCanvas_->end();
    followLayer();
}

// Outside the dots' box neither the coverage nor the picture changed, so the paint canvas already
// holds what a full redraw would give there; inside it, coverage and picture are drawn again
// exactly as the full redraw draws them. The renderer clips in the target's pixels.
void PaintLayer::redrawInside(const engine::Rect& pixels) {
    engine::Renderer& renderer = engine::Engine::current().renderer();
    paintCanvas_->begin();
    renderer.pushScissor(pixels);
    paintCanvas_->drawNode(*coverage_->sprite());
    paintCanvas_->drawNode(*picture_);
    renderer.popScissor();
    paintCanvas_->end();
}

void PaintLayer::followLayer() {
    paintCanvasFollowsLayer_ = true;
    layerOpacity_ = picture_->displayedOpacity();
}

void PaintLayer::commit(Ref<Sprite> picture) {
    if (!paintCanvas_ || !picture) return;
    makeBrush(false);
    picture_ = std::move(picture);
    placeAtOrigin(*picture_);
    picture_->setBlendFunc(kUnderCoverage);

    Ref<Sprite> layer = Sprite::createWithTexture(paintCanvas_->texture());
    layer->setFlippedY(true);
    layer->setScale(1 / pixelsPerPoint_);
    layer->setBlendFunc(kPainting);
    placeAtOrigin(*layer);
    drawInto(*baseCanvas_, *layer);

    // The empty brush and the new picture leave nothing: the picture finds no coverage.
    paintCanvas_->beginWithClear(0, 0, 0, 0);
    paintCanvas_->drawNode(*brush_);
    paintCanvas_->drawNode(*picture_);
    paintCanvas_->end();
    if (coverageHasDots_) coverage_->clear(0, 0, 0, 0);
    coverageHasDots_ = false;
    layerDots_ = 0;
    followLayer();
}

void PaintLayer::setPainting(Painting painting) {
    painting_ = painting;
    if (painting != Painting::NewDotsOnly || !brush_) return;
    // Dots the whole-layer way kept in the brush are on the canvases already.
    if (brushRubs_) brush_->clear();
    else if (coverage_) flushBrushIntoCoverage();
}

// --- Rubbing

void PaintLayer::startRubbing() { makeBrush(true); }

void PaintLayer::rub(Vec2 centre, float radius) {
    if (!brush_ || !brushRubs_ || !(radius > 0)) return;
    addToStroke(centre, radius);
    drawInto(*baseCanvas_, *brush_);
    brush_->clear();
}

void PaintLayer::rubWithStamp(Sprite& stamp) { drawInto(*baseCanvas_, stamp); }

void PaintLayer::drawOverBase(Ref<Sprite> picture) {
    if (!picture) return;
    picture_ = std::move(picture);
    placeAtOrigin(*picture_);
    drawInto(*baseCanvas_, *picture_);
}

// --- Fading

void PaintLayer::fadeStep(Sprite& stamp) {
    if (!paintCanvas_) return;
    paintCanvasFollowsLayer_ = false;
    // A picture at opacity 0 drawn with (DST_ALPHA, ZERO) over the whole canvas leaves transparent
    // black wherever it lies, and its clear margins leave what was paint of its clear texels: a
    // clear gives the same pixels, and tells the renderer the canvases hold nothing (their GPU
    // memory goes back until the next dot).
    if (picture_->displayedOpacity() == 0) {
        for (RenderTexture* canvas : {paintCanvas_.get(), baseCanvas_.get()}) canvas->clear(0, 0, 0, 0);
        return;
    }
    for (RenderTexture* canvas : {paintCanvas_.get(), baseCanvas_.get()}) {
        canvas->begin();
        canvas->drawNode(stamp);
        canvas->drawNode(*picture_);
        canvas->end();
    }
}

} // namespace game
