// Text rules: UTF-8 counting and cutting, grouping, lines and wrapping, URL helpers.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/LocalizedManager.h"
#include "Util/CommonUtil.h"

namespace {

// Every character is 30 pixels wide at size 30, and scales with the size.
class FixedWidthText : public ::testing::Test {
protected:
    void SetUp() override {
        // setTextMeasure returns the measure it replaces. It is kept because the measure is shared
        // by the whole program: left in place, this one would set the widths in later tests.
        previous_ = CommonUtil::setTextMeasure(
            [](const std::string& text, int size) { return float(CommonUtil::getCountUTF8String(text) * size); });
    }
    void TearDown() override {
        CommonUtil::setTextMeasure(previous_);
        // The wrapping rules follow the current language, so the test that switches to English
        // must not leave it set for the next one.
        LocalizedManager::getInstance()->setCurrentLanguage(LocalizedManager::LANGUAGE_CHINESE_TRADITIONAL);
    }
    CommonUtil::TextMeasure previous_;
};

const std::string KA = "\xE5\x8D\xA1";  // three bytes

TEST(CommonUtilTextTest, Utf8CountingAndCutting) {
    std::string three = KA + KA + KA;
    // The count is in characters, not bytes: two of the three take 6 of the 9 bytes. A count of
    // zero or less gives an empty string, and one past the end gives the whole text.
    EXPECT_EQ(CommonUtil::createUTF8SubString(three, 2), KA + KA);
    EXPECT_EQ(CommonUtil::createUTF8SubString(three, 0), "");
    EXPECT_EQ(CommonUtil::createUTF8SubString(three, -4), "");
    EXPECT_EQ(CommonUtil::createUTF8SubString(three, 9), three);
    // Cut off inside a character: runs to the end.
    EXPECT_EQ(CommonUtil::createUTF8SubString("a" + KA.substr(0, 2), 2), "a" + KA.substr(0, 2));
    int single = -1, multi = -1;
    EXPECT_EQ(CommonUtil::getCountUTF8String("ab" + KA), 3);
    CommonUtil::getCountUTF8String("ab" + KA, single, multi);
    EXPECT_EQ(single, 2);
    EXPECT_EQ(multi, 1);
    EXPECT_EQ(CommonUtil::getCountUTF8String("\x80\x80"), 2);  // stray continuation bytes
}

TEST(CommonUtilTextTest, TrimRemovesEverywhereTrimlrOnlyAtTheEnds) {
    EXPECT_EQ(CommonUtil::trim(" a b \r", ' '), "ab\r");
    // The wide blank in front, E3 80 80, is stripped although only " " is passed. The literal is
    // split before the "b" because a hex escape would take that letter as another digit.
    EXPECT_EQ(CommonUtil::trimlr("\xE3\x80\x80 a\xE3\x80\x80"
                                 "b ",
                                 " "),
              "a b");
    EXPECT_EQ(CommonUtil::trimlr("   ", " "), "");
}

TEST(CommonUtilTextTest, SeparateGroupsDigits) {
    // Groups are counted from the right and the sign is no digit, so -999 gets no comma and 100000
    // none at the front. INT64_MIN has no positive counterpart in int64_t, so a plain negation
    // would overflow on it.
    const std::pair<int64_t, const char*> cases[] = {{0, "0"},
                                                     {999, "999"},
                                                     {1000, "1,000"},
                                                     {100000, "100,000"},
                                                     {-123456, "-123,456"},
                                                     {1234567, "1,234,567"},
                                                     {-999, "-999"},
                                                     {INT64_MIN, "-9,223,372,036,854,775,808"}};
    for (auto [value, text] : cases) EXPECT_EQ(CommonUtil::separate(value), text) << value;
}

TEST(CommonUtilTextTest, SplitTextAtLineFeeds) {
    using V = std::vector<std::string>;
    // The flag decides whether blank lines are kept. A line feed at the very end opens no further
    // line even when they are, and "\r" is ordinary text.
    EXPECT_EQ(CommonUtil::SplitText("a\n\nb", false), (V{"a", "b"}));
    EXPECT_EQ(CommonUtil::SplitText("a\n\nb", true), (V{"a", "", "b"}));
    EXPECT_EQ(CommonUtil::SplitText("a\r\nb\n", true), (V{"a\r", "b"}));
}

TEST_F(FixedWidthText, TenCharactersWrapIntoThreeThreeThreeOne) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += KA;
    std::vector<int> counts;
    // Three characters measure 90 and a fourth would make 120, over the limit of 100.
    for (const auto& line : CommonUtil::SplitText(text, 30, 100))
        counts.push_back(CommonUtil::getCountUTF8String(line));
    EXPECT_EQ(counts, (std::vector<int>{3, 3, 3, 1}));
    // Short lines stay, blank lines go.
    EXPECT_EQ(CommonUtil::SplitText("ab\n\ncd", 30, 100), (std::vector<std::string>{"ab", "cd"}));
    // Not even one character fits: the line comes back whole.
    EXPECT_EQ(CommonUtil::SplitText(KA + KA, 30, 20), (std::vector<std::string>{KA + KA}));
    EXPECT_EQ(CommonUtil::AddLineFeedCode(KA + KA, 30, 20), "\n" + KA + KA);
}

