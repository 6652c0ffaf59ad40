#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/files/Value.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace game {

// A tool on a bar page that rubs makeup off every item of one category. Points are in the
// coordinates of its bar page. It carries tag 10, which tells the touch handling it is an eraser.
class MakeupEraser : public engine::Sprite {
public:
    static constexpr int kTag = 10;

    // An eraser showing `file`; null (and one log line) when the picture cannot be loaded.
    static engine::Ref<MakeupEraser> createEraser(const std::string& file);
    // One dictionary of the eraser file, read by the same rules as the item file: the picture of
    // "Image Name" at "Position" (its home), with tag 10 and every attribute set. Null as above.
    static engine::Ref<MakeupEraser> createFromData(const engine::ValueMap& entry);
    const char* typeName() const override { return "MakeupEraser"; }

    void setCategoryCode(int code) { categoryCode_ = code; }
    void setPageNum(int page) { pageNum_ = page; }
    void setInitialPos(engine::Vec2 p) { initialPos_ = p; }
    // Kept from the file; nothing depends on it.
    void setHoldPositionOffset(engine::Vec2 p) { holdOffset_ = p; }
    // Nothing sets or reads it; it starts (0, 0).
    void setMaskPositionOffset(engine::Vec2 p) { maskOffset_ = p; }
    // Radius of each rubbing dot, in points.
    void setEraserSize(int size) { eraserSize_ = size; }

    int getCategoryCode() const { return categoryCode_; }
    int getPageNum() const { return pageNum_; }
    engine::Vec2 getInitialPos() const { return initialPos_; }
    engine::Vec2 getHoldPositionOffset() const { return holdOffset_; }
    engine::Vec2 getMaskPositionOffset() const { return maskOffset_; }
    int getEraserSize() const { return eraserSize_; }

    // Bottle beside the eraser, from the same dictionary ("HasBottle", "Bottle Name", "Bottle Position").
    bool hasBottle() const { return hasBottle_; }
    const std::string& bottleName() const { return bottleName_; }
    engine::Vec2 bottlePosition() const { return bottlePosition_; }

protected:
    MakeupEraser() = default;

private:
    int categoryCode_ = 0;
    engine::Vec2 initialPos_;
    engine::Vec2 holdOffset_;
    engine::Vec2 maskOffset_;
    int pageNum_ = 0;
    int eraserSize_ = 0;
    bool hasBottle_ = false;
    std::string bottleName_;
    engine::Vec2 bottlePosition_;
};

} // namespace game
