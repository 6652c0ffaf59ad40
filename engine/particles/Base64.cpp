/*
 * Decodes base64 through a lookup table built at compile time. Each four symbols fill a 24-bit
 * group that yields three bytes, and a shorter last group is settled after the loop. Bad input
 * gives nothing, even when earlier groups had already been decoded.
 */
#include "engine/particles/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr int8_t kInvalid = -1;
constexpr int8_t kSkip = -2;

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> t{};
    for (auto& v : t) v = kInvalid;
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[uint8_t(alphabet[i])] = int8_t(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) t[uint8_t(c)] = kSkip;
    return t;
}

constexpr std::array<int8_t, 256> kTable = makeTable();

} // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    size_t padding = 0;
    for (char ch : text) {
        if (ch == '=') {
            ++padding;
            continue;
        }
        // The cast to uint8_t keeps a byte above 127 from becoming a negative index where char is
        // signed.
        int8_t v = kTable[uint8_t(ch)];
        if (v == kSkip) continue;
        if (v == kInvalid || padding > 0) return std::nullopt; // data after padding is not base64
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4) {
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // A final group of 2 or 3 symbols carries 1 or 2 bytes; a lone symbol carries none.
    if (count == 1 || padding > 2) return std::nullopt;
    // Two symbols hold 12 bits, of which the low 4 are filler: "QQ" is 16 and 16, so bits is 1040,
    // and 1040 >> 4 is 65, the letter A.
    if (count == 2) out.push_back(uint8_t(bits >> 4));
    if (count == 3) {
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return out;
}

} // namespace engine
