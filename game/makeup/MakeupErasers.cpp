/*
 * Builds the erasers of a file onto their bar pages and runs one rubbing session at a time.
 * getItemsToBeErased notes the picked eraser and gathers the items of its category, eraseMakeup
 * rubs those items at each point it is given, and putBackEraser ends the strokes, empties the list
 * and flies the eraser home. The calls share picked_ and eraseList_, so they belong in that order.
 */
#include "game/makeup/MakeupErasers.h"

#include "engine/Engine.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

#include <cmath>

namespace game {

using engine::Ref;

namespace {

constexpr int kEraserZ = 1;
constexpr int kBottleZ = 0;
constexpr float kFlightEaseRate = 1;

} // namespace

void MakeupErasers::adddMakeupErasers(const std::vector<engine::Node*>& pages, const std::string& file) {
    adddMakeupErasers(engine::Engine::current().files().valueVectorFromFile(file), pages, file);
}

void MakeupErasers::adddMakeupErasers(const engine::ValueVector& entries, const std::vector<engine::Node*>& pages,
                                      const std::string& file) {
    for (size_t i = 0; i < entries.size(); ++i) {
        // A bad entry costs only itself: it is logged and the loop goes on with the next one.
        if (entries[i].type() != engine::Value::Type::Map) {
            engine::logWarning(file + ": element " + std::to_string(i) + " is not a dictionary; skipped");
            continue;
        }
        Ref<MakeupEraser> eraser = MakeupEraser::createFromData(entries[i].asMap());
        if (!eraser) continue;  // the texture cache has said which picture is missing
        const int pageNum = eraser->getPageNum();
        // Page numbers start at 1, so 0 and, with 7 pages, 8 are both refused. The test for less
        // than 1 comes first, which keeps a negative number from being cast to a huge size_t.
        if (pageNum < 1 || size_t(pageNum) > pages.size() || !pages[size_t(pageNum - 1)]) {
            engine::logWarning(file + ": eraser " + std::to_string(i) + " names no bar page (" +
                               std::to_string(pageNum) + "); not built");
            continue;
        }
        engine::Node* page = pages[size_t(pageNum - 1)];
        // The eraser's z of 1 puts it in front of its bottle, which is added to the same page at
        // 0.
        page->addChild(eraser.get(), kEraserZ, MakeupEraser::kTag);
        erasers_.push_back(eraser.get());
        if (eraser->hasBottle()) {
            Ref<engine::Sprite> bottle = engine::Sprite::create(eraser->bottleName());
            bottle->setPosition(eraser->bottlePosition());
            page->addChild(bottle.get(), kBottleZ);
        }
    }
}

void MakeupErasers::getItemsToBeErased(MakeupEraser* picked, const std::vector<Ref<MakeupItem>>& items) {
    picked_ = picked;
    if (!picked) return;
    for (const Ref<MakeupItem>& item : items) {
        if (item->getCategoryCode() != picked->getCategoryCode()) continue;
        item->eraseSelected();
        // Items are added without emptying the list first; putBackEraser does that, so it has to
        // run between two picks or the earlier items stay in the list.
        eraseList_.push_back(item);
    }
}

void MakeupErasers::eraseMakeup(engine::Vec2 screenPoint) {
    if (!picked_) return;
    for (const Ref<MakeupItem>& item : eraseList_) item->eraseMakeup(screenPoint, picked_->getEraserSize());
}

void MakeupErasers::putBackEraser() {
    // Strokes are ended before the list is cleared, since the list is what names the items, and
    // this happens even when no eraser is picked.
    for (const Ref<MakeupItem>& item : eraseList_) item->endStroke();
    eraseList_.clear();
    if (!picked_) return;
    const engine::Vec2 home = picked_->getInitialPos();
    const engine::Vec2 at = picked_->position();
    // Dividing this by the speed gives the flight time, so the eraser keeps one average pace from
    // near or far, and one already at home takes no time.
    const float distance = std::hypot(home.x - at.x, home.y - at.y);
    picked_->runAction(engine::EaseOut::create(engine::MoveTo::create(distance / kFlightSpeed, home), kFlightEaseRate));
}

} // namespace game
