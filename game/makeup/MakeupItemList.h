#pragma once

#include "engine/core/Ref.h"
#include "engine/files/Value.h"
#include "game/makeup/MakeupItem.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Sprite;
}

namespace game {

// The makeup screen's items, in the order of the item file, each held by one reference, with the
// two building steps the screen runs and the lookups by code and category.
class MakeupItemList {
public:
    static constexpr const char* kItemFile = "MakeupData.plist";

    // Reads the item file: one item for every dictionary, in file order. A file that cannot be read
    // gives no items (the file utilities log it); an element that is not a dictionary is skipped
    // with a warning. The first item becomes the current one.
    void initMakeupItems(const std::string& file = kItemFile);
    // The same from the file's elements already read; `file` names them in the warnings.
    void initMakeupItems(const engine::ValueVector& entries, const std::string& file);
    // Builds every item's pictures, in list order: in the item picture of its parent item (the
    // first item carrying the parent code), or in `layer` when the parent code is 0; its tools on
    // page "Page Number" of `pages` (1 is the first). A parent code naming no item listed before
    // this one puts the item on `layer`, a page number outside the pages builds no tools; both
    // with a warning.
    void addDefaultItems(engine::Node* layer, const std::vector<engine::Node*>& pages);

    const std::vector<engine::Ref<MakeupItem>>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    MakeupItem* currentItem() const { return current_; }
    void setCurrentItem(MakeupItem* item) { current_ = item; }

    // A new list of the items of a category, in list order.
    std::vector<engine::Ref<MakeupItem>> getItemNodesByCategory(int category) const;
    // The first item with that code, or null; getItem gives its item picture.
    MakeupItem* getItemNode(int code) const;
    engine::Sprite* getItem(int code) const;

private:
    std::vector<engine::Ref<MakeupItem>> items_;
    MakeupItem* current_ = nullptr;
};

} // namespace game
