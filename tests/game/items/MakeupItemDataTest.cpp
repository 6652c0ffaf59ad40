// Reading one dictionary of the item file: the engine's value rules, surprises included.

#include "game/items/MakeupItemData.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace game::testing {
namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::Vec2;

// Three keys are given, so the checks after the page number pin what a missing key reads as: zero,
// false, the origin or empty text. The shapes are the exception, since their list is given but
// empty. The shapes key has to be spelt as it is here: the ShapesCopied row below gets its two
// entries through the same spelling.
TEST(MakeupItemData, ADictionaryWithOnlyCodePageAndShapesReadsEveryOtherKeyAsItsDefault) {
    const MakeupItemData d = MakeupItemData::read(
        {{"Item Code", Value(112)}, {"Page Number", Value(3)}, {"Maks Shape Array", Value(ValueVector{})}});
    EXPECT_EQ(d.itemCode, 112);
    EXPECT_EQ(d.pageNumber, 3);
    EXPECT_EQ(d.subItemsCount, 0);
    EXPECT_FALSE(d.hasBottle);
    EXPECT_FALSE(d.hasShadow);
    EXPECT_FALSE(d.hasParticles);
    EXPECT_FALSE(d.maskable);
    EXPECT_FALSE(d.removable);
    EXPECT_FALSE(d.optional);
    EXPECT_FALSE(d.isLocal);
    // The list gathers every point the test covers, so a failure tells that some point is off the
    // origin but not which one.
    for (Vec2 p : {d.position, d.anchorPoint, d.applierPosition, d.applierHoldingOffset, d.bottlePosition,
                   d.maskImageOffset, d.shadowPosition, d.particlesPosition}) {
        EXPECT_EQ(p, Vec2(0, 0));
    }
    EXPECT_EQ(d.name, "");
    EXPECT_EQ(d.subItemsPrefix, "");
    EXPECT_EQ(d.applierHoldingRotation, 0.0f);
    EXPECT_TRUE(d.maskShapes.empty());
}

// One row of the table. The key and entry become a dictionary with a single entry, and holds
// judges what was read from it. The name ends up in the test's own name, so it must be unique and
// made of letters, digits or underscores, as GoogleTest requires.
struct ReadCase {
    const char* name;
    const char* key;
    Value entry;
    // A predicate instead of an expected value, because the rows look at fields of different
    // types: points, flags, integers, reals, text and lists.
    std::function<bool(const MakeupItemData&)> holds;
};

class MakeupItemDataRules : public ::testing::TestWithParam<ReadCase> {};

TEST_P(MakeupItemDataRules, EachEntryReadsByTheEngineRules) {
    const ReadCase& c = GetParam();
    const MakeupItemData d = MakeupItemData::read({{c.key, c.entry}});
    // A failure here prints only that the predicate was false; the row's name in the test name
    // tells which rule broke.
    EXPECT_TRUE(c.holds(d));
}

// The pairs of rows mark where a rule turns. Text is false for "false" and "0" but true for "no".
// The integer -7.9 gives is -7, where rounding down would give -8, and "12abc" gives 12 because
// reading stops at the first letter. A point needs its braces: without them "320,480" reads as the
// origin.
INSTANTIATE_TEST_SUITE_P(
    Table, MakeupItemDataRules,
    ::testing::Values(
        ReadCase{"PointWithBraces", "Position", Value("{320,480}"),
                 [](const MakeupItemData& d) { return d.position == Vec2(320, 480); }},
        ReadCase{"PointWithoutBracesIsZero", "Position", Value("320,480"),
                 [](const MakeupItemData& d) { return d.position == Vec2(0, 0); }},
        ReadCase{"PointAsNumberIsZero", "Applier Position", Value(12),
                 [](const MakeupItemData& d) { return d.applierPosition == Vec2(0, 0); }},
        ReadCase{"TextFalseIsFalse", "Maskable", Value("false"), [](const MakeupItemData& d) { return !d.maskable; }},
        ReadCase{"TextZeroIsFalse", "Removable", Value("0"), [](const MakeupItemData& d) { return !d.removable; }},
        ReadCase{"TextNoIsTrue", "Maskable", Value("no"), [](const MakeupItemData& d) { return d.maskable; }},
        ReadCase{"NonZeroNumberIsTrue", "Optional", Value(2.5), [](const MakeupItemData& d) { return d.optional; }},
        ReadCase{"IntegerFromLeadingDigits", "Item Code", Value("12abc"),
                 [](const MakeupItemData& d) { return d.itemCode == 12; }},
        ReadCase{"IntegerFromTextWithoutDigitsIsZero", "Item Code", Value("abc"),
                 [](const MakeupItemData& d) { return d.itemCode == 0; }},
        ReadCase{"IntegerFromRealTruncatesTowardZero", "Mask Size", Value(-7.9),
                 [](const MakeupItemData& d) { return d.maskSize == -7; }},
        ReadCase{"IntegerFromBoolean", "Subitems Count", Value(true),
                 [](const MakeupItemData& d) { return d.subItemsCount == 1; }},
        ReadCase{"RealFromInteger", "Mask Image Rotation", Value(45),
                 [](const MakeupItemData& d) { return d.maskImageRotation == 45.0f; }},
        ReadCase{"StringFromInteger", "Name", Value(7), [](const MakeupItemData& d) { return d.name == "7"; }},
        ReadCase{"ScalingRuleKeptAsWritten", "MultiResType", Value("average"),
                 [](const MakeupItemData& d) { return d.multiResType == "average"; }},
        ReadCase{"ShapesThatAreNoListReadEmpty", "Maks Shape Array", Value("circle"),
                 [](const MakeupItemData& d) { return d.maskShapes.empty(); }},
        ReadCase{"ShapesCopied", "Maks Shape Array", Value(ValueVector{Value("{1,2}"), Value(3)}),
                 [](const MakeupItemData& d) { return d.maskShapes.size() == 2 && d.maskShapes[1].asInt() == 3; }},
        ReadCase{"TheMisspeltParticleKey", "Has Paritcles", Value(true),
                 [](const MakeupItemData& d) { return d.hasParticles; }},
        ReadCase{"TheCorrectlySpeltParticleKeyIsNotRead", "Has Particles", Value(true),
                 [](const MakeupItemData& d) { return !d.hasParticles; }}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace game::testing
