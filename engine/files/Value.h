#pragma once

#include "engine/core/Vec2.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// A value read from a property list: nothing, a boolean, an integer, a real, a text, a list or a
// dictionary. The as...() conversions are the data files' reading rules: an integer from a real
// truncates toward zero, from text by its leading decimal digits; a boolean from text is true except
// for "0" and "false"; a point only from text of the form {x,y}. Anything else gives the default.
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Vector, Map };

    Value() = default;
    Value(bool b);
    Value(int i);
    Value(long long i);
    Value(double d);
    Value(const char* s);
    Value(std::string s);
    Value(ValueVector v);
    Value(ValueMap m);

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    int asInt() const;
    // The same rules without narrowing to int (integers keep all 64 bits).
    long long asLongLong() const;
    double asDouble() const;
    float asFloat() const { return float(asDouble()); }
    bool asBool() const;
    std::string asString() const;
    Vec2 asPoint() const;
    // Empty when this is not a list / dictionary.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

private:
    Type type_ = Type::Null;
    bool b_ = false;
    long long i_ = 0;
    double d_ = 0;
    std::string s_;
    std::shared_ptr<const ValueVector> vec_;
    std::shared_ptr<const ValueMap> map_;
};

// Reads a key of a dictionary by the same rules; an absent key gives the type's default.
int valueInt(const ValueMap& map, const std::string& key);
double valueDouble(const ValueMap& map, const std::string& key);
bool valueBool(const ValueMap& map, const std::string& key);
std::string valueString(const ValueMap& map, const std::string& key);
Vec2 valuePoint(const ValueMap& map, const std::string& key);
ValueVector valueVector(const ValueMap& map, const std::string& key);

} // namespace engine