TEST_F(FixedWidthText, EnglishBreaksAtTheLastFittingBlankAndEndsWithoutOne) {
    LocalizedManager::getInstance()->setCurrentLanguage(LocalizedManager::LANGUAGE_ENGLISH);
    // Six characters fit in 60, which reaches the blank after "cd"; the feed replaces that blank,
    // so it is not carried into the next line.
    EXPECT_EQ(CommonUtil::AddLineFeedCode("ab cd ef", 10, 60), "ab cd\nef");
    EXPECT_EQ(CommonUtil::SplitText("ab cd ef gh", 10, 50), (std::vector<std::string>{"ab cd", "ef gh"}));
    // One long word: cut between letters, and the wrapping ends.
    EXPECT_EQ(CommonUtil::SplitText("abcdefg", 10, 30), (std::vector<std::string>{"abc", "def", "g"}));
}

TEST_F(FixedWidthText, CheckFontSizeCountsDownAndHasAFloor) {
    EXPECT_EQ(CommonUtil::checkFontSize("abcd", 20, 100), 20);
    // Size 30 gives a width of 120, and the size falls until 25 gives exactly 100, which fits.
    // With no width at all it stops at 1.
    EXPECT_EQ(CommonUtil::checkFontSize("abcd", 30, 100), 25);
    EXPECT_EQ(CommonUtil::checkFontSize("abcd", 30, 0), 1);
    EXPECT_EQ(CommonUtil::checkFontSize(nullptr, "abcd", 30, "text"), 30);
}

TEST(CommonUtilTextTest, PercentEscapesDecodeByteByByteUpToTheFirstNul) {
    // A NUL decoded from "%00" is kept and the text goes on after it, while a raw one in the input
    // ends the decoding. Both strings need an explicit length, as a plain literal would be cut at
    // its NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"%41+%e3%80%80", "A+\xE3\x80\x80"},  // "+" is no space here
        {"%4a%4A", "JJ"},
        {"ab%4", "ab%4"},  // cut off by the end
        {"ab%", "ab%"},
        {"100%", "100%"},
        {"%zz", "\xEF"},         // 16 * -1 + -1, kept to its low byte
        {"%4z%z4", "\x3F\xF4"},  // 16 * 4 - 1 and 16 * -1 + 4
        {"%%41", "\xF4\x31"},    // the escape takes the "%" and the "4", and "1" stays
        {"%00x", std::string("\0x", 2)},
        {std::string("a%41\0%42", 7), "aA"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CommonUtil::percent2str(in), out) << in;
}

TEST(CommonUtilTextTest, UrlHelpers) {
    EXPECT_EQ(CommonUtil::url_encode("a-._~ /\xE3"), "a-._~%20%2f%e3");
    EXPECT_EQ(CommonUtil::hex2dec('f'), 15);
    EXPECT_EQ(CommonUtil::hex2dec('g'), -1);
    std::string url = "velgrin.mipomipo://zendeskRequest?zendesk_section_name=abc&af_event_code=7";
    // "?&" is a set of end characters: "abc" stops at the "&" alone, and the last value runs to
    // the end of the text. A key that is absent gives an empty string.
    EXPECT_EQ(CommonUtil::extractString(url, "zendesk_section_name=", "?&"), "abc");
    EXPECT_EQ(CommonUtil::extractString(url, "af_event_code=", "?&"), "7");
    EXPECT_EQ(CommonUtil::extractString(url, "missing=", "?&"), "");
    using V = std::vector<std::string>;
    EXPECT_EQ(CommonUtil::splitString("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(CommonUtil::splitString("a,", ","), (V{"a", ""}));
    EXPECT_EQ(CommonUtil::splitString("ab", ","), (V{"ab"}));
}

}  // namespace

TEST(CommonUtilTextTest, TheDojoSeasonIsTheEventsSecondIdOrOne) {
    testing_support::loadTables(R"("MastEvent": [{"eventId": "dojo7", "eventName": "d", "startDate": 1, "endDate": 2,
                                                  "extraId": "3"}])");
    EXPECT_EQ(CommonUtil::getDojoRoundStr("dojo7"), "3");
    EXPECT_EQ(CommonUtil::getDojoRoundStr("nothing"), "1");
    testing_support::loadTables("");
}
