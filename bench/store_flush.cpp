// What a frame with a changed setting costs: the store's atomic save (temporary file, fsync,
// rename, folder fsync) beside the simplest save, the same XML written straight over the file.
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The settings the game keeps: a score of flags, a few counters and names.
void fillLikeTheGame(engine::KeyValueStore& store) {
    // Sixteen flags, four counters and two strings make 22 entries. BM_PlainOverwrite spells out
    // the same keys by hand, so a change here has to be made there too or the two saves stop being
    // comparable.
    for (int i = 0; i < 16; ++i) store.setBool("Flag " + std::to_string(i), i % 2 == 0);
    for (int i = 0; i < 4; ++i) store.setInt("Counter " + std::to_string(i), i * 1000);
    store.setString("Scene", "MakeupScene");
    store.setString("Character", "Pearl");
}

std::string benchFolder() {
    const char* override = std::getenv("CORAL_BENCH_DIR");
    // CORAL_BENCH_DIR picks the disk to measure: the cost of fsync depends on the filesystem, and
    // a temporary folder held in memory would hide most of it.
    std::filesystem::path dir = override ? override : std::filesystem::temp_directory_path() / "coral-bench-store";
    std::filesystem::create_directories(dir);
    return dir.string();
}

void BM_StoreAtomicFlush(benchmark::State& state) {
    engine::setLogQuiet(true);
    const std::string path = benchFolder() + "/atomic.plist";
    engine::KeyValueStore store(path);
    fillLikeTheGame(store);
    int n = 0;
    for (auto _ : state) {
        // A new value each round (1, 2, 3...) means there is a changed setting to save every time.
        store.setInt("Counter 0", ++n);
        if (!store.flush()) state.SkipWithError("flush failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_StoreAtomicFlush)->Unit(benchmark::kMicrosecond);

void BM_PlainOverwrite(benchmark::State& state) {
    const std::string path = benchFolder() + "/plain.plist";
    int n = 0;
    for (auto _ : state) {
        // The dictionary is rebuilt inside the timing, so this figure covers making the nodes as
        // well as the XML and the write. The root owns every item set into it, and plist_free
        // below releases them all.
        plist_t root = plist_new_dict();
        for (int i = 0; i < 16; ++i) plist_dict_set_item(root, ("Flag " + std::to_string(i)).c_str(), plist_new_bool(i % 2 == 0));
        plist_dict_set_item(root, "Counter 0", plist_new_uint(uint64_t(++n)));
        for (int i = 1; i < 4; ++i) plist_dict_set_item(root, ("Counter " + std::to_string(i)).c_str(), plist_new_uint(uint64_t(i * 1000)));
        plist_dict_set_item(root, "Scene", plist_new_string("MakeupScene"));
        plist_dict_set_item(root, "Character", plist_new_string("Pearl"));
        char* xml = nullptr;
        uint32_t length = 0;
        plist_to_xml(root, &xml, &length);
        // The unnamed stream closes at the end of this statement, so the bytes are handed over
        // before xml is freed. Nothing waits for the disk.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(xml, length);
        plist_to_xml_free(xml);
        plist_free(root);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PlainOverwrite)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
