/*
 * Checks how a Value converts between types, how it nests maps and lists, and how a counted object
 * leaves an autorelease pool. The two conversion tests walk tables in which a row holds one value
 * and what its accessors must return. A failing row prints its value as text, since the loop alone
 * would not tell which row broke. The last test uses a small counted type to see the moment of
 * destruction.
 */
#include "Engine/Base/Value.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "Engine/Base/Ref.h"

using engine::Value;

TEST(Value, ConvertsBetweenTypes) {
    struct Case {
        Value value;
        int asInt;
        int64_t asInt64;
        bool asBool;
        std::string asString;
    };
    // Text is read by its content: "42" is a number and true, "0" is false, while "true" is true
    // as a bool yet 0 as a number. 2.5 loses its fraction and gives 2.
    const Case cases[] = {
        {Value(7), 7, 7, true, "7"},       {Value(int64_t{1} << 40), 0, int64_t{1} << 40, true, "1099511627776"},
        {Value("42"), 42, 42, true, "42"}, {Value("1"), 1, 1, true, "1"},
        {Value("0"), 0, 0, false, "0"},    {Value("true"), 0, 0, true, "true"},
        {Value(2.5), 2, 2, true, "2.5"},   {Value(false), 0, 0, false, "false"},
        {Value(), 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        // The row of 1 << 40 has only a filler 0 in its int column, so the int check skips it; the
        // next test expects INT_MAX for that value.
        if (c.value.getType() != Value::Type::INT64) {
            EXPECT_EQ(c.value.asInt(), c.asInt) << c.asString;
        }
        EXPECT_EQ(c.value.asInt64(), c.asInt64) << c.asString;
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

// A number a type cannot hold reads as the nearest one it holds, as a settings file of another program's
// making can give: never its low bits, and never the undefined result of a conversion out of range.
TEST(Value, NumbersTooLargeForTheTypeReadAsTheNearest) {
    // -4294967297 is -(2^32 + 1): its low 32 bits alone would read as -1, so INT_MIN shows that
    // the value was clamped and not cut. 9223372036854775808.0 is 2^63, one more than INT64_MAX.
    // NaN has no nearest number and reads as 0.
    const struct {
        Value value;
        int asInt;
        int64_t asInt64;
        float asFloat;
    } cases[] = {
        {Value(int64_t{1} << 40), INT_MAX, int64_t{1} << 40, 1099511627776.0f},
        {Value(-(int64_t{1} << 40)), INT_MIN, -(int64_t{1} << 40), -1099511627776.0f},
        {Value(1e300), INT_MAX, INT64_MAX, FLT_MAX},
        {Value(-1e300), INT_MIN, INT64_MIN, -FLT_MAX},
        {Value(9223372036854775808.0), INT_MAX, INT64_MAX, 9223372036854775808.0f},
        {Value(std::nan("")), 0, 0, 0.0f},
        {Value(float(1e30)), INT_MAX, INT64_MAX, 1e30f},
        {Value("99999999999999999999"), INT_MAX, INT64_MAX, 1e20f},
        {Value("-4294967297"), INT_MIN, -4294967297, -4294967297.0f},
        {Value(HUGE_VAL), INT_MAX, INT64_MAX, FLT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.value.asString();
        EXPECT_EQ(c.value.asInt64(), c.asInt64) << c.value.asString();
        EXPECT_EQ(c.value.asFloat(), c.asFloat) << c.value.asString();
    }
}

TEST(Value, ContainersCopyDeeplyAndWrongTypesGiveEmpty) {
    engine::ValueMap inner{{"a", Value(1)}};
    Value map(engine::ValueMap{{"inner", Value(inner)}, {"list", Value(engine::ValueVector{Value(1), Value("x")})}});
    Value copy = map;
    // Writes through two levels of the copy. Were the inner map shared, the original would read 2
    // as well.
    copy.asValueMap()["inner"].asValueMap()["a"] = Value(2);
    EXPECT_EQ(map.asValueMap().at("inner").asValueMap().at("a").asInt(), 1);
    EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("a").asInt(), 2);
    EXPECT_EQ(map.asValueMap().at("list").asValueVector().size(), 2u);
    // A number read as a map gives an empty map, and a missing key gives a null value, so callers
    // can chain lookups without testing first.
    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(engine::valueAt(map.asValueMap(), "absent").isNull());
}

namespace {
// Counts living instances, so the test can see destruction without touching the freed object.
struct Counted : engine::Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
}  // namespace

TEST(Ref, AutoreleaseDropsTheFirstReferenceWhenThePoolDrains) {
    auto* object = new Counted();
    object->autorelease();
    // The count starts at 1 and this reference makes it 2. It has to be taken before the drain,
    // which drops the first one: 2 becomes 1, and the reset then destroys the object.
    engine::RefPtr<Counted> kept(object);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(object->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(Counted::alive, 0);
}
