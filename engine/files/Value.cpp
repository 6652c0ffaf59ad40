/*
 * Converts a tagged value between types and reads dictionary keys with the same conversions. Each
 * as...() method switches on the stored type: numbers convert directly, while text goes through
 * the parsers in the unnamed namespace, which work on a pointer range and stop at the first
 * character they cannot use. No conversion reports failure; a mismatch yields zero, false, empty
 * text, a default point or a shared empty container. The value...() functions look a key up first
 * and then call the matching conversion.
 */
#include "engine/files/Value.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace engine {
namespace {

// A fixed set, so the result does not depend on the locale as std::isspace does.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

const char* skipSpaces(const char* p, const char* end) {
    while (p < end && isSpace(*p)) ++p;
    return p;
}

int clampToInt(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

// Truncation toward zero; values an int cannot hold saturate, and NaN reads as zero.
int truncateToInt(double d) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return 0;
    // The limits are tested before the cast because converting an out-of-range double to int is
    // undefined.
    if (d >= double(INT_MAX)) return INT_MAX;
    if (d <= double(INT_MIN)) return INT_MIN;
    return int(d);
}

// The leading decimal digits of a text, after optional spaces and one sign: "12abc" is 12, "abc" 0.
int leadingInteger(const std::string& s) {
    const char* p = skipSpaces(s.data(), s.data() + s.size());
    const char* end = s.data() + s.size();
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    long long v = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        v = v * 10 + (*p - '0');
        // Stopping here keeps v far from overflowing long long however many digits follow. The
        // bound is 2147483648, not INT_MAX, so "-2147483648" is read in full and negates to
        // exactly INT_MIN.
        if (v > -(long long)INT_MIN) break; // already past what an int holds; saturate below
    }
    return clampToInt(negative ? -v : v);
}

// A decimal number at p (optional '+' or '-'), or nothing. `p` moves past what was read.
bool parseNumber(const char*& p, const char* end, double& out) {
    const char* start = p;
    if (start < end && *start == '+') {
        ++start;
        // from_chars takes a minus but no plus, so with the plus skipped by hand "+-1" would
        // otherwise read as -1.
        if (start < end && *start == '-') return false; // "+-1" is not a number
    }
#if defined(__cpp_lib_to_chars)
    auto [next, ec] = std::from_chars(start, end, out, std::chars_format::general);
    // A number out of double's range fails here too, so "1e999" counts as no number.
    if (ec != std::errc()) return false;
    p = next;
    return true;
#else
    // Older C++ libraries (the browser build's) convert only integers: strtod reads the same
    // numbers, once told not to skip spaces or read hexadecimal as from_chars never does.
    if (start == end || isSpace(*start)) return false;
    std::string text(start, end);
    size_t digits = text[0] == '-' ? 1 : 0;
    // Cutting "0x10" down to "0" makes strtod read 0 and leaves p at the 'x'.
    if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        text.resize(digits + 1);
    char* stop = nullptr;
    out = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return false;
    // strtod stopped inside the copy, so its offset is carried back to the caller's range.
    p = start + (stop - text.c_str());
    return true;
#endif
}

// Text after the number is ignored: "2.5px" gives 2.5.
double leadingReal(const std::string& s) {
    const char* end = s.data() + s.size();
    const char* p = skipSpaces(s.data(), end);
    double d = 0;
    if (!parseNumber(p, end, d) || !std::isfinite(d)) return 0; // "nan" and "inf" are not data
    return d;
}

std::string formatReal(double d) {
    char buf[64];
#if defined(__cpp_lib_to_chars)
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so 0.1 gives "0.1".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    if (ec != std::errc()) return {};
    return std::string(buf, end);
#else
    // The fewest significant digits that read back as the same number.
    for (int precision = 1; precision < 17; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) return buf;
    }
    // Seventeen significant digits are enough for any double; NaN, equal to nothing, also ends up
    // here.
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
#endif
}

// Static because asVector() returns a reference, which must outlive the call.
const ValueVector& emptyVector() {
    static const ValueVector empty;
    return empty;
}

const ValueMap& emptyMap() {
    static const ValueMap empty;
    return empty;
}

