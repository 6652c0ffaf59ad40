#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/files/Value.h"
#include "game/makeup/MakeupEraser.h"
#include "game/makeup/MakeupItem.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

// The makeup screen's erasers and the erasing they do: picking one readies every item of its
// category (the erase list), each move rubs them all under the finger, and letting go sends the
// eraser home at 1,500 points a second.
class MakeupErasers {
public:
    static constexpr const char* kEraserFile = "MakeupEraserData.plist";
    static constexpr float kFlightSpeed = 1500;

    // Builds every eraser of the file on page "Page Number" of `pages` (1 is the first), at z 1,
    // with its bottle at z 0. An eraser whose picture or page is missing is not built (one log line).
    void adddMakeupErasers(const std::vector<engine::Node*>& pages, const std::string& file = kEraserFile);
    // The same from the file's elements already read; `file` names them in the warnings.
    void adddMakeupErasers(const engine::ValueVector& entries, const std::vector<engine::Node*>& pages,
                           const std::string& file);
    // The erasers built, each also a child of its page.
    const std::vector<MakeupEraser*>& erasers() const { return erasers_; }

    // The eraser is picked: every item of its category, in list order, gets ready to be rubbed and
    // joins the erase list.
    void getItemsToBeErased(MakeupEraser* picked, const std::vector<engine::Ref<MakeupItem>>& items);
    // One move of the picked eraser: one dot of its size under the screen point, in every item of
    // the erase list.
    void eraseMakeup(engine::Vec2 screenPoint);
    // Lets the items go and flies the eraser home in distance / 1,500 seconds.
    void putBackEraser();

    MakeupEraser* pickedEraser() const { return picked_; }
    const std::vector<engine::Ref<MakeupItem>>& eraseList() const { return eraseList_; }

private:
    std::vector<MakeupEraser*> erasers_;
    MakeupEraser* picked_ = nullptr;
    std::vector<engine::Ref<MakeupItem>> eraseList_;
};

} // namespace game
