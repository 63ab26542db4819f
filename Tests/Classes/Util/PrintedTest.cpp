// Filling printf patterns: numbers and C texts, either kind of pattern, and no cut however long the text.
#include <gtest/gtest.h>

#include <string>

#include "Core/Printed.h"

namespace {

TEST(PrintedTest, FillsNumbersAndTexts) {
    EXPECT_EQ(printed("ui_tuto_gi_%05d.png", 42), "ui_tuto_gi_00042.png");
    EXPECT_EQ(printed("ma_stage_change/%d_%dev", 2, 3), "ma_stage_change/2_3ev");
    EXPECT_EQ(printed(std::string("anm_sub_normal_%zu"), size_t(7)), "anm_sub_normal_7");
    EXPECT_EQ(printed("%s min", "12"), "12 min");
    EXPECT_EQ(printed("%.1f%%", 12.5), "12.5%");
    EXPECT_EQ(printed(""), "");
}

TEST(PrintedTest, LongTextIsNotCut) {
    const std::string words(1000, 'a');
    const std::string text = printed(words + " %d", 5);
    EXPECT_EQ(text.size(), 1002u);
    EXPECT_EQ(text.substr(998), "aa 5");
    EXPECT_EQ(printed("[%s]", words.c_str()), "[" + words + "]");
}

}  // namespace
