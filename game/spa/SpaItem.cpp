#include "game/spa/SpaItem.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Color4F.h"
#include "engine/core/Rect.h"
#include "engine/render/DrawNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace game {

using engine::BlendFunc;
using engine::Ref;
using engine::RenderTexture;
using engine::Sprite;
using engine::Vec2;

namespace {

constexpr const char* kStampPicture = "mask_circle.png";
constexpr float kStampScale = 2;
constexpr uint8_t kStampOpacity = 190;
constexpr float kFadeStepDelay = 0.01f;
constexpr uint8_t kFadeStep = 30;
// A maskable picture fades while it is brighter than this; a removable canvas one step only.
constexpr uint8_t kLastMaskableFadeStep = 31;
constexpr uint8_t kLastRemovableFadeStep = 231;
constexpr float kFadeOutDuration = 3;
constexpr uint8_t kFadeOutOpacity = 180;
// Pixels around a new dot that are rebuilt: its radius plus room for the disc's polygon edge.
constexpr float kDotBoxMargin = 2;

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

} // namespace

SpaItem::SpaItem() = default;
SpaItem::~SpaItem() = default;

Ref<SpaItem> SpaItem::createSpaItem(const char* file) {
    Ref<SpaItem> item(new SpaItem());
    if (file && *file) item->setTexture(std::string(file));
    return item;
}

Ref<SpaItem> SpaItem::create() { return Ref<SpaItem>(new SpaItem()); }

Ref<SpaItem> SpaItem::createFromData(const engine::ValueMap& entry, engine::Node* parent) {
    const bool maskable = engine::valueBool(entry, "Maskable");
    const bool removable = engine::valueBool(entry, "Removable");
    Ref<SpaItem> item = maskable || removable ? create()
                                              : createSpaItem(engine::valueString(entry, "Image").c_str());
    const Vec2 position = engine::valuePoint(entry, "Position");
    const int zOrder = engine::valueInt(entry, "ZOrder");
    const int tag = engine::valueInt(entry, "Tag");
    item->setPosition(position);
    if (parent) parent->addChild(item.get(), zOrder, tag);
    item->setAttributes(entry);
    if (!parent) return item;
    if (maskable) item->makeMaskableItem(parent, position, zOrder, tag);
    else if (removable) item->makeRemovableItem(parent, position, zOrder, tag);
    return item;
}

void SpaItem::setAttributes(const engine::ValueMap& entry) {
    setName(engine::valueString(entry, "Name"));
    setItemCode(engine::valueInt(entry, "Item Code"));
    setImgName(engine::valueString(entry, "Image"));
    setPageNum(engine::valueInt(entry, "Page Number"));
    setMaskable(engine::valueBool(entry, "Maskable"));
    setRemovable(engine::valueBool(entry, "Removable"));
    setMaskSize(engine::valueInt(entry, "Mask Size"));
    setMaskPositionOffset(engine::valuePoint(entry, "Mask Image Position Offset"));
}

void SpaItem::setName(const std::string& name) { Node::setName(name); }

// --- Building

Ref<RenderTexture> SpaItem::makeCanvas(engine::Node* parent) const {
    const engine::Size size = itemPicture_->boundingBox().size;
    Ref<RenderTexture> canvas = RenderTexture::create(int(size.width), int(size.height));
    if (!canvas) return nullptr;
    canvas->sprite()->setBlendFunc(kPainting);
    canvas->texture()->setFilter(engine::Texture::Filter::Linear);
    canvas->setPosition(maskPosition_);
    if (parent) parent->addChild(canvas.get(), maskZOrder_);
    return canvas;
}

void SpaItem::makeItemPicture() {
    itemPicture_ = Sprite::create(imgName_);
    itemPicture_->setAnchorPoint({0, 0});
    itemPicture_->setPosition(0, 0);
}

void SpaItem::makeBrush() {
    brush_ = engine::DrawNode::create(engine::DrawNode::kDefaultLineWidth);
    brush_->setBlendFunc(kPainting);
}

