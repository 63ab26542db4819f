/*
 * Checks how JSON text becomes a document and how values are then read from it by name. Reading is
 * lenient: a member that is missing, of another type or too large gives the caller's default, and
 * a list that is not there gives no calls. Parsing is strict: Parse and ParseEvery throw on text
 * they refuse, while ParseBounded and ParseFileBounded answer false. The bounds tests build their
 * texts from MAX_DEPTH and MAX_TEXT_BYTES, so they follow when a limit is changed.
 */
#include "Core/JsonUtil.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"

namespace {

// Bad text throws out of here, so a slip in a test's JSON fails that test at once. The document
// owns its values and is moved to the caller.
rapidjson::Document parse(const char* text) {
    rapidjson::Document document;
    JsonUtil::Parse(text, &document);
    return document;
}

}  // namespace

TEST(JsonUtil, ExtractsNumbersAndTextsWithDefaults) {
    const rapidjson::Document json =
        parse(R"({"n": 3, "big": 1700000000123, "text": "abc", "real": 4.0, "half": 2.5, "s": "7", "n": 9})");
    EXPECT_EQ(JsonUtil::ExtractInt(json, "n", 7), 3);  // the first of two equal names
    EXPECT_EQ(JsonUtil::ExtractInt(json, "missing", 7), 7);
    // Names are compared with case, so "N" does not find "n".
    EXPECT_EQ(JsonUtil::ExtractInt(json, "N", 7), 7);
    // A real with no fraction counts as an integer: 4.0 gives 4, while 2.5 below gives the
    // default.
    EXPECT_EQ(JsonUtil::ExtractInt(json, "real", 7), 4);
    // Values that do not fit read as missing.
    EXPECT_EQ(JsonUtil::ExtractInt(json, "big", 7), 7);
    EXPECT_EQ(JsonUtil::ExtractInt(json, "half", 7), 7);
    EXPECT_EQ(JsonUtil::ExtractInt(json, "s", 7), 7);
    // 1700000000123 is above 2147483647, so the int reading gives its default, yet it fits 64 bits
    // and comes back whole.
    EXPECT_EQ(JsonUtil::ExtractInt64(json, "big", -1), 1700000000123LL);
    EXPECT_EQ(JsonUtil::ExtractInt64(json, "missing", -1), int64_t{-1});
    EXPECT_EQ(JsonUtil::ExtractString(json, "text", "none"), "abc");
    EXPECT_EQ(JsonUtil::ExtractString(json, "missing", "none"), "none");
    // A number is not turned into text; the default is returned.
    EXPECT_EQ(JsonUtil::ExtractString(json, "n", "none"), "none");
}

TEST(JsonUtil, TextStopsAtItsFirstNul) {
    // The parser turns the escape into a real NUL inside the text, and what follows it is dropped
    // on reading.
    const rapidjson::Document json = parse(R"({"text": "ab\u0000cd"})");
    EXPECT_EQ(JsonUtil::ExtractString(json, "text", ""), "ab");
}

TEST(JsonUtil, WalksArraysInOrder) {
    const rapidjson::Document json = parse(R"({"list": [1, 2, 3], "empty": [], "ids": [5, "x", 6], "obj": {}})");
    std::vector<int> seen;
    JsonUtil::Every(json, "list", [&](const rapidjson::Value& v) { seen.push_back(v.GetInt()); });
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    int calls = 0;
    // An empty array, a missing name and a member that is an object are treated alike: no calls
    // and no error.
    for (const char* name : {"empty", "missing", "obj"}) {
        JsonUtil::Every(json, name, [&](const rapidjson::Value&) { ++calls; });
    }
    EXPECT_EQ(calls, 0);
    // An element of another type is skipped, not read as 0, so positions in the result need not
    // match those in the array.
    EXPECT_EQ(JsonUtil::ExtractIntList(json, "ids"), (std::vector<int>{5, 6}));
    EXPECT_TRUE(JsonUtil::ExtractIntList(json, "missing").empty());
}

