/*
 * Loads the makeup items from a file and places them on the screen, keeping file order throughout
 * because an item can sit inside the picture of an earlier one. Reading comes first and fills the
 * list; addDefaultItems then walks it once, choosing a parent node and a bar page for each item.
 * The lookups scan the same list.
 */
#include "game/makeup/MakeupItemList.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Sprite.h"

namespace game {

using engine::Ref;

void MakeupItemList::initMakeupItems(const std::string& file) {
    initMakeupItems(engine::Engine::current().files().valueVectorFromFile(file), file);
}

void MakeupItemList::initMakeupItems(const engine::ValueVector& entries, const std::string& file) {
    // Reading again replaces the old items. The current item is reset below, so it does not point
    // at one that was released.
    items_.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].type() != engine::Value::Type::Map) {
            // Elements are counted from 0 here, so the third one is reported as element 2.
            engine::logWarning(file + ": element " + std::to_string(i) + " is not a dictionary; skipped");
            continue;
        }
        if (Ref<MakeupItem> item = MakeupItem::create(entries[i].asMap())) items_.push_back(item);
    }
    current_ = items_.empty() ? nullptr : items_.front().get();
}

void MakeupItemList::addDefaultItems(engine::Node* layer, const std::vector<engine::Node*>& pages) {
    for (size_t i = 0; i < items_.size(); ++i) {
        MakeupItem& item = *items_[i];
        engine::Node* parent = layer;
        if (const int code = item.getParentCode()) {
            MakeupItem* host = getItemNode(code);
            // An item has no picture until it is built, and building goes in list order, so a
            // missing picture means the parent comes later in the list.
            const bool listedBefore = host && host->getItemSprite() && host != &item;
            if (listedBefore) {
                parent = host->getItemSprite();
            } else {
                engine::logWarning("makeup item " + std::to_string(item.getItemCode()) + ": parent " +
                                   std::to_string(code) + " is no item listed before it; placed on the screen");
            }
        }
        engine::Node* page = nullptr;
        const int pageNum = item.getPageNum();
        // Testing for 1 first keeps zero and negative numbers away from the unsigned conversion.
        // With 8 pages, page 3 is pages[2] and page 9 gets no tools.
        if (pageNum >= 1 && size_t(pageNum) <= pages.size()) {
            page = pages[size_t(pageNum - 1)];
        } else {
            engine::logWarning("makeup item " + std::to_string(item.getItemCode()) + ": no bar page " +
                               std::to_string(pageNum) + "; its tools are not built");
        }
        item.addDefaultItem(parent, page);
    }
}

std::vector<Ref<MakeupItem>> MakeupItemList::getItemNodesByCategory(int category) const {
    // The copies hold their own references, so the result stays usable if the list is read again.
    std::vector<Ref<MakeupItem>> found;
    for (const Ref<MakeupItem>& item : items_) {
        if (item->getCategoryCode() == category) found.push_back(item);
    }
    return found;
}

// When two items share a code, the earlier one hides the later.
MakeupItem* MakeupItemList::getItemNode(int code) const {
    for (const Ref<MakeupItem>& item : items_) {
        if (item->getItemCode() == code) return item.get();
    }
    return nullptr;
}

engine::Sprite* MakeupItemList::getItem(int code) const {
    MakeupItem* item = getItemNode(code);
    // Null means either an unknown code or an item not built yet.
    return item ? item->getItemSprite() : nullptr;
}

} // namespace game
