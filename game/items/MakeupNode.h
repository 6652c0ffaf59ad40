#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Sprite;
}

namespace game {

// The record every makeup and dress-up item shares: what the item is (code, category, parent),
// where its tool sits (bar page, applier, shadow), which variants it offers and how it is applied.
// The record draws nothing itself; the pictures it names are separate sprites. The applier and the
// shadow belong to their bar page; the record only points at them.
//
// Item codes of makeup items lie between 101 and 199: the applier carries the code as its tag, the
// bottle the code plus 100. A parent code of 0 means the screen itself hosts the item's picture.
class MakeupNode : public engine::Node {
public:
    static engine::Ref<MakeupNode> create();
    const char* typeName() const override { return "MakeupNode"; }

    // Succeeds; items that need more set-up do it in their own builders.
    virtual bool init() { return true; }

    // The display name is also the node's name.
    virtual void setName(std::string name);
    virtual void setItemCode(int code) { itemCode_ = code; }
    virtual void setCategoryCode(int code) { categoryCode_ = code; }
    virtual void setParentCode(int code) { parentCode_ = code; }
    virtual void setSubItemsCount(int count) { subItemsCount_ = count; }
    virtual void setPageNum(int page) { pageNum_ = page; }
    virtual void setThumbnailPrefix(std::string prefix) { thumbnailPrefix_ = std::move(prefix); }
    virtual void setMaskable(bool on) { maskable_ = on; }
    virtual void setRemovable(bool on) { removable_ = on; }
    virtual void setOptional(bool on) { optional_ = on; }
    virtual void setIsRemover(bool on) { isRemover_ = on; }
    virtual void setSelectedSubItemNum(int n) { selectedSubItemNum_ = n; }

    virtual const char* getName() const { return name().c_str(); }
    virtual int getItemCode() const { return itemCode_; }
    virtual int getCategoryCode() const { return categoryCode_; }
    virtual int getParentCode() const { return parentCode_; }
    virtual int getSubItemsCount() const { return subItemsCount_; }
    virtual int getPageNum() const { return pageNum_; }
    virtual engine::Sprite* getApplier() const { return applier_; }
    virtual const char* getThumbnailPrefix() const { return thumbnailPrefix_.c_str(); }
    virtual bool getMaskable() const { return maskable_; }
    virtual bool getRemovable() const { return removable_; }
    // Variant 1 is the empty choice.
    virtual bool getOptional() const { return optional_; }
    // Nothing sets or reads it; it starts false.
    virtual bool getIsRemover() const { return isRemover_; }
    // The variant applied now; 0 for none.
    virtual int getSelectedSubItemNum() const { return selectedSubItemNum_; }

    // Switches to variant n; the record itself has no pictures, so here it does nothing.
    virtual void applySubItem(int n, bool withSound);

    engine::Sprite* getShadow() const { return shadow_; }

protected:
    MakeupNode() = default;

    void setApplier(engine::Sprite* applier) { applier_ = applier; }
    void setShadow(engine::Sprite* shadow) { shadow_ = shadow; }

    // The variant pictures are this prefix and the variant's number, ".png" added; no accessor,
    // the item that draws them reads it.
    std::string subItemsNamePrefix_;

private:
    int itemCode_ = 0;
    int categoryCode_ = 0;
    int parentCode_ = 0;
    int pageNum_ = 0;
    engine::Sprite* applier_ = nullptr;
    int subItemsCount_ = 0;
    std::string thumbnailPrefix_;
    bool maskable_ = false;
    bool removable_ = false;
    bool optional_ = false;
    bool isRemover_ = false;
    int selectedSubItemNum_ = 0;
    engine::Sprite* shadow_ = nullptr;
};

} // namespace game
