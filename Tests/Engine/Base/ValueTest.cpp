#include "Engine/Base/Value.h"

#include <gtest/gtest.h>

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
    const Case cases[] = {
        {Value(7), 7, 7, true, "7"},       {Value(int64_t{1} << 40), 0, int64_t{1} << 40, true, "1099511627776"},
        {Value("42"), 42, 42, true, "42"}, {Value("1"), 1, 1, true, "1"},
        {Value("0"), 0, 0, false, "0"},    {Value("true"), 0, 0, true, "true"},
        {Value(2.5), 2, 2, true, "2.5"},   {Value(false), 0, 0, false, "false"},
        {Value(), 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        if (c.value.getType() != Value::Type::INT64) {
            EXPECT_EQ(c.value.asInt(), c.asInt) << c.asString;
        }
        EXPECT_EQ(c.value.asInt64(), c.asInt64) << c.asString;
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, ContainersCopyDeeplyAndWrongTypesGiveEmpty) {
    engine::ValueMap inner{{"a", Value(1)}};
    Value map(engine::ValueMap{{"inner", Value(inner)}, {"list", Value(engine::ValueVector{Value(1), Value("x")})}});
    Value copy = map;
    copy.asValueMap()["inner"].asValueMap()["a"] = Value(2);
    EXPECT_EQ(map.asValueMap().at("inner").asValueMap().at("a").asInt(), 1);
    EXPECT_EQ(copy.asValueMap().at("inner").asValueMap().at("a").asInt(), 2);
    EXPECT_EQ(map.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_TRUE(Value(3).asValueMap().empty());
    EXPECT_TRUE(engine::valueAt(map.asValueMap(), "absent").isNull());
}

namespace {
struct Counted : engine::Ref {
    static inline int alive = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
};
}  // namespace

TEST(Ref, AutoreleaseDropsTheFirstReferenceWhenThePoolDrains) {
    auto* object = new Counted();
    object->autorelease();
    engine::RefPtr<Counted> kept(object);
    EXPECT_EQ(object->getReferenceCount(), 2u);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(object->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(Counted::alive, 0);
}
