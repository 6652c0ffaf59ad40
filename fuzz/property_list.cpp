// Property lists, XML and binary, read into values and every value read back in each way.

#include "engine/files/PropertyList.h"

#include <cstddef>
#include <cstdint>

namespace {

void readAll(const engine::Value& v) {
    (void)v.asBool();
    (void)v.asInt();
    (void)v.asFloat();
    (void)v.asString();
    for (const engine::Value& item : v.asVector()) readAll(item);
    for (const auto& [key, item] : v.asMap()) readAll(item);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<engine::Value> root = engine::PropertyList::parse(std::vector<uint8_t>(data, data + size));
    if (root) readAll(*root);
    return 0;
}
