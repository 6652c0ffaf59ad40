#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

namespace game {

// Changes of screen. A screen leaves once: a change asked for while another is waiting or its
// transition plays (the leaving screen's timers still run during its fade) is dropped with a log
// line, so two changes never queue up behind each other. False when dropped.
class SceneFlow {
public:
    static bool replaceScene(engine::Ref<engine::Scene> next);
    static bool replaceAllScenes(engine::Ref<engine::Scene> next);
    static bool pushScene(engine::Ref<engine::Scene> next);
    static bool popScene();

private:
    static bool mayChangeScene(const char* what);
};

} // namespace game
