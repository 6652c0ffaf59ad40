#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/files/Value.h"
#include "engine/scene/Sprite.h"
#include "game/items/PaintLayer.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {
class DrawNode;
class Node;
class RenderTexture;
}

namespace game {

// A picture on the mermaid's face that the spa tools act on. Three kinds, by the data entry's flags:
//
// - maskable: painted on. The picture never shows by itself; a paint canvas shows it under the dots
//   of the layer being painted, and a base canvas below keeps the layers committed so far. Rubbing
//   with the soft stamp fades the base canvas; leaving the page fades both in steps.
// - removable: the whole picture, drawn once into a base canvas, rubbed away by the stamp.
// - plain: an ordinary sprite showing the picture.
//
// A maskable or removable item is itself an empty sprite; its canvases are children of the parent
// given to the builder (the face), at the item's z-order.
//
// The canvases are a PaintLayer: it paints each move's new dot only, with the same pixels as the
// whole-layer redraw (Painting::WholeLayer, kept to check against and to measure by).
class SpaItem : public engine::Sprite {
public:
    using Painting = PaintLayer::Painting;

    // A plain item showing `file`. A missing picture gives an empty item.
    static engine::Ref<SpaItem> createSpaItem(const char* file);
    // An item with no picture, for maskable and removable items.
    static engine::Ref<SpaItem> create();
    // One entry of the spa data file, built as the spa screen builds it: a maskable or removable
    // item (create(), then the matching builder with `parent`) or a plain one (createSpaItem of
    // "Image"), placed at "Position" and added to `parent` with "ZOrder" and "Tag", every attribute
    // read from the entry (a missing key reads as its default). A null parent builds nothing.
    static engine::Ref<SpaItem> createFromData(const engine::ValueMap& entry, engine::Node* parent);
    // Sets the attributes (name, item code, image, page, flags, mask size and offset) from an entry.
    void setAttributes(const engine::ValueMap& entry);

    const char* typeName() const override { return "SpaItem"; }

    // --- Attributes, set before a builder runs: the builders read the image name, painting and
    // rubbing the mask size and offset. The name is also the node's name.
    void setName(const std::string& name);
    void setItemCode(int code) { itemCode_ = code; }
    void setImgName(const std::string& file) { imgName_ = file; }
    void setPageNum(int page) { pageNum_ = page; }
    void setMaskable(bool on) { maskable_ = on; }
    void setRemovable(bool on) { removable_ = on; }
    // Radius of a painted dot, in the canvas's points.
    void setMaskSize(int radius) { maskSize_ = radius; }
    // Shift of the dot or stamp from the finger: x is subtracted, y added.
    void setMaskPositionOffset(engine::Vec2 offset) { maskOffset_ = offset; }
    const std::string& getName() const { return name(); }
    int getItemCode() const { return itemCode_; }
    std::string getImgName() const { return imgName_; }
    int getPageNum() const { return pageNum_; }
    bool getMaskable() const { return maskable_; }
    bool getRemovable() const { return removable_; }

    // --- Builders. `position` is in the parent's own coordinates; the canvases join the parent
    // at `zOrder` (the paint canvas after the base canvas, so above it). `tag` is kept only.
    void makeMaskableItem(engine::Node* parent, engine::Vec2 position, int zOrder, int tag);
    void makeRemovableItem(engine::Node* parent, engine::Vec2 position, int zOrder, int tag);
    // Makes the rubbing stamp; the builders call it last.
    void eraseSelected();

    // --- Painting and rubbing; points are screen points.
    // Paints one dot of the current layer (maskable items; others ignore it), joined to the
    // stroke's last dot. After rubbing or a fade it first commits and starts a new layer.
    void applyMask(engine::Vec2 screenPoint);
    // The finger was lifted: the next dot starts a new stroke.
    void endStroke();
    // Rubs one stamp into the base canvas. After painting it first commits the layer, so the stamp
    // reaches it. An item without a base canvas (plain) only moves the stamp.
    void eraseMask(engine::Vec2 screenPoint);
    // Commits the painted layer into the base canvas and starts a new, empty layer with a fresh,
    // fully opaque picture (maskable items).
    void resetMaskSprite();

    // --- Fading, run as steps 0.01 s apart on this item (so it must be in the running scene).
    // Maskable: fades the paint with the picture's opacity, 30 lower a step; the last step empties
    // both canvases and leaves the rubbed flag set.
    void removeMask();
    // Removable: 30 lower on the first step, hidden on the next; it stays hidden.
    void removeRemovableMask();
    // Fades the canvases' sprites to opacity 180 over 3 s.
    void fadeOutMask();

    // --- State, for the spa screen and for tests.
    engine::RenderTexture* baseCanvas() const { return layer_ ? layer_->baseCanvas() : nullptr; }
    engine::RenderTexture* paintCanvas() const { return layer_ ? layer_->paintCanvas() : nullptr; }
    engine::Sprite* itemPicture() const { return layer_ ? layer_->picture() : nullptr; }
    // The dots not yet drawn into the layer's coverage (all of them for WholeLayer painting).
    engine::DrawNode* brush() const { return layer_ ? layer_->brush() : nullptr; }
    // Dots painted into the current layer.
    size_t layerDotCount() const { return layer_ ? layer_->layerDotCount() : 0; }
    engine::Sprite* rubbingStamp() const { return stamp_.get(); }
    bool isPainted() const { return painted_; }
    bool isRubbed() const { return rubbed_; }
    int maskZOrder() const { return maskZOrder_; }
    int maskTag() const { return maskTag_; }
    engine::Vec2 maskPosition() const { return maskPosition_; }

    Painting painting() const { return painting_; }
    // Best chosen before painting starts; a switch mid-layer keeps the layer's pixels.
    void setPainting(Painting painting);

protected:
    SpaItem();
    ~SpaItem() override;

private:
    engine::Ref<engine::Sprite> makeItemPicture() const;
    // Replaces the canvases (dropping earlier ones from their parent).
    void setLayer(std::unique_ptr<PaintLayer> layer);
    void scheduleStep(void (SpaItem::*step)());

    int itemCode_ = 0;
    std::string imgName_;
    int pageNum_ = 0;
    bool maskable_ = false;
    bool removable_ = false;
    int maskSize_ = 0;
    engine::Vec2 maskOffset_;

    int maskZOrder_ = 0;
    int maskTag_ = 0;
    engine::Vec2 maskPosition_;

    std::unique_ptr<PaintLayer> layer_;
    engine::Ref<engine::Sprite> stamp_;
    bool painted_ = false;
    bool rubbed_ = false;
    Painting painting_ = Painting::NewDotsOnly;
};

} // namespace game
