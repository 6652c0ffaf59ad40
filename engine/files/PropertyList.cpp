/*
 * Parses bytes with libplist and copies the node tree into Values. parse turns away input that is
 * empty, too long for libplist's 32-bit length or refused by PropertyListCheck before libplist
 * sees it. toValue then recurses through arrays and dictionaries, and the node tree is freed when
 * parse returns.
 */
#include "engine/files/PropertyList.h"

#include "engine/files/PlistHandle.h"
#include "engine/files/PropertyListCheck.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace engine {
namespace {

Value toValue(plist_t node, int depth) {
    if (!node || depth > PropertyListCheck::kMaxDepth) return {}; // checked before parsing; kept as a backstop
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
        // libplist keeps every integer as 64 bits; negative ones come back in two's complement.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        return Value(static_cast<long long>(u));
    }
    case PLIST_UID: {
        uint64_t u = 0;
        plist_get_uid_val(node, &u);
        return Value(static_cast<long long>(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        // The pointer belongs to the node, so the text is copied, by length, before the tree is
        // freed.
        const char* s = plist_get_string_ptr(node, &length);
        return Value(s ? std::string(s, size_t(length)) : std::string());
    }
    case PLIST_ARRAY: {
        ValueVector items;
        uint32_t n = plist_array_get_size(node);
        items.reserve(n);
        for (uint32_t i = 0; i < n; ++i) items.push_back(toValue(plist_array_get_item(node, i), depth + 1));
        return Value(std::move(items));
    }
    case PLIST_DICT: {
        ValueMap entries;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        if (!it) return Value(std::move(entries));
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, it, &key, &item);
            // A null item marks the end of the dictionary.
            if (!item) {
                std::free(key);
                break;
            }
            // A repeated key keeps its last value.
            if (key) entries.insert_or_assign(key, toValue(item, depth + 1));
            std::free(key);
        }
        // The caller owns the iterator, like each key string above, and both are released with
        // free.
        std::free(it);
        return Value(std::move(entries));
    }
    // These kinds become a default Value, yet their array slot or dictionary key stays, so later
    // indexes do not shift.
    case PLIST_DATE:
    case PLIST_DATA:
    case PLIST_KEY:
    case PLIST_NONE: break;
    }
    return {};
}

} // namespace

std::optional<Value> PropertyList::parse(const std::vector<uint8_t>& bytes) {
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    if (!PropertyListCheck::isSafe(bytes)) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), uint32_t(bytes.size()), &root);
    if (!root) return std::nullopt;
    // Takes ownership before the conversion, so the tree is freed even if toValue throws.
    PlistHandle owner(root);
    return toValue(root, 0);
}

} // namespace engine
