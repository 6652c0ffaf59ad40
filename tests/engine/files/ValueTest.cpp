/*
 * Pins down how a loosely typed data value reads as an int, double, bool, string, point, list or
 * dictionary. A table gives every scalar reader's answer for each value, so one row shows all the
 * conversions side by side. Further tests cover numbers too large for an int, nested containers,
 * and the helpers that look a key up in a dictionary. Reading a value as the wrong kind gives that
 * kind's default instead of an error.
 */
#include "engine/files/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

// The data files' reading rules, one row per entry: what each reader makes of it.
struct Reading {
    const char* name;
    Value value;
    // The expected results, one for each reader; asFloat has no column and is checked against
    // asDouble.
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
    Vec2 asPoint;
};

// Reals lose their fraction towards zero, so -2.7 gives -2. Text reads as its leading number:
// "12abc" gives 12, and "320,480" stops at the comma and gives 320. As a bool, text is false only
// when it is exactly "0" or "false", so "no", "FALSE" and even the empty text are true. A point
// needs both braces, exactly two numbers and nothing after them; anything else is (0, 0), never
// half a point.
const Reading kReadings[] = {
    // name              value                    int   double    bool   string        point
    {"absent",           Value(),                 0,    0.0,      false, "",           {0, 0}},
    {"true",             Value(true),             1,    1.0,      true,  "true",       {0, 0}},
    {"false",            Value(false),            0,    0.0,      false, "false",      {0, 0}},
    {"integer",          Value(42),               42,   42.0,     true,  "42",         {0, 0}},
    {"zero",             Value(0),                0,    0.0,      false, "0",          {0, 0}},
    {"negative integer", Value(-3),               -3,   -3.0,     true,  "-3",         {0, 0}},
    {"real",             Value(2.7),              2,    2.7,      true,  "2.7",        {0, 0}},
    {"negative real",    Value(-2.7),             -2,   -2.7,     true,  "-2.7",       {0, 0}},
    {"small real",       Value(0.25),             0,    0.25,     true,  "0.25",       {0, 0}},
    {"real zero",        Value(0.0),              0,    0.0,      false, "0",          {0, 0}},
    {"text digits",      Value("12"),             12,   12.0,     true,  "12",         {0, 0}},
    {"text digits tail", Value("12abc"),          12,   12.0,     true,  "12abc",      {0, 0}},
    {"text signed",      Value("-15px"),          -15,  -15.0,    true,  "-15px",      {0, 0}},
    {"text plus",        Value("+8"),             8,    8.0,      true,  "+8",         {0, 0}},
    {"text real",        Value("3.75"),           3,    3.75,     true,  "3.75",       {0, 0}},
    {"text letters",     Value("abc"),            0,    0.0,      true,  "abc",        {0, 0}},
    {"text zero",        Value("0"),              0,    0.0,      false, "0",          {0, 0}},
    {"text false",       Value("false"),          0,    0.0,      false, "false",      {0, 0}},
    {"text no",          Value("no"),             0,    0.0,      true,  "no",         {0, 0}},
    {"text FALSE",       Value("FALSE"),          0,    0.0,      true,  "FALSE",      {0, 0}},
    {"text true",        Value("true"),           0,    0.0,      true,  "true",       {0, 0}},
    {"empty text",       Value(""),               0,    0.0,      true,  "",           {0, 0}},
    {"point",            Value("{320,480}"),      0,    0.0,      true,  "{320,480}",  {320, 480}},
    {"point spaced",     Value("{ 1.5 , -2 }"),   0,    0.0,      true,  "{ 1.5 , -2 }", {1.5f, -2}},
    {"point no braces",  Value("320,480"),        320,  320.0,    true,  "320,480",    {0, 0}},
    {"point one brace",  Value("{320,480"),       0,    0.0,      true,  "{320,480",   {0, 0}},
    {"point no comma",   Value("{320 480}"),      0,    0.0,      true,  "{320 480}",  {0, 0}},
    {"point two commas", Value("{1,2,3}"),        0,    0.0,      true,  "{1,2,3}",    {0, 0}},
    {"point one number", Value("{320}"),          0,    0.0,      true,  "{320}",      {0, 0}},
    {"point trailing",   Value("{1,2}x"),         0,    0.0,      true,  "{1,2}x",     {0, 0}},
    {"point words",      Value("{a,b}"),          0,    0.0,      true,  "{a,b}",      {0, 0}},
    {"list",             Value(ValueVector{Value(1)}), 0, 0.0,    false, "",           {0, 0}},
    {"dictionary",       Value(ValueMap{{"a", Value(1)}}), 0, 0.0, false, "",          {0, 0}},
};

