/*
 * Makes a spa item that is either a plain picture or a canvas changed by strokes. createFromData
 * builds the kind its entry asks for; strokes then reach the PaintLayer through applyMask and
 * eraseMask. The flags painted_ and rubbed_ remember what was done last, so that switching between
 * painting and rubbing starts from a fresh picture. removeMask and removeRemovableMask fade in
 * small steps by scheduling themselves again.
 */
#include "game/spa/SpaItem.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/RenderTexture.h"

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

// The stamp adds no colour and multiplies what is there by 1 minus its alpha. At opacity 190, a
// solid part of the stamp leaves about 25% (65/255) after one pass and about 6.5% after two.
constexpr BlendFunc kRubbing{engine::blend::ZERO, engine::blend::ONE_MINUS_SRC_ALPHA};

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
    // Must come before the make calls, since makeItemPicture needs the image name. Without a
    // parent, a maskable or removable item is returned with no layer, and a make call has to
    // follow. If both flags are set, maskable wins.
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

Ref<Sprite> SpaItem::makeItemPicture() const { return Sprite::create(imgName_); }

void SpaItem::setLayer(std::unique_ptr<PaintLayer> layer) {
    if (layer_) layer_->removeFromParent();
    layer_ = std::move(layer);
    // The painting mode may be chosen before there is a layer, so painting_ keeps it for each new
    // one.
    if (layer_) layer_->setPainting(painting_);
}

void SpaItem::makeMaskableItem(engine::Node* parent, Vec2 position, int zOrder, int tag) {
    maskZOrder_ = zOrder;
    maskTag_ = tag;
    maskPosition_ = position;
    setLayer(PaintLayer::createPainted(makeItemPicture(), parent, position, zOrder));
    painted_ = false;
    eraseSelected();
}

void SpaItem::makeRemovableItem(engine::Node* parent, Vec2 position, int zOrder, int tag) {
    maskZOrder_ = zOrder;
    maskTag_ = tag;
    maskPosition_ = position;
    setLayer(PaintLayer::createRemovable(makeItemPicture(), parent, position, zOrder));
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
    if (!paintCanvas()) return;
    // Clearing the flag first makes the fresh picture come once per change from rubbing to
    // painting, not at every point of the stroke.
    if (rubbed_) {
        rubbed_ = false;
        resetMaskSprite();
    }
    painted_ = true;

    const Vec2 q = layer_->canvasPoint(screenPoint);
    // An offset of (10, 5) moves canvas point (100, 100) to (90, 105): x is subtracted, y added.
    // eraseMask uses the same signs, so both meet at the same spot.
    layer_->paint({q.x - maskOffset_.x, q.y + maskOffset_.y}, float(maskSize_));
}

void SpaItem::endStroke() {
    if (layer_) layer_->endStroke();
}

void SpaItem::setPainting(Painting painting) {
    painting_ = painting;
    if (layer_) layer_->setPainting(painting);
}

void SpaItem::resetMaskSprite() {
    if (paintCanvas()) layer_->commit(makeItemPicture());
}

// --- Rubbing

void SpaItem::eraseMask(Vec2 screenPoint) {
    if (painted_) {
        painted_ = false;
        resetMaskSprite();
    }
    const Vec2 q = layer_ ? layer_->canvasPoint(screenPoint) : convertToNodeSpace(screenPoint);
    rubbed_ = true;
    if (!stamp_) return;
    stamp_->setPosition(q.x - maskOffset_.x, q.y + maskOffset_.y);
    if (layer_) layer_->rubWithStamp(*stamp_);
}

// --- Fading

void SpaItem::removeMask() {
    if (!paintCanvas() || !stamp_) return;
    stamp_->setBlendFunc(kRubbing);
    layer_->fadeStep(*stamp_);

    Sprite* picture = layer_->picture();
    const uint8_t opacity = picture->opacity();
    // From 255 the opacity goes 225, 195, 165 and so on to 15, then 0, in nine calls. The limit of
    // 31 leaves at least 1 after taking 30, so the unsigned value cannot wrap.
    if (opacity >= kLastMaskableFadeStep) {
        picture->setOpacity(uint8_t(opacity - kFadeStep));
    } else {
        picture->setOpacity(0);
        layer_->fadeStep(*stamp_);
        rubbed_ = true;
    }
    if (picture->opacity() != 0) scheduleStep(&SpaItem::removeMask);
}

void SpaItem::removeRemovableMask() {
    if (!baseCanvas()) return;
    Sprite* shown = baseCanvas()->sprite();
    // From 255 the first call sets 225 and schedules a second, which finds 225 below 231 and hides
    // the canvas.
    if (shown->opacity() < kLastRemovableFadeStep) {
        baseCanvas()->setVisible(false);
        return;
    }
    shown->setOpacity(uint8_t(shown->opacity() - kFadeStep));
    scheduleStep(&SpaItem::removeRemovableMask);
}

void SpaItem::fadeOutMask() {
    for (RenderTexture* canvas : {paintCanvas(), baseCanvas()}) {
        if (canvas) canvas->sprite()->runAction(engine::FadeTo::create(kFadeOutDuration, kFadeOutOpacity));
    }
    // Set at once, not after the 3 s. The fade ends at 180, not 0, yet the next applyMask on a
    // paint canvas starts from a fresh picture.
    rubbed_ = true;
}

// Takes the step as a member pointer so that both fades share it. Each call schedules one more
// step, and the chain ends when a step does not come back here.
void SpaItem::scheduleStep(void (SpaItem::*step)()) {
    runAction(engine::Sequence::create({engine::DelayTime::create(kFadeStepDelay),
                                        engine::CallFunc::create([this, step] { (this->*step)(); })}));
}

} // namespace game
