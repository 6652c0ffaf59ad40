#include "engine/files/PropertyListCheck.h"

#include <cstring>
#include <string_view>

namespace engine {
namespace {

bool startsWith(std::string_view text, size_t at, std::string_view prefix) {
    return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

// The tag name at `at` (just after '<') is `name`, ended by '>', '/' or a space.
bool tagIs(std::string_view text, size_t at, std::string_view name) {
    if (!startsWith(text, at, name)) return false;
    size_t end = at + name.size();
    if (end >= text.size()) return false;
    char c = text[end];
    return c == '>' || c == '/' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Big-endian unsigned integer of `size` bytes (1 to 8) at `at`.
bool readUnsigned(const std::vector<uint8_t>& bytes, uint64_t at, unsigned size, uint64_t& out) {
    if (size == 0 || size > 8 || at > bytes.size() || bytes.size() - at < size) return false;
    out = 0;
    for (unsigned i = 0; i < size; ++i) out = (out << 8) | bytes[size_t(at) + i];
    return true;
}

} // namespace

bool PropertyListCheck::isSafe(const std::vector<uint8_t>& bytes, int maxDepth) {
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), "bplist", 6) == 0) return binarySafe(bytes, maxDepth);
    return xmlSafe(bytes, maxDepth);
}

bool PropertyListCheck::xmlSafe(const std::vector<uint8_t>& bytes, int maxDepth) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // No XML text holds a NUL byte ("&#0;" is refused by libplist itself).
    if (text.find('\0') != std::string_view::npos) return false;
    int depth = 0;
    for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i)) {
        ++i;
        if (startsWith(text, i, "!--")) {
            i = text.find("-->", i);
            if (i == std::string_view::npos) break;
            continue;
        }
        if (startsWith(text, i, "![CDATA[")) {
            i = text.find("]]>", i);
            if (i == std::string_view::npos) break;
            continue;
        }
        bool closing = i < text.size() && text[i] == '/';
        size_t name = closing ? i + 1 : i;
        if (!tagIs(text, name, "array") && !tagIs(text, name, "dict")) continue;
        if (closing) {
            --depth;
            continue;
        }
        size_t end = text.find('>', name);
        if (end == std::string_view::npos) break;
        if (text[end - 1] == '/') continue; // <array/> holds nothing
        if (++depth > maxDepth) return false;
    }
    return true;
}

bool PropertyListCheck::binarySafe(const std::vector<uint8_t>& bytes, int maxDepth) {
    // The trailer: offset size, reference size, object count, top object, offset table position.
    constexpr size_t kHeader = 8, kTrailer = 32;
    if (bytes.size() < kHeader + kTrailer) return false;
    const uint64_t trailer = bytes.size() - kTrailer;
    const unsigned offsetSize = bytes[size_t(trailer) + 6];
    const unsigned refSize = bytes[size_t(trailer) + 7];
    uint64_t count = 0, top = 0, table = 0;
    if (!readUnsigned(bytes, trailer + 8, 8, count) || !readUnsigned(bytes, trailer + 16, 8, top) ||
        !readUnsigned(bytes, trailer + 24, 8, table))
        return false;
    if (offsetSize == 0 || offsetSize > 8 || refSize == 0 || refSize > 8 || count == 0 || top >= count) return false;
    if (table < kHeader || table > trailer || (trailer - table) / offsetSize < count) return false;

    // The count in an object's marker (the low four bits, or an integer object after it when they
    // are all set) and where its contents start.
    auto contents = [&](uint64_t at, uint64_t& first, uint64_t& n) {
        n = bytes[size_t(at)] & 0x0F;
        first = at + 1;
        if (n == 0x0F) {
            if (first >= bytes.size() || (bytes[size_t(first)] >> 4) != 0x1) return false;
            unsigned size = 1u << (bytes[size_t(first)] & 0x0F);
            if (!readUnsigned(bytes, first + 1, size, n)) return false;
            first += 1 + size;
        }
        return true;
    };
    // True when the `n` characters of `width` bytes from `first` lie inside the objects and none is 0.
    auto withoutNul = [&](uint64_t first, uint64_t n, unsigned width) {
        if (first > table || n > (table - first) / width) return false;
        for (uint64_t i = 0; i < n; ++i) {
            bool zero = true;
            for (unsigned b = 0; b < width; ++b) zero = zero && bytes[size_t(first + i * width + b)] == 0;
            if (zero) return false;
        }
        return true;
    };
    // A container's references: where they start and how many. Strings are checked on the way.
    auto children = [&](uint64_t object, uint64_t& first, uint64_t& n) {
        uint64_t at = 0;
        if (!readUnsigned(bytes, table + object * offsetSize, offsetSize, at) || at < kHeader || at >= table) return false;
        const unsigned kind = bytes[size_t(at)] >> 4;
        n = 0;
        first = at + 1;
        if (kind == 0x5 || kind == 0x6) { // ASCII or UTF-16 (big-endian) text
            uint64_t start = 0, length = 0;
            return contents(at, start, length) && withoutNul(start, length, kind == 0x5 ? 1 : 2);
        }
        if (kind != 0xA && kind != 0xC && kind != 0xD) return true; // not a container
        if (!contents(at, first, n)) return false;
        if (kind == 0xD) {
            if (n > UINT64_MAX / 2) return false;
            n *= 2; // keys, then values
        }
        return first <= table && n <= (table - first) / refSize;
    };

    // Longest chain of containers from the top, walked with an explicit stack; each object's height
    // is remembered so shared objects are visited once. An object met again on the stack is a cycle.
    enum : uint8_t { Unseen, OnStack, Done };
    std::vector<uint8_t> state(size_t(count), Unseen);
    std::vector<uint16_t> height(size_t(count), 0);
    struct Frame {
        uint64_t object, first, n, next;
        uint16_t tallest;
    };
    std::vector<Frame> stack;
    auto push = [&](uint64_t object) {
        Frame f{object, 0, 0, 0, 0};
        if (!children(object, f.first, f.n)) return false;
        state[size_t(object)] = OnStack;
        stack.push_back(f);
        return int(stack.size()) <= maxDepth;
    };
    if (!push(top)) return false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.n) {
            uint16_t h = uint16_t(f.tallest + 1); // counted in objects, this one included
            state[size_t(f.object)] = Done;
            height[size_t(f.object)] = h;
            stack.pop_back();
            if (!stack.empty() && h > stack.back().tallest) stack.back().tallest = h;
            continue;
        }
        uint64_t child = 0;
        if (!readUnsigned(bytes, f.first + f.next * refSize, refSize, child) || child >= count) return false;
        ++f.next;
        if (state[size_t(child)] == OnStack) return false;
        if (state[size_t(child)] == Done) {
            if (int(stack.size()) + height[size_t(child)] > maxDepth) return false;
            if (height[size_t(child)] > f.tallest) f.tallest = height[size_t(child)];
            continue;
        }
        if (!push(child)) return false;
    }
    return true;
}

} // namespace engine
