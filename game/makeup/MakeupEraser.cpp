/*
 * Turns one dictionary entry into an eraser sprite. createFromData gets the sprite from
 * createEraser and then fills in its attributes, so a picture that fails to load stops the work
 * before anything is set.
 */
#include "game/makeup/MakeupEraser.h"

#include "engine/Engine.h"
#include "engine/render/TextureCache.h"

namespace game {

engine::Ref<MakeupEraser> MakeupEraser::createEraser(const std::string& file) {
    engine::Texture* texture = engine::Engine::current().textureCache().addImage(file);
    if (!texture) return nullptr;
    engine::Ref<MakeupEraser> eraser(new MakeupEraser());
    eraser->setTexture(texture);
    return eraser;
}

engine::Ref<MakeupEraser> MakeupEraser::createFromData(const engine::ValueMap& entry) {
    engine::Ref<MakeupEraser> eraser = createEraser(engine::valueString(entry, "Image Name"));
    if (!eraser) return nullptr;
    const engine::Vec2 home = engine::valuePoint(entry, "Position");
    eraser->setPosition(home);
    // Home is stored apart from the position, because the position changes as the eraser is
    // carried and the way back needs the starting point.
    eraser->setInitialPos(home);
    eraser->setCategoryCode(engine::valueInt(entry, "Category Code"));
    eraser->setPageNum(engine::valueInt(entry, "Page Number"));
    eraser->setHoldPositionOffset(engine::valuePoint(entry, "Hold Position Offset"));
    eraser->setEraserSize(engine::valueInt(entry, "Size"));
    eraser->hasBottle_ = engine::valueBool(entry, "HasBottle");
    eraser->bottleName_ = engine::valueString(entry, "Bottle Name");
    eraser->bottlePosition_ = engine::valuePoint(entry, "Bottle Position");
    // The tag is set here only, so an eraser made by createEraser alone does not carry it.
    eraser->setTag(kTag);
    return eraser;
}

} // namespace game
