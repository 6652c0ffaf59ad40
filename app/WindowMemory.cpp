/*
 * Keeps the window's size and full-screen flag in a key-value file that is opened anew for each
 * load and save. An empty folder leaves the path empty; load() then returns the defaults and
 * save() returns false without a log line.
 */
#include "app/WindowMemory.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace app {
namespace {

constexpr const char* kWidth = "Window Width";
constexpr const char* kHeight = "Window Height";
constexpr const char* kFullscreen = "Fullscreen";

} // namespace

WindowMemory::WindowMemory(std::string writableDir) {
    if (writableDir.empty()) return;
    if (writableDir.back() != '/') writableDir += '/';
    path_ = writableDir + kFile;
}

WindowMemory::State WindowMemory::load() const {
    State state;
    if (path_.empty()) return state;
    engine::KeyValueStore store(path_);
    int w = store.getInt(kWidth), h = store.getInt(kHeight);
    // Width and height are taken together or not at all: 16384 is still accepted, while 16385 in
    // either drops both.
    if (w > 0 && h > 0 && w <= kLargest && h <= kLargest) {
        state.width = w;
        state.height = h;
    }
    state.fullscreen = store.getBool(kFullscreen);
    return state;
}

bool WindowMemory::save(const State& state) const {
    if (path_.empty()) return false;
    engine::KeyValueStore store(path_);
    // A state without a size leaves the stored one alone and updates only the flag.
    if (state.width > 0 && state.height > 0) {
        store.setInt(kWidth, state.width);
        store.setInt(kHeight, state.height);
    }
    store.setBool(kFullscreen, state.fullscreen);
    if (store.flush()) return true;
    engine::logWarning("window: cannot write " + path_);
    return false;
}

} // namespace app
