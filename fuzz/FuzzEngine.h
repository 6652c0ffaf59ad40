#pragma once

#include "engine/Engine.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fuzz {

// One quiet engine for the whole fuzzing process (null renderer, recording sound), over a fresh
// temporary folder that serves as the writable folder, and as the resources too unless the first
// call names a folder of built resources that exists (data that names pictures then gets them).
inline engine::Engine& quietEngine(const std::string& resources = {}) {
    static std::unique_ptr<engine::Engine> engine = [&] {
        engine::setLogQuiet(true);
        std::string folder = "/tmp/coral-fuzz-XXXXXX";
        if (!mkdtemp(folder.data())) std::abort();
        engine::EngineConfig config;
        config.resourceDir = !resources.empty() && std::filesystem::is_directory(resources) ? resources : folder;
        config.writableDir = folder + "/data";
        return std::make_unique<engine::Engine>(std::move(config));
    }();
    return *engine;
}

inline std::vector<uint8_t> bytesOf(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }

} // namespace fuzz
