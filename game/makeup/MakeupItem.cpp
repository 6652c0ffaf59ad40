/*
 * Turns one dictionary of item settings into pictures, tools, sounds and effects, and lets the
 * player change, paint and rub them. The constructor copies the settings into the node's
 * properties; addDefaultItem then creates either a paint layer or a plain sprite, and until it has
 * run the calls that change pictures find neither and leave them alone. Variant changes go through
 * applySubItem, which branches on the kind and then on special item codes. A stroke runs from
 * setUpApplierPrefs through repeated applyMask calls to putBackApplier. Painting and erasing share
 * one brush, and erasing_ records that it must be switched back before painting.
 */
#include "game/makeup/MakeupItem.h"

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Sfx.h"
#include "game/shell/StoreKeys.h"

#include <initializer_list>

namespace game {

using engine::Engine;
using engine::Ref;
using engine::Sprite;
using engine::Vec2;

namespace {

// Tags and z-orders on a bar page and in the item picture.
constexpr int kApplierZ = 2;
constexpr int kBottleZ = 1;
constexpr int kShadowZ = 0;
constexpr int kBottleTagOffset = 100;
// Below zero, so the effect is drawn behind the tools that share its page.
constexpr int kHeldEffectZ = -1;
constexpr int kEffectZ = 11;
// Lets restartEffect find the effect it added last time.
constexpr int kEffectTag = 800;

constexpr float kPutBackSeconds = 0.3f;
constexpr float kPutBackEaseRate = 1;
// A release above this height in the page may be praised.
constexpr float kPraiseAbove = 380;
constexpr int kPraiseVoiceOvers = 6;
constexpr int kApplyVoiceOvers = 10;
constexpr float kCrossFadeSeconds = 0.5f;

// Codes and categories with roles of their own.
constexpr int kFirstVoicedCode = 102;
constexpr int kLensesCode = 104;
constexpr int kTwoStateCode = 108;
constexpr int kMascaraCode = 110;
constexpr int kHairCode = 117;
constexpr int kSprayCode = 127;
constexpr int kEarringsCategory = 118;
constexpr int kSparkleCategory = 119;
constexpr int kMagicCategory = 120;
constexpr int kChimeCategories[] = {121, 123};
// Their variant 1 is bare: it shows no effect.
constexpr int kBareFirstVariant[] = {117, 118, 119, 124, 125, 128, 129};

// The hair item's variant 1: the character's own hair.
constexpr const char* kOwnHairOfFirst = "MakeupScene/Hair/Images/2.png";
constexpr const char* kOwnHairOfOthers = "MakeupScene/Hair/Images/5.png";
constexpr const char* kEarringsEffect = "MakeupScene/earings.plist";
// Points of the earrings picture, one sparkle for each entry.
constexpr Vec2 kEarringsEffectAt[] = {{360, 360}, {80, 360}};
constexpr float kEarringsSparkleY = 110;

// Taking the array by reference keeps its length, so a code added to a list is checked without any
// other change.
template <size_t N> bool isOneOf(int value, const int (&list)[N]) {
    for (int v : list) {
        if (v == value) return true;
    }
    return false;
}

std::string numbered(const std::string& prefix, int n) { return prefix + std::to_string(n) + ".png"; }

void play(const char* file) { Sfx::playsoundeffect(file, false); }

// The sound an item code plays with its effect, or null.
const char* effectSoundOfCode(int code) {
    switch (code) {
    case 124: return "mfx/chime2.mp3";
    case 125: return "mfx/pick.mp3";
    case 128: return "mfx/chime1.mp3";
    case 129: return "mfx/gem.mp3";
    default: return nullptr;
    }
}

// An item without a picture name still gets a node, so its position, tag and later texture changes
// have something to act on.
Ref<Sprite> spriteOf(const std::string& file) { return file.empty() ? Sprite::create() : Sprite::create(file); }

} // namespace

// The settings stay constant in data_, while the properties copied from them can change later, as
// the selected variant does. Variant 1 is selected because the build methods load variantFile(1).
MakeupItem::MakeupItem(engine::ValueMap dictionary) : data_(MakeupItemData::read(dictionary)) {
    setName(data_.name);
    setItemCode(data_.itemCode);
    setCategoryCode(data_.categoryCode);
    setParentCode(data_.parentCode);
    setMaskable(data_.maskable);
    setRemovable(data_.removable);
    setOptional(data_.optional);
    setSubItemsCount(data_.subItemsCount);
    subItemsNamePrefix_ = data_.subItemsPrefix;
    setThumbnailPrefix(data_.thumbnailPrefix);
    setPageNum(data_.pageNumber);
    setSelectedSubItemNum(1);
}

// Gives null when init fails; MakeupItemList leaves such an item out.
Ref<MakeupItem> MakeupItem::create(engine::ValueMap dictionary) {
    Ref<MakeupItem> item(new MakeupItem(std::move(dictionary)));
    if (!item->init()) return nullptr;
    return item;
}

// Maskable is tested first, so an item with both keys set is painted, not rubbed as a whole
// picture.
MakeupItem::Kind MakeupItem::kind() const {
    if (getMaskable()) return Kind::Maskable;
    return getRemovable() ? Kind::Removable : Kind::Plain;
}

std::string MakeupItem::variantFile(int n) const { return numbered(subItemsNamePrefix_, n); }

// Null until addDefaultItem has built the item. MakeupItemList relies on that to tell whether a
// parent item is already in place.
Sprite* MakeupItem::getItemSprite() const { return layer_ ? layer_->picture() : plainPicture_.get(); }

engine::RenderTexture* MakeupItem::getRTexture() const { return layer_ ? layer_->paintCanvas() : nullptr; }

// The mode is kept here as well as passed on, so that it can be set before the layer exists and
// survives the layer being replaced.
void MakeupItem::setPainting(PaintLayer::Painting painting) {
    painting_ = painting;
    if (layer_) layer_->setPainting(painting);
}

// A rule that matches none of the four names leaves the node's scale as it is.
void MakeupItem::multiResObject(engine::Node* node) const {
    const std::string& rule = data_.multiResType;
    if (rule == "Stretch") MultiRes::doMultiResStretch(node);
    else if (rule == "Average") MultiRes::doMultiResAverage(node);
    else if (rule == "Max") MultiRes::doMultiResMax(node);
    else if (rule == "Min") MultiRes::doMultiResMin(node);
}

// --- Building

void MakeupItem::addDefaultItem(engine::Node* parent, engine::Node* page) {
    switch (kind()) {
    case Kind::Maskable: buildCanvases(parent, true); break;
    case Kind::Removable: buildCanvases(parent, false); break;
    case Kind::Plain: buildPlainPicture(parent); break;
    }
    buildTools(page);
}

// The canvases take the item's position as written, in the parent's own points.
void MakeupItem::buildCanvases(engine::Node* parent, bool painted) {
    Ref<Sprite> picture = Sprite::create(variantFile(1));
    if (painted) {
        layer_ = PaintLayer::createPainted(picture, parent, data_.position, data_.zOrder);
    } else {
        layer_ = PaintLayer::createRemovable(picture, parent, data_.position, data_.zOrder);
        // This kind has no painting phase, so its brush is made to rub from the start.
        layer_->startRubbing();
    }
    layer_->setPainting(painting_);
}

void MakeupItem::buildPlainPicture(engine::Node* parent) {
    plainPicture_ = Sprite::create(variantFile(1));
    plainPicture_->setAnchorPoint(data_.anchorPoint);
    // A local position is already in the parent's points and is used unscaled. Any other position
    // is in canvas points, so both the sprite and its coordinates are fitted to the screen.
    if (data_.isLocal) {
        plainPicture_->setPosition(data_.position);
    } else {
        multiResObject(plainPicture_.get());
        plainPicture_->setPosition(MultiRes::getMultiResX(data_.position.x), MultiRes::getMultiResY(data_.position.y));
    }
    if (parent) parent->addChild(plainPicture_.get(), data_.zOrder);
}

// Positions on the page are its own points: the page is scaled as a whole.
void MakeupItem::buildTools(engine::Node* page) {
    if (!page) return;
    Ref<Sprite> applier = spriteOf(data_.applierName);
    applier->setPosition(data_.applierPosition);
    // The tag is how a touch finds its way back: the screen reads it from the tool under the
    // finger and looks for the item with that code.
    page->addChild(applier.get(), kApplierZ, getItemCode());
    setApplier(applier.get());
    if (data_.hasBottle) {
        Ref<Sprite> bottle = spriteOf(data_.bottleName);
        bottle->setPosition(data_.bottlePosition);
        page->addChild(bottle.get(), kBottleZ, getItemCode() + kBottleTagOffset);
        // A plain pointer: the page holds the sprite, so this is valid only while the bottle stays
        // on it.
        bottle_ = bottle.get();
    }
    if (data_.hasShadow) {
        Ref<Sprite> shadow = spriteOf(data_.shadowName);
        shadow->setPosition(data_.shadowPosition);
        page->addChild(shadow.get(), kShadowZ);
        setShadow(shadow.get());
    }
}

// --- Variants

void MakeupItem::applySubItem(int n, bool withSound) {
    // Callers that need the work done for the variant already selected must change the number
    // first, as eraseSelected does. The screen flips the two-state item by asking for 3, which
    // gets past this check while 1 or 2 is selected.
    if (n == getSelectedSubItemNum()) return;
    int shown = n;
    switch (kind()) {
    case Kind::Maskable:
        // The paint of the old variant joins the base; the new variant paints a new layer.
        if (layer_) layer_->commit(Sprite::create(variantFile(n)));
        break;
    case Kind::Removable:
        if (layer_) {
            // Draws onto the existing canvas; resetRemovableItem is the one that builds a fresh
            // layer. The brush is then readied for rubbing again.
            layer_->drawOverBase(Sprite::create(variantFile(n)));
            layer_->startRubbing();
        }
        break;
    case Kind::Plain: {
        // The two-state item shows 1 or 2 whatever was asked, so the asked picture is not loaded.
        if (plainPicture_ && getItemCode() != kTwoStateCode) plainPicture_->setTexture(plainVariantFile(n));
        // Drawn even when no sound is wanted, so the shared random sequence moves on by one for
        // each plain change. Drawing it only with sound would shift the numbers that later callers
        // get.
        const int random = Engine::current().cRandom().nextCRand();
        if (withSound) playApplySounds(n, random);
        if (getItemCode() == kTwoStateCode) toggleTwoState();
        // Has to run before the selected number is updated below, since it loads the old lens by
        // that number.
        if (getItemCode() == kLensesCode) crossFadeFromSelected();
        // Replaces the picture loaded above: stored character 1 gets her own file and the other
        // characters share the second one.
        if (getItemCode() == kHairCode && n == 1 && plainPicture_) {
            const bool first = Engine::current().store().getInt(keys::kCharacter, 1) == 1;
            plainPicture_->setTexture(std::string(first ? kOwnHairOfFirst : kOwnHairOfOthers));
        }
        break;
    }
    }
    // The two-state item has set its own number, so n must not overwrite it. With 1 selected and 3
    // asked for, it flips to 2, and shown becomes 2 for the applier picture below.
    if (getItemCode() == kTwoStateCode && kind() == Kind::Plain) shown = getSelectedSubItemNum();
    else setSelectedSubItemNum(n);
    // The applier picture follows the variant shown: for 2 it is the thumbnail prefix followed by
    // Applier/2.png.
    if (data_.applierChangeable && getApplier()) {
        getApplier()->setTexture(std::string(getThumbnailPrefix()) + "Applier/" + std::to_string(shown) + ".png");
    }
    Engine::current().textureCache().removeUnusedTextures();
}

// Variants above 1 of the mascara come from the style folder the player chose.
std::string MakeupItem::plainVariantFile(int n) const {
    // The first variant has no style folder, so numbering inside the folders starts one lower:
    // variant 3 in style 2 loads 2/2.png after the prefix, while variant 1 loads 1.png directly.
    if (n >= 2 && getItemCode() == kMascaraCode) {
        const int style = Engine::current().store().getInt(keys::kMascara, 1);
        return subItemsNamePrefix_ + std::to_string(style) + "/" + std::to_string(n - 1) + ".png";
    }
    return variantFile(n);
}

// The tests are independent, so one change can play the undo sound, then a chime or a voice-over,
// and then an effect. Categories with a chime do not count towards voice-overs. A random value of
// 37 picks voice-over 37 % 10 + 1 = 8.
void MakeupItem::playApplySounds(int n, int random) {
    if (n == 1 && getOptional()) play("mfx/undo.mp3");
    if (isOneOf(getCategoryCode(), kChimeCategories)) play("mfx/chime1.mp3");
    else if (getItemCode() >= kFirstVoicedCode) countVoiceOver(random % kApplyVoiceOvers + 1);
    if (data_.hasParticles && !(n == 1 && isOneOf(getItemCode(), kBareFirstVariant))) showApplyEffect(n);
}

// The category decides first; the item code matters only in the default case, where it picks the
// sound.
void MakeupItem::showApplyEffect(int n) {
    switch (getCategoryCode()) {
    case kMagicCategory:
        play("mfx/magic.mp3");
        restartEffect();
        return;
    case kSparkleCategory:
        play("mfx/earings.mp3");
        restartEffect();
        return;
    case kEarringsCategory: {
        if (n < 2 || !plainPicture_) return;
        play("mfx/earings.mp3");
        // Earlier sparkles stay: each pair of earrings adds its own.
        for (Vec2 at : kEarringsEffectAt) {
            Ref<engine::ParticleSystem> sparkle = engine::ParticleSystem::create(kEarringsEffect);
            sparkle->setPosition(at);
            plainPicture_->addChild(sparkle.get(), kEffectZ);
        }
        // The item's own effect joins the two fixed sparkles, centred across the picture: at a
        // width of 440 it sits at x 220.
        Ref<engine::ParticleSystem> effect = engine::ParticleSystem::create(data_.particlesName);
        effect->setPosition(plainPicture_->contentSize().width / 2, kEarringsSparkleY);
        plainPicture_->addChild(effect.get(), kEffectZ, kEffectTag);
        return;
    }
    default:
        // A code without a sound of its own still gets its effect.
        if (const char* sound = effectSoundOfCode(getItemCode())) play(sound);
        restartEffect();
    }
}

// Removing the tagged effect first keeps repeated changes from piling up effects on the picture.
void MakeupItem::restartEffect() {
    if (!plainPicture_) return;
    plainPicture_->removeChildByTag(kEffectTag);
    Ref<engine::ParticleSystem> effect = engine::ParticleSystem::create(data_.particlesName);
    effect->setPosition(data_.particlesPosition);
    plainPicture_->addChild(effect.get(), kEffectZ, kEffectTag);
}

// Every application flips between variants 1 and 2, whichever was asked for.
void MakeupItem::toggleTwoState() {
    // Any selected number other than 1 leads back to 1, so the item recovers from an unexpected
    // value. The sounds here play even when applySubItem was called without sound.
    int next = 1;
    if (getSelectedSubItemNum() == 1) {
        play("mfx/gem.mp3");
        next = 2;
    } else {
        play("mfx/undo.mp3");
    }
    if (plainPicture_) plainPicture_->setTexture(variantFile(next));
    setSelectedSubItemNum(next);
}

// The old variant lies over the new one, centred on it, and fades away.
void MakeupItem::crossFadeFromSelected() {
    if (!plainPicture_) return;
    // The sprite underneath already shows the new lens. This temporary copy of the old one hides
    // it at first and removes itself after the half-second fade.
    Ref<Sprite> old = Sprite::create(variantFile(getSelectedSubItemNum()));
    const engine::Size size = plainPicture_->contentSize();
    old->setPosition(size.width / 2, size.height / 2);
    plainPicture_->addChild(old.get());
    old->runAction(engine::Sequence::create({engine::FadeOut::create(kCrossFadeSeconds), engine::RemoveSelf::create()}));
}

// The count is shared by variant changes and applier releases. It starts at 0, so the first chance
// plays and the second is silent, whichever of the two brings it.
void MakeupItem::countVoiceOver(int number) {
    if (voiceOvers_ % 2 == 0) play(("Voice overs/" + std::to_string(number) + ".mp3").c_str());
    ++voiceOvers_;
}

// Leaves the selected number alone, so a caller that wants it to match must set it. Maskable items
// are left untouched.
void MakeupItem::resetRemovableItem(int n) {
    if (kind() == Kind::Plain) {
        if (plainPicture_) plainPicture_->setTexture(variantFile(n));
        return;
    }
    if (kind() != Kind::Removable || !layer_) return;
    // The parent is read before the layer is removed, because the new layer has to go into the
    // same node. The picture is held by a reference so that it outlives the old layer.
    engine::Node* parent = layer_->baseCanvas()->parent();
    Ref<Sprite> picture(layer_->picture());
    picture->setTexture(variantFile(n));
    layer_->removeFromParent();
    layer_ = PaintLayer::createRemovable(picture, parent, data_.position, data_.zOrder);
    layer_->startRubbing();
    // The new layer has not been told the painting mode, so the remembered one is passed on again.
    layer_->setPainting(painting_);
}

// --- Painting and rubbing

void MakeupItem::applyMask(Vec2 p) {
    // Without a paint canvas there is nothing to paint on. Past this line layer_ is known to
    // exist.
    if (!getRTexture()) return;
    // The brush was last set to rub, so it is switched back once, on the first dot after erasing.
    if (erasing_) {
        erasing_ = false;
        layer_->startPainting();
    }
    const Vec2 hold = data_.applierHoldingOffset;
    const Vec2 mask = data_.maskImageOffset;
    const Vec2 q = layer_->canvasPoint(p);
    // The dot lands away from the finger by both offsets, left in x and up in y for positive
    // values. With q (200, 100), hold (10, 20) and mask (5, 30) the centre is (185, 150). The
    // screen's paintGesture applies the same offsets in reverse, so the two must change together.
    const Vec2 centre{q.x - mask.x - hold.x, q.y + mask.y + hold.y};
    Sprite* applier = getApplier();
    if (applier && applier->parent()) {
        // The applier is shifted by the holding offset only, and is placed in its page's points
        // rather than the canvas's.
        applier->setPosition(applier->parent()->convertToNodeSpace({p.x - hold.x, p.y + hold.y}));
    }
    layer_->paint(centre, float(data_.maskSize));
    if (data_.hasParticles && heldEffect_ && applier) {
        // The effect shares the applier's parent, so the applier's position can be used directly.
        // Adding the mask offset puts the source where the dot is painted, not at the applier's
        // centre.
        heldEffect_->setSourcePosition({applier->position().x - mask.x, applier->position().y + mask.y});
    }
}

void MakeupItem::eraseSelected() {
    if (kind() == Kind::Maskable) {
        const int selected = getSelectedSubItemNum();
        // Clearing the number gets past the check for an unchanged variant. With 3 selected,
        // applySubItem(3) then commits the paint and selects 3 again.
        setSelectedSubItemNum(0);
        applySubItem(selected, true);
    }
    // Makes the next applyMask switch the brush back to painting.
    erasing_ = true;
    if (layer_) layer_->startRubbing();
}

// Once the brush rubs, each further dot skips the preparation, so the layer is committed at the
// first dot and not on every move.
void MakeupItem::eraseMakeup(Vec2 p, int size) {
    // Rubbing always rubs: a brush still painting is made ready the way picking an eraser does.
    if (layer_ && !layer_->brushRubs()) eraseSelected();
    erasing_ = true;
    if (!layer_) return;
    layer_->rub(layer_->canvasPoint(p), float(size));
}

// --- The applier

void MakeupItem::setUpApplierPrefs() {
    Sprite* applier = getApplier();
    if (!applier) return;
    applier->setRotation(data_.applierHoldingRotation);
    if (data_.hasShadow && getShadow()) getShadow()->setVisible(false);
    if (!data_.hasParticles || !applier->parent()) return;
    // Drops an effect left from an earlier hold, so only one follows the applier.
    if (heldEffect_) heldEffect_->removeFromParent();
    heldEffect_ = engine::ParticleSystem::create(data_.particlesName);
    // A sibling of the applier, not its child: applyMask moves the effect's source in page points.
    applier->parent()->addChild(heldEffect_.get(), kHeldEffectZ);
    // This sound loops until putBackApplier stops it, so the two calls have to be paired.
    Sfx::playsoundeffect(getItemCode() == kSprayCode ? "mfx/spray.mp3" : "mfx/shimmer.mp3", true);
}

void MakeupItem::endStroke() {
    if (layer_) layer_->endStroke();
}

void MakeupItem::putBackApplier() {
    endStroke();
    Sprite* applier = getApplier();
    if (!applier) return;
    Ref<engine::ActionInterval> home = engine::EaseOut::create(
        engine::MoveTo::create(kPutBackSeconds, data_.applierPosition), kPutBackEaseRate);
    // The height is read before the flight moves the applier. Exactly 380 does not count. A random
    // value of 14 gives voice-over 14 % 6 + 1 = 3.
    if (applier->position().y > kPraiseAbove) {
        countVoiceOver(int(Engine::current().random().next() % kPraiseVoiceOvers) + 1);
    }
    // The callback holds a reference, so the item stays alive until the flight is over or dropped.
    Ref<MakeupItem> self(this);
    applier->runAction(engine::RotateTo::create(kPutBackSeconds, 0));
    // Runs alongside the rotation. The shadow returns only on landing; if the applier is grabbed
    // in flight and its actions are stopped, the call is skipped and the shadow stays hidden.
    applier->runAction(engine::Sequence::create({home, engine::CallFunc::create([self] { self->enableShadow(); })}));
    // Undoes the raised order the screen gave the applier when it was picked.
    applier->setLocalZOrder(kApplierZ);
    // The looping sound was started together with this effect, so both end here. Clearing the
    // pointer keeps applyMask from steering an effect that has left the page.
    if (heldEffect_) {
        heldEffect_->removeFromParent();
        heldEffect_ = nullptr;
        Sfx::stopAllSounds();
    }
}

void MakeupItem::enableShadow() {
    if (data_.hasShadow && getShadow()) getShadow()->setVisible(true);
}

} // namespace game