void SpaItem::makeMaskableItem(engine::Node* parent, Vec2 position, int zOrder, int tag) {
    maskZOrder_ = zOrder;
    maskTag_ = tag;
    maskPosition_ = position;
    for (RenderTexture* old : {baseCanvas_.get(), paintCanvas_.get()}) {
        if (old) old->removeFromParent();
    }

    makeItemPicture();
    itemPicture_->setBlendFunc(kUnderCoverage);
    makeBrush();
    baseCanvas_ = makeCanvas(parent);
    paintCanvas_ = makeCanvas(parent);

    // Never shown: copied into the paint canvas texel for texel.
    coverage_ = RenderTexture::create(paintCanvas_->target().width(), paintCanvas_->target().height());
    coverage_->sprite()->setBlendFunc(kReplace);
    coverage_->texture()->setFilter(engine::Texture::Filter::Nearest);
    coverageHasDots_ = false;
    layerDots_ = 0;
    paintCanvasFollowsLayer_ = true;
    layerOpacity_ = itemPicture_->displayedOpacity();

    painted_ = false;
    eraseSelected();
}

void SpaItem::makeRemovableItem(engine::Node* parent, Vec2 position, int zOrder, int tag) {
    maskZOrder_ = zOrder;
    maskTag_ = tag;
    maskPosition_ = position;
    for (RenderTexture* old : {baseCanvas_.get(), paintCanvas_.get()}) {
        if (old) old->removeFromParent();
    }
    paintCanvas_ = nullptr;
    coverage_ = nullptr;

    makeItemPicture();
    baseCanvas_ = makeCanvas(parent);
    drawInto(*baseCanvas_, *itemPicture_);
    eraseSelected();
}

void SpaItem::eraseSelected() {
    stamp_ = Sprite::create(kStampPicture);
    stamp_->setScale(kStampScale);
    stamp_->setOpacity(kStampOpacity);
    stamp_->setBlendFunc(kRubbing);
}

// --- Painting

void SpaItem::applyMask(Vec2 screenPoint) {
    if (!paintCanvas_ || !baseCanvas_) return;
    if (rubbed_) {
        rubbed_ = false;
        resetMaskSprite();
    }
    painted_ = true;

    const Vec2 q = paintCanvas_->sprite()->convertToNodeSpace(screenPoint);
    const Vec2 centre{q.x - maskOffset_.x, q.y + maskOffset_.y};
    brush_->drawDot(centre, float(maskSize_), engine::Color4F::white());
    ++layerDots_;

    if (painting_ == Painting::WholeLayer) {
        redrawWholeLayer();
        return;
    }
    flushBrushIntoCoverage();
    if (paintCanvasFollowsLayer_ && itemPicture_->displayedOpacity() == layerOpacity_) redrawAroundDot(centre);
    else redrawWholeLayer();
}

void SpaItem::flushBrushIntoCoverage() {
    if (brush_->vertices().empty()) return;
    drawInto(*coverage_, *brush_);
    brush_->clear();
    coverageHasDots_ = true;
}

// Drawing the coverage and then the brush gives the pixels of drawing every dot in order: the
// coverage is exactly those earlier dots drawn onto transparent black.
void SpaItem::redrawWholeLayer() {
    paintCanvas_->beginWithClear(0, 0, 0, 0);
    if (coverageHasDots_) paintCanvas_->drawNode(*coverage_->sprite());
    paintCanvas_->drawNode(*brush_);
    paintCanvas_->drawNode(*itemPicture_);
    paintCanvas_->end();
    paintCanvasFollowsLayer_ = true;
    layerOpacity_ = itemPicture_->displayedOpacity();
}

// Outside the dot's box neither the coverage nor the picture changed, so the paint canvas already
// holds what a full redraw would give there; inside it, coverage and picture are drawn again
// exactly as the full redraw draws them.
void SpaItem::redrawAroundDot(Vec2 centre) {
    const float reach = std::fabs(float(maskSize_)) + kDotBoxMargin;
    engine::Renderer& renderer = engine::Engine::current().renderer();
    paintCanvas_->begin();
    renderer.pushScissor(engine::Rect(centre.x - reach, centre.y - reach, 2 * reach, 2 * reach));
    paintCanvas_->drawNode(*coverage_->sprite());
    paintCanvas_->drawNode(*itemPicture_);
    renderer.popScissor();
    paintCanvas_->end();
}

