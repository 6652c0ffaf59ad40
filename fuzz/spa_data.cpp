// The spa's two data files: the same bytes read as the bar's tool list ("SpaBarItems.plist", pages
// of entries) and as the face's item list ("SpaData.plist"), each entry built as the screen builds it.

#include "fuzz/FuzzEngine.h"

#include "engine/files/FileUtils.h"
#include "engine/scene/Node.h"
#include "game/spa/SpaBarItem.h"
#include "game/spa/SpaItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& engine = fuzz::quietEngine();
    std::optional<engine::Value> root = engine::FileUtils::parsePropertyList(fuzz::bytesOf(data, size));
    if (!root || root->type() != engine::Value::Type::Vector) return 0;
    for (const engine::Value& group : root->asVector())
        for (const engine::Value& entry : group.asVector()) (void)game::SpaBarItem::fromData(entry.asMap());
    {
        engine::Ref<engine::Node> face = engine::Node::create();
        for (const engine::Value& entry : root->asVector())
            if (entry.type() == engine::Value::Type::Map) game::SpaItem::createFromData(entry.asMap(), face.get());
    }
    engine.drainReleases();
    return 0;
}
