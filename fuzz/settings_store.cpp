// The settings store's reading: any bytes as the settings file, then a read of each kind. (Saving
// is left out: its fsync would make each run a hundred times slower.)

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        engine::setLogQuiet(true);
        std::string f = "/tmp/coral-fuzz-store-XXXXXX";
        if (!mkdtemp(f.data())) std::abort();
        return f;
    }();
    const std::string path = folder + "/CoralParlour.plist";
    std::filesystem::remove(path + ".bad");
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::KeyValueStore store(path);
    for (const char* key : {"Music", "Sound", "Scene", "Character"}) {
        (void)store.getBool(key);
        (void)store.getInt(key);
        (void)store.getString(key);
    }
    return 0;
}
