#pragma once

#include <plist/plist.h>

#include <memory>

namespace engine {

// Owns a libplist node and everything under it: plist_free runs when the handle goes.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistHandle = std::unique_ptr<void, PlistFree>;

} // namespace engine
