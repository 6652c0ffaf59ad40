#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/files/Value.h"
#include "game/items/MakeupItemData.h"
#include "game/items/MakeupNode.h"
#include "game/items/PaintLayer.h"

#include <memory>
#include <string>

namespace engine {
class DrawNode;
class ParticleSystem;
class RenderTexture;
class Sprite;
}

namespace game {

// One thing the player changes on the mermaid in the makeup and dress-up screens, described by one
// dictionary of the item file. Three kinds, by its "Maskable" and "Removable" keys:
//
// - maskable: painted on with the applier. The variant picture shows only under the dots of a
//   paint layer; a new variant commits what was painted and starts a new layer above it.
// - removable: the whole variant picture, drawn into a canvas, rubbed away dot by dot.
// - plain: the variant picture as an ordinary sprite; a new variant swaps the picture.
//
// addDefaultItem builds the pictures once: the item picture (or the canvases) in its parent, and
// the applier (tag = item code), bottle (tag = code + 100) and shadow on its bar page. Painting and
// rubbing cost one dot a move however long the stroke (see PaintLayer). After every change of
// variant the texture cache lets go of every picture nothing shows any more.
class MakeupItem : public MakeupNode {
public:
    enum class Kind { Maskable, Removable, Plain };

    // Reads every key of the dictionary (its own copy). The item starts with variant 1 selected.
    static engine::Ref<MakeupItem> create(engine::ValueMap dictionary);
    const char* typeName() const override { return "MakeupItem"; }

    const MakeupItemData& data() const { return data_; }
    Kind kind() const;

    // Builds the item picture or canvases in `parent` and the applier, bottle and shadow on `page`
    // (either may be null: then that part is not built). Called once, in item-list order.
    void addDefaultItem(engine::Node* parent, engine::Node* page);
    // Applies the item's scaling rule ("MultiResType") to a node.
    void multiResObject(engine::Node* node) const;

    // Switches to variant n (nothing when it is the variant shown), with the sounds and effects of
    // the item's code and category when `withSound` says so.
    void applySubItem(int n, bool withSound) override;
    // Paints one dot under a screen point, joined to the stroke's last dot, and moves the applier
    // there (maskable items).
    void applyMask(engine::Vec2 screenPoint);
    // The finger was lifted: the next dot, painted or rubbed, starts a new stroke.
    void endStroke();
    // Readies the item for an eraser: a maskable item commits its layer first, so the eraser
    // reaches all of its paint; every kind gets a rubbing brush.
    void eraseSelected();
    // Rubs one dot of radius `size` under a screen point out of the base canvas.
    void eraseMakeup(engine::Vec2 screenPoint, int size);
    // The applier is taken: held rotation, shadow hidden, the held effect and its looping sound.
    void setUpApplierPrefs();
    // The stroke ends and the applier flies home (0.3 s); a release high above the bar may play a
    // voice-over.
    void putBackApplier();
    void enableShadow();
    // A removable item shows the whole picture of variant n again, nothing rubbed away.
    void resetRemovableItem(int n);

    // The item picture: in the scene for a plain item, drawn into the canvases otherwise.
    engine::Sprite* getItemSprite() const;
    // The paint canvas (maskable items).
    engine::RenderTexture* getRTexture() const;

    // --- State, for the screens and tests.
    engine::RenderTexture* baseCanvas() const { return layer_ ? layer_->baseCanvas() : nullptr; }
    engine::DrawNode* brush() const { return layer_ ? layer_->brush() : nullptr; }
    bool isErasing() const { return erasing_; }
    int voiceOverCount() const { return voiceOvers_; }
    engine::ParticleSystem* heldEffect() const { return heldEffect_.get(); }
    engine::Sprite* getBottle() const { return bottle_; }
    // The picture file of variant n.
    std::string variantFile(int n) const;
    void setPainting(PaintLayer::Painting painting);

protected:
    explicit MakeupItem(engine::ValueMap dictionary);

private:
    void buildCanvases(engine::Node* parent, bool painted);
    void buildPlainPicture(engine::Node* parent);
    void buildTools(engine::Node* page);
    std::string plainVariantFile(int n) const;
    void playApplySounds(int n, int random);
    void showApplyEffect(int n);
    void restartEffect();
    void toggleTwoState();
    void crossFadeFromSelected();
    // Counts a chance of a voice-over; every other one plays the numbered file.
    void countVoiceOver(int number);

    const MakeupItemData data_;
    std::unique_ptr<PaintLayer> layer_;
    engine::Ref<engine::Sprite> plainPicture_;
    engine::Sprite* bottle_ = nullptr;
    bool erasing_ = false;
    int voiceOvers_ = 0;
    engine::Ref<engine::ParticleSystem> heldEffect_;
    PaintLayer::Painting painting_ = PaintLayer::Painting::NewDotsOnly;
};

} // namespace game