TEST(JsonUtil, NonObjectsHaveNoMembers) {
    // RapidJSON asserts when members are looked up in something that is not an object, so the
    // helpers have to check the type first.
    const rapidjson::Document json = parse(R"([{"n": 1}])");
    EXPECT_EQ(JsonUtil::ExtractInt(json, "n", 5), 5);
    EXPECT_EQ(JsonUtil::FindMember(json, "n"), nullptr);
    int calls = 0;
    JsonUtil::Every(json, "n", [&](const rapidjson::Value&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

TEST(JsonUtil, ParsingIsStrict) {
    rapidjson::Document document;
    // RapidJSON takes trailing commas, comments and NaN only when asked to by flags; this test
    // fails if one of those is switched on. Cut-off and empty texts are refused as well.
    for (const char* bad : {R"({"a": 1,})", "{/* no */}", "[NaN]", "{", ""}) {
        EXPECT_THROW(JsonUtil::Parse(bad, &document), std::exception) << bad;
    }
    EXPECT_THROW(JsonUtil::Parse(nullptr, &document), std::exception);
    // The whole text is parsed before the name is looked up, so a bad text throws even where "a"
    // could not be found.
    EXPECT_THROW(JsonUtil::ParseEvery("[1,]", "a", [](const rapidjson::Value&) {}), std::exception);
    std::vector<std::string> seen;
    JsonUtil::ParseEvery(R"({"a": ["x", "y"]})", "a",
                         [&](const rapidjson::Value& v) { seen.push_back(v.GetString()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"x", "y"}));
}

TEST(JsonUtil, ConvertsOnlyWhatFits) {
    struct Case {
        const char* json;
        JsonUtil::Conversion asInt;
        JsonUtil::Conversion asInt64;
    };
    using C = JsonUtil::Conversion;
    // The rows stand on both sides of each limit: 2147483647 is the largest int, and one more is
    // OUT_OF_RANGE for ToInt but OK for ToInt64. A whole number that is too large is OUT_OF_RANGE,
    // while one with a fraction, such as 0.5, is WRONG_TYPE.
    const Case cases[] = {
        {"2147483647", C::OK, C::OK},
        {"-2147483648", C::OK, C::OK},
        {"2147483648", C::OUT_OF_RANGE, C::OK},
        {"9223372036854775807", C::OUT_OF_RANGE, C::OK},
        {"18446744073709551615", C::OUT_OF_RANGE, C::OUT_OF_RANGE},
        {"1e300", C::OUT_OF_RANGE, C::OUT_OF_RANGE},
        {"3.0", C::OK, C::OK},
        {"0.5", C::WRONG_TYPE, C::WRONG_TYPE},
        {"true", C::WRONG_TYPE, C::WRONG_TYPE},
        {"null", C::WRONG_TYPE, C::WRONG_TYPE},
        {"\"1\"", C::WRONG_TYPE, C::WRONG_TYPE},
    };
    for (const Case& c : cases) {
        rapidjson::Document value = parse(c.json);
        int i = 0;
        int64_t l = 0;
        EXPECT_EQ(JsonUtil::ToInt(value, &i), c.asInt) << c.json;
        EXPECT_EQ(JsonUtil::ToInt64(value, &l), c.asInt64) << c.json;
    }
    float f = 0;
    EXPECT_EQ(JsonUtil::ToFloat(parse("2"), &f), JsonUtil::Conversion::OK);
    EXPECT_EQ(f, 2.0f);
    // 1e300 is a valid double but lies beyond the largest float, about 3.4e38.
    EXPECT_EQ(JsonUtil::ToFloat(parse("1e300"), &f), JsonUtil::Conversion::OUT_OF_RANGE);
    EXPECT_EQ(JsonUtil::ToFloat(parse("\"2\""), &f), JsonUtil::Conversion::WRONG_TYPE);
}

// Text nested or grown past what is read is refused as malformed text is, before any recursion can overflow.
TEST(JsonUtil, ParsingIsBoundedInDepthAndSize) {
    rapidjson::Document document;
    const int limit = JsonUtil::MAX_DEPTH;
    // Alternates arrays and objects, so both kinds count towards the depth: nested(3) gives
    // [{"a":[0]}]. The closing loop runs backwards to match the opening order.
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += i % 2 ? "{\"a\":" : "[";
        text += "0";
        for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "}" : "]";
        return text;
    };
    EXPECT_TRUE(JsonUtil::ParseBounded(nested(limit), &document));
    EXPECT_TRUE(document.IsArray());
    EXPECT_FALSE(JsonUtil::ParseBounded(nested(limit + 1), &document));
    // A refusal also empties the document, so the array parsed just before cannot be mistaken for
    // the new result.
    EXPECT_TRUE(document.IsNull());
    EXPECT_THROW(JsonUtil::Parse(nested(limit + 1).c_str(), &document), std::exception);
    EXPECT_FALSE(JsonUtil::ParseBounded(std::string(200000, '['), &document));
    EXPECT_FALSE(JsonUtil::ParseBounded(std::string(200000, '{'), &document));
    // Brackets inside texts, behind escaped quotes too, nest nothing.
    const std::string quoted = R"({"a": ")" + std::string(1000, '[') + R"(\"\\)" + std::string(1000, '{') + "\"}";
    EXPECT_TRUE(JsonUtil::ParseBounded(quoted, &document));
    // 1000 square brackets, one quote, one backslash and 1000 braces make 2002 characters once the
    // escapes are decoded.
    EXPECT_EQ(JsonUtil::ExtractString(document, "a", "").size(), 2002u);
    // The size counts bytes of the whole text, blanks too.
    std::string padded = "[1]" + std::string(JsonUtil::MAX_TEXT_BYTES - 3, ' ');
    // Three bytes of JSON and the blanks make exactly MAX_TEXT_BYTES, which is still accepted; one
    // more blank is refused.
    EXPECT_TRUE(JsonUtil::ParseBounded(padded, &document));
    padded += ' ';
    EXPECT_FALSE(JsonUtil::ParseBounded(padded, &document));
    // The deepest point counts, not the number of brackets: two are opened and closed, then three
    // are opened. They need not be closed.
    EXPECT_EQ(JsonUtil::NestingDepth("[[]] [[[", 10), 3);
}

TEST(JsonUtil, AFileIsParsedOnlyWhenItIsThereWholeAndInBounds) {
    testing_support::TempDir dir;
    rapidjson::Document document;
    EXPECT_FALSE(JsonUtil::ParseFileBounded(dir / "missing.json", &document));
    // A folder is refused just as a missing file is.
    EXPECT_FALSE(JsonUtil::ParseFileBounded(dir.path(), &document));
    engine::FileUtils::getInstance().writeStringToFile(R"({"a": 1})", dir / "good.json");
    ASSERT_TRUE(JsonUtil::ParseFileBounded(dir / "good.json", &document));
    EXPECT_EQ(JsonUtil::ExtractInt(document, "a", 0), 1);
    engine::FileUtils::getInstance().writeStringToFile(std::string(100000, '['), dir / "deep.json");
    EXPECT_FALSE(JsonUtil::ParseFileBounded(dir / "deep.json", &document));
    // Valid JSON apart from its length, three bytes over the limit, so nothing but the size can be
    // the cause of the refusal.
    engine::FileUtils::getInstance().writeStringToFile("[1]" + std::string(JsonUtil::MAX_TEXT_BYTES, ' '),
                                                       dir / "long.json");
    EXPECT_FALSE(JsonUtil::ParseFileBounded(dir / "long.json", &document));
}
