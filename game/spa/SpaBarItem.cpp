/*
 * Turns the nested lists of a data file into one flat list of bar tools, with load walking the
 * groups and fromData reading each dictionary.
 */
#include "game/spa/SpaBarItem.h"

#include "engine/Engine.h"
#include "engine/files/FileUtils.h"

namespace game {

SpaBarItem SpaBarItem::fromData(const engine::ValueMap& entry) {
    SpaBarItem item;
    item.image = engine::valueString(entry, "Image");
    item.position = engine::valuePoint(entry, "Position");
    item.zOrder = engine::valueInt(entry, "ZOrder");
    item.tag = engine::valueInt(entry, "Tag");
    item.pageNumber = engine::valueInt(entry, "Page Number");
    item.hasShadow = engine::valueBool(entry, "HasShadow");
    item.shadowName = engine::valueString(entry, "Shadow Name");
    item.shadowPosition = engine::valuePoint(entry, "Shadow Position");
    return item;
}

std::vector<SpaBarItem> SpaBarItem::load(const std::string& file) {
    std::vector<SpaBarItem> items;
    // Group borders are lost: groups of 2 and 3 entries give 5 items in file order. An item's page
    // comes from its own "Page Number", not from its group.
    for (const engine::Value& group : engine::Engine::current().files().valueVectorFromFile(file)) {
        for (const engine::Value& entry : group.asVector())
            items.push_back(fromData(entry.asMap()));
    }
    return items;
}

} // namespace game
