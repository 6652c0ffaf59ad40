#pragma once

#include "engine/core/Vec2.h"
#include "engine/files/Value.h"

#include <string>

namespace game {

// One dictionary of the item file, read key by key with the engine's value rules: an absent key
// gives 0, false, empty text or (0, 0); integers from text by their leading digits; any text but
// "0" and "false" is true ("no" too); a point only from text of the form {x,y} (320,480 is (0, 0)).
// Positions are as written: which coordinates they are in is said where they are used.
struct MakeupItemData {
    std::string name;
    int itemCode = 0;
    int categoryCode = 0;
    engine::Vec2 anchorPoint;
    // "Stretch", "Average", "Max" or "Min"; any other text (even "average") scales nothing.
    std::string multiResType;
    engine::Vec2 position;
    int zOrder = 0;
    // The position is used as it stands and the picture is not scaled.
    bool isLocal = false;
    int parentCode = 0;
    std::string patchName;  // kept only
    std::string applierName;
    engine::Vec2 applierPosition;
    // Between the finger and the applier (and the paint point) while the applier is dragged.
    engine::Vec2 applierHoldingOffset;
    float applierHoldingRotation = 0;
    bool applierChangeable = false;
    bool hasBottle = false;
    std::string bottleName;
    engine::Vec2 bottlePosition;
    bool maskable = false;
    bool removable = false;
    bool optional = false;
    std::string maskImageName;  // kept only
    engine::Vec2 maskImageOffset;
    float maskImageRotation = 0;
    std::string maskShape;           // kept only
    engine::ValueVector maskShapes;  // "Maks Shape Array", copied and kept; absent: empty
    int maskSize = 0;
    int subItemsCount = 0;
    std::string subItemsPrefix;
    std::string thumbnailPrefix;
    int pageNumber = 0;
    bool hasShadow = false;
    std::string shadowName;
    engine::Vec2 shadowPosition;
    bool hasParticles = false;
    std::string particlesName;
    engine::Vec2 particlesPosition;

    static MakeupItemData read(const engine::ValueMap& dictionary);
};

} // namespace game
