#pragma once

#include "engine/core/Vec2.h"
#include "engine/files/Value.h"

#include <string>
#include <vector>

namespace game {

// One tool of the spa's bottom bar, as "SpaBarItems.plist" describes it: its picture and place on
// its bar page, its tag (what it does, see SpaTool) and its shadow. A missing key reads as its
// default (empty text, 0, false, the point (0, 0)).
struct SpaBarItem {
    std::string image;
    engine::Vec2 position; // in the bar page's own points
    int zOrder = 0;
    int tag = 0;
    int pageNumber = 0;
    bool hasShadow = false;
    std::string shadowName;
    engine::Vec2 shadowPosition;

    static SpaBarItem fromData(const engine::ValueMap& entry);
    // Every dictionary of the file's inner lists, in order; the outer list only groups them. An
    // unreadable file gives none.
    static std::vector<SpaBarItem> load(const std::string& file);
};

} // namespace game
