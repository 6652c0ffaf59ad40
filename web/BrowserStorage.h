#pragma once

#include <string>

namespace web {

// The game's writable folder in the browser: emscripten's in-memory files, mounted over the
// page's IndexedDB (the page's start script mounts it and reads it back before the game starts).
// Writes reach the in-memory files at once; save() copies them on to IndexedDB, so a reload keeps
// them.
class BrowserStorage {
public:
    static constexpr const char* kFolder = "/data/";
    // Copies the folder to IndexedDB; a save asked for while one runs follows it.
    static void save();
};

} // namespace web
