/*
 * Looks up the current engine each time the resolver runs, not when it is made; with no engine,
 * nothing is found.
 */
#include "engine/audio/SoundEngine.h"

#include "engine/Engine.h"
#include "engine/files/FileUtils.h"

namespace engine {

SoundEngine::PathResolver SoundEngine::engineResources() {
    return [](const std::string& path) -> std::optional<std::string> {
        Engine* engine = Engine::currentOrNull();
        if (!engine) return std::nullopt;
        return engine->files().fullPathForResource(path);
    };
}

} // namespace engine
