/*
 * Turns one dictionary of item settings into a plain record by looking up a fixed key for each
 * field. Nothing is checked or reported, so a missing or misspelled key shows up only as an empty
 * value in the result.
 */
#include "game/items/MakeupItemData.h"

namespace game {

using engine::valueBool;
using engine::valueDouble;
using engine::valueInt;
using engine::valuePoint;
using engine::valueString;

MakeupItemData MakeupItemData::read(const engine::ValueMap& d) {
    MakeupItemData data;
    data.name = valueString(d, "Name");
    data.itemCode = valueInt(d, "Item Code");
    data.categoryCode = valueInt(d, "Category Code");
    data.anchorPoint = valuePoint(d, "Anchor Point");
    data.multiResType = valueString(d, "MultiResType");
    data.position = valuePoint(d, "Position");
    data.zOrder = valueInt(d, "ZOrder");
    data.isLocal = valueBool(d, "isLocal");
    // An item without this key gets 0, the code that MakeupNode describes as hosted by the screen
    // itself.
    data.parentCode = valueInt(d, "Parent Code");
    data.patchName = valueString(d, "Patch Name");
    data.applierName = valueString(d, "Applier Name");
    data.applierPosition = valuePoint(d, "Applier Position");
    data.applierHoldingOffset = valuePoint(d, "Applier Holding Position Offset");
    // Angles are read as doubles and narrowed to float, the type the record keeps.
    data.applierHoldingRotation = float(valueDouble(d, "Applier Holding Rotation"));
    // Keys must match the dictionary's spelling letter for letter, here "Changable"; correcting it
    // on this side alone would turn the flag false for every item.
    data.applierChangeable = valueBool(d, "Is Applier Changable");
    data.hasBottle = valueBool(d, "HasBottle");
    // Name and position are read whatever HasBottle says, so code using them has to test the flag
    // itself. The shadow and particle fields work the same way.
    data.bottleName = valueString(d, "Bottle Name");
    data.bottlePosition = valuePoint(d, "Bottle Position");
    data.maskable = valueBool(d, "Maskable");
    data.removable = valueBool(d, "Removable");
    data.optional = valueBool(d, "Optional");
    data.maskImageName = valueString(d, "Mask Image Name");
    data.maskImageOffset = valuePoint(d, "Mask Image Position Offset");
    data.maskImageRotation = float(valueDouble(d, "Mask Image Rotation"));
    data.maskShape = valueString(d, "Mask Shape");
    data.maskShapes = engine::valueVector(d, "Maks Shape Array");
    data.maskSize = valueInt(d, "Mask Size");
    data.subItemsCount = valueInt(d, "Subitems Count");
    data.subItemsPrefix = valueString(d, "Subitems Name Prefix");
    data.thumbnailPrefix = valueString(d, "Thumbnails Name Prefix");
    data.pageNumber = valueInt(d, "Page Number");
    data.hasShadow = valueBool(d, "HasShadow");
    data.shadowName = valueString(d, "Shadow Name");
    data.shadowPosition = valuePoint(d, "Shadow Position");
    data.hasParticles = valueBool(d, "Has Paritcles");
    data.particlesName = valueString(d, "Particles Name");
    data.particlesPosition = valuePoint(d, "Particles Position");
    return data;
}

} // namespace game