TEST(ValueTest, ReadingRules) {
    for (const Reading& r : kReadings) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.value.asInt(), r.asInt);
        EXPECT_DOUBLE_EQ(r.value.asDouble(), r.asDouble);
        // Compared with the double narrowed to float, because 2.7 has no exact form in either
        // type.
        EXPECT_FLOAT_EQ(r.value.asFloat(), float(r.asDouble));
        EXPECT_EQ(r.value.asBool(), r.asBool);
        EXPECT_EQ(r.value.asString(), r.asString);
        EXPECT_EQ(r.value.asPoint(), r.asPoint);
    }
}

// Numbers an int cannot hold saturate instead of wrapping into nonsense.
TEST(ValueTest, OutOfRangeIntegersSaturate) {
    EXPECT_EQ(Value(1e12).asInt(), INT_MAX);
    EXPECT_EQ(Value(-1e12).asInt(), INT_MIN);
    // This number fits in 64 bits, so it is cut only when read as an int. Its text, checked at the
    // end, keeps all the digits.
    EXPECT_EQ(Value(99999999999LL).asInt(), INT_MAX);
    // Twenty digits overflow even a 64-bit integer, so the text has to be limited while it is
    // being parsed, not only when narrowed to int.
    EXPECT_EQ(Value("99999999999999999999").asInt(), INT_MAX);
    EXPECT_EQ(Value("-99999999999999999999").asInt(), INT_MIN);
    // The standard text-to-double functions accept "nan" as a number; here it must read as 0 like
    // other words.
    EXPECT_EQ(Value("nan").asDouble(), 0.0);
    EXPECT_EQ(Value(99999999999LL).asString(), "99999999999");
}

TEST(ValueTest, ListsAndDictionariesKeepTheirEntries) {
    Value list(ValueVector{Value(1), Value("two"), Value(ValueMap{{"three", Value(3.0)}})});
    ASSERT_EQ(list.type(), Value::Type::Vector);
    ASSERT_EQ(list.asVector().size(), 3u);
    EXPECT_EQ(list.asVector()[1].asString(), "two");
    EXPECT_EQ(list.asVector()[2].asMap().at("three").asInt(), 3);
    // Asking for the wrong kind of container gives an empty one, so callers can loop over the
    // result without checking the type first.
    EXPECT_TRUE(list.asMap().empty());
    EXPECT_TRUE(Value("text").asVector().empty());

    // Copies share the entries and see the same values.
    Value copy = list;
    // Comparing addresses and not contents shows that copying a Value does not duplicate its list.
    EXPECT_EQ(&copy.asVector(), &list.asVector());
}

TEST(ValueTest, DictionaryReadersGiveTheTypesDefaultForAbsentKeys) {
    // The stored types differ from the ones asked for on purpose: numbers and a point held as
    // text, and a name held as a number. The helpers therefore have to convert by the same rules
    // as the table above.
    const ValueMap map{{"count", Value("7")},  {"scale", Value("0.5")}, {"on", Value("no")},
                       {"name", Value(12)},    {"at", Value("{3,4}")},  {"items", Value(ValueVector{Value(1), Value(2)})}};
    EXPECT_EQ(engine::valueInt(map, "count"), 7);
    EXPECT_DOUBLE_EQ(engine::valueDouble(map, "scale"), 0.5);
    EXPECT_TRUE(engine::valueBool(map, "on"));
    EXPECT_EQ(engine::valueString(map, "name"), "12");
    EXPECT_EQ(engine::valuePoint(map, "at"), Vec2(3, 4));
    EXPECT_EQ(engine::valueVector(map, "items").size(), 2u);

    // An absent key gives the same result as an empty Value, so "missing" and a stored 0 cannot be
    // told apart through these helpers.
    EXPECT_EQ(engine::valueInt(map, "missing"), 0);
    EXPECT_EQ(engine::valueDouble(map, "missing"), 0.0);
    EXPECT_FALSE(engine::valueBool(map, "missing"));
    EXPECT_EQ(engine::valueString(map, "missing"), "");
    EXPECT_EQ(engine::valuePoint(map, "missing"), Vec2(0, 0));
    EXPECT_TRUE(engine::valueVector(map, "missing").empty());
}

} // namespace
