#pragma once

#include "engine/Engine.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/core/Ref.h"
#include "engine/store/KeyValueStore.h"

#include <functional>
#include <utility>

namespace game {

// The running game's stored settings.
inline engine::KeyValueStore& store() {
    return engine::Engine::current().store();
}

// The two steps every scripted sequence of actions is made of: run this, and wait so long.
inline engine::Ref<engine::CallFunc> call(std::function<void()> fn) {
    return engine::CallFunc::create(std::move(fn));
}
inline engine::Ref<engine::DelayTime> wait(float seconds) {
    return engine::DelayTime::create(seconds);
}

} // namespace game