void SpaItem::setPainting(Painting painting) {
    painting_ = painting;
    // Dots the whole-layer painting kept in the brush join the coverage; the paint canvas already
    // shows them.
    if (painting == Painting::NewDotsOnly && brush_ && coverage_) flushBrushIntoCoverage();
}

void SpaItem::resetMaskSprite() {
    if (!paintCanvas_ || !baseCanvas_) return;
    makeBrush();
    makeItemPicture();
    itemPicture_->setBlendFunc(kUnderCoverage);

    Ref<Sprite> layer = Sprite::createWithTexture(paintCanvas_->texture());
    layer->setFlippedY(true);
    layer->setBlendFunc(kPainting);
    layer->setAnchorPoint({0, 0});
    layer->setPosition(0, 0);
    drawInto(*baseCanvas_, *layer);

    paintCanvas_->beginWithClear(0, 0, 0, 0);
    paintCanvas_->drawNode(*brush_);
    paintCanvas_->drawNode(*itemPicture_);
    paintCanvas_->end();
    if (coverage_ && coverageHasDots_) coverage_->clear(0, 0, 0, 0);
    coverageHasDots_ = false;
    layerDots_ = 0;
    paintCanvasFollowsLayer_ = true;
    layerOpacity_ = itemPicture_->displayedOpacity();
}

// --- Rubbing

void SpaItem::eraseMask(Vec2 screenPoint) {
    if (painted_) {
        painted_ = false;
        resetMaskSprite();
    }
    const Vec2 q = baseCanvas_ ? baseCanvas_->sprite()->convertToNodeSpace(screenPoint)
                               : convertToNodeSpace(screenPoint);
    rubbed_ = true;
    if (!stamp_) return;
    stamp_->setPosition(q.x - maskOffset_.x, q.y + maskOffset_.y);
    if (baseCanvas_) drawInto(*baseCanvas_, *stamp_);
}

// --- Fading

void SpaItem::fadeCanvas(RenderTexture& canvas) {
    canvas.begin();
    canvas.drawNode(*stamp_);
    canvas.drawNode(*itemPicture_);
    canvas.end();
}

void SpaItem::removeMask() {
    if (!paintCanvas_ || !baseCanvas_ || !stamp_) return;
    stamp_->setBlendFunc(kRubbing);
    fadeCanvas(*paintCanvas_);
    fadeCanvas(*baseCanvas_);
    paintCanvasFollowsLayer_ = false;

    const uint8_t opacity = itemPicture_->opacity();
    if (opacity >= kLastMaskableFadeStep) {
        itemPicture_->setOpacity(uint8_t(opacity - kFadeStep));
    } else {
        itemPicture_->setOpacity(0);
        fadeCanvas(*paintCanvas_);
        fadeCanvas(*baseCanvas_);
        rubbed_ = true;
    }
    if (itemPicture_->opacity() != 0) scheduleStep(&SpaItem::removeMask);
}

void SpaItem::removeRemovableMask() {
    if (!baseCanvas_) return;
    Sprite* shown = baseCanvas_->sprite();
    if (shown->opacity() < kLastRemovableFadeStep) {
        baseCanvas_->setVisible(false);
        return;
    }
    shown->setOpacity(uint8_t(shown->opacity() - kFadeStep));
    scheduleStep(&SpaItem::removeRemovableMask);
}

void SpaItem::fadeOutMask() {
    if (paintCanvas_) paintCanvas_->sprite()->runAction(engine::FadeTo::create(kFadeOutDuration, kFadeOutOpacity));
    if (baseCanvas_) baseCanvas_->sprite()->runAction(engine::FadeTo::create(kFadeOutDuration, kFadeOutOpacity));
    rubbed_ = true;
}

void SpaItem::scheduleStep(void (SpaItem::*step)()) {
    runAction(engine::Sequence::create({engine::DelayTime::create(kFadeStepDelay),
                                        engine::CallFunc::create([this, step] { (this->*step)(); })}));
}

} // namespace game
