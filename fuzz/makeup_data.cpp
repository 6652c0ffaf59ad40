// The makeup screen's two item files: the same bytes read as the item list ("MakeupData.plist")
// and as the erasers ("MakeupEraserData.plist"), built on a layer and the eight bar pages as the
// screen builds them (with the built pictures, when the build has them), then every item shown in
// its second variant, painted or rubbed once, and every eraser picked, rubbed and put back.

#include "fuzz/FuzzEngine.h"

#include "engine/files/FileUtils.h"
#include "engine/scene/Node.h"
#include "game/makeup/MakeupErasers.h"
#include "game/makeup/MakeupItemList.h"
#include "game/makeup/MakeupScene.h"

#ifndef CORAL_FUZZ_RESOURCE_DIR
#define CORAL_FUZZ_RESOURCE_DIR ""
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& engine = fuzz::quietEngine(CORAL_FUZZ_RESOURCE_DIR);
    std::optional<engine::Value> root = engine::FileUtils::parsePropertyList(fuzz::bytesOf(data, size));
    if (!root || root->type() != engine::Value::Type::Vector) return 0;
    {
        engine::Ref<engine::Node> layer = engine::Node::create();
        std::vector<engine::Node*> pages;
        for (int i = 0; i < game::MakeupScene::kPageCount; ++i) {
            engine::Ref<engine::Node> page = engine::Node::create();
            layer->addChild(page.get());
            pages.push_back(page.get());
        }
        const engine::Vec2 face{320, 480};
        game::MakeupItemList items;
        items.initMakeupItems(root->asVector(), game::MakeupItemList::kItemFile);
        items.addDefaultItems(layer.get(), pages);
        for (const engine::Ref<game::MakeupItem>& item : items.items()) {
            item->applySubItem(2, false);
            if (item->kind() == game::MakeupItem::Kind::Maskable) item->applyMask(face);
            if (item->kind() == game::MakeupItem::Kind::Removable) item->eraseMakeup(face, 12);
        }
        game::MakeupErasers erasers;
        erasers.adddMakeupErasers(root->asVector(), pages, game::MakeupErasers::kEraserFile);
        for (game::MakeupEraser* eraser : erasers.erasers()) {
            erasers.getItemsToBeErased(eraser, items.items());
            erasers.eraseMakeup(face);
            erasers.putBackEraser();
        }
    }
    engine.drainReleases();
    return 0;
}