// Looks up without inserting, unlike operator[]; the pointer refers into the map and is valid only
// while that entry exists.
const Value* find(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

Value::Value(bool b) : type_(Type::Bool), b_(b) {}
Value::Value(int i) : type_(Type::Integer), i_(i) {}
Value::Value(long long i) : type_(Type::Integer), i_(i) {}
Value::Value(double d) : type_(Type::Real), d_(d) {}
// A null pointer becomes empty text, so the type is String, not Null.
Value::Value(const char* s) : type_(Type::String), s_(s ? s : "") {}
Value::Value(std::string s) : type_(Type::String), s_(std::move(s)) {}
// The list is held const behind a shared pointer, so copying a Value shares it instead of
// duplicating the elements.
Value::Value(ValueVector v)
    : type_(Type::Vector), vec_(std::make_shared<const ValueVector>(std::move(v))) {}
Value::Value(ValueMap m) : type_(Type::Map), map_(std::make_shared<const ValueMap>(std::move(m))) {}

int Value::asInt() const {
    switch (type_) {
    case Type::Bool: return b_ ? 1 : 0;
    case Type::Integer: return clampToInt(i_);
    case Type::Real: return truncateToInt(d_);
    // Digits only: "1e3" gives 1 here but 1000 from asDouble().
    case Type::String: return leadingInteger(s_);
    case Type::Null:
    case Type::Vector:
    case Type::Map: break;
    }
    return 0;
}

long long Value::asLongLong() const { return type_ == Type::Integer ? i_ : asInt(); }

double Value::asDouble() const {
    switch (type_) {
    case Type::Bool: return b_ ? 1.0 : 0.0;
    // Integers beyond 2^53 in magnitude may be rounded.
    case Type::Integer: return double(i_);
    case Type::Real: return d_;
    case Type::String: return leadingReal(s_);
    case Type::Null:
    case Type::Vector:
    case Type::Map: break;
    }
    return 0.0;
}

bool Value::asBool() const {
    switch (type_) {
    case Type::Bool: return b_;
    case Type::Integer: return i_ != 0;
    case Type::Real: return d_ != 0.0;
    // The comparison is exact, so "False" and "0.0" both count as true.
    case Type::String: return s_ != "0" && s_ != "false";
    case Type::Null:
    case Type::Vector:
    case Type::Map: break;
    }
    return false;
}

std::string Value::asString() const {
    switch (type_) {
    case Type::Bool: return b_ ? "true" : "false";
    case Type::Integer: return std::to_string(i_);
    case Type::Real: return formatReal(d_);
    case Type::String: return s_;
    case Type::Null:
    case Type::Vector:
    case Type::Map: break;
    }
    return {};
}

Vec2 Value::asPoint() const {
    if (type_ != Type::String) return {};
    // Exactly "{x,y}": braces and one comma required, spaces allowed around the numbers.
    const char* p = s_.data();
    const char* end = p + s_.size();
    double x = 0, y = 0;
    p = skipSpaces(p, end);
    // The end test must come first, since the same expression reads the character and steps past
    // it.
    if (p == end || *p++ != '{') return {};
    p = skipSpaces(p, end);
    if (!parseNumber(p, end, x)) return {};
    p = skipSpaces(p, end);
    if (p == end || *p++ != ',') return {};
    p = skipSpaces(p, end);
    if (!parseNumber(p, end, y)) return {};
    p = skipSpaces(p, end);
    if (p == end || *p++ != '}') return {};
    p = skipSpaces(p, end);
    // Anything but spaces after the brace rejects the whole text: "{1,2}" gives (1, 2), "{1,2}3"
    // the default point.
    if (p != end) return {};
    // parseNumber accepts "inf" and "nan", so they are turned away here.
    if (!std::isfinite(x) || !std::isfinite(y)) return {};
    return {float(x), float(y)};
}

// The reference stays valid only while some Value still holds the list; the empty fallback lasts
// for the program.
const ValueVector& Value::asVector() const { return type_ == Type::Vector ? *vec_ : emptyVector(); }
const ValueMap& Value::asMap() const { return type_ == Type::Map ? *map_ : emptyMap(); }

// An absent key and a value with no integer reading both give 0, so callers cannot tell them
// apart.
int valueInt(const ValueMap& map, const std::string& key) {
    const Value* v = find(map, key);
    return v ? v->asInt() : 0;
}

double valueDouble(const ValueMap& map, const std::string& key) {
    const Value* v = find(map, key);
    return v ? v->asDouble() : 0.0;
}

bool valueBool(const ValueMap& map, const std::string& key) {
    const Value* v = find(map, key);
    return v ? v->asBool() : false;
}

std::string valueString(const ValueMap& map, const std::string& key) {
    const Value* v = find(map, key);
    return v ? v->asString() : std::string();
}

Vec2 valuePoint(const ValueMap& map, const std::string& key) {
    const Value* v = find(map, key);
    return v ? v->asPoint() : Vec2();
}

// Returns a copy of the list, which stays usable after the map changes or goes away.
ValueVector valueVector(const ValueMap& map, const std::string& key) {
    const Value* v = find(map, key);
    return v ? v->asVector() : ValueVector();
}

} // namespace engine
