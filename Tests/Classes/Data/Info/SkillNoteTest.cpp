// Skill notes: values of the growth row filled into the placeholders, with the spans the screens colour.
#include <gtest/gtest.h>

#include "Data/Info/MipoInfo.h"

TEST(SkillNote, FillsEachPlaceholderOnceAndRecordsShiftedSpans) {
    MipoSkillMast skill;
    skill.note = "Deletes effect_val pieces with probability% (effect_val2)";
    MipoSkillGrowthMast growth;
    growth.probability = 30;
    growth.effectVal = 3.0f;
    growth.effectVal2 = 1.5f;
    MipoInfo::NotePositions positions;
    EXPECT_EQ(MipoInfo::convertSkillNote(&skill, &growth, &positions), "Deletes 3 pieces with 30% (1.5)");
    // Each span is the start and length in the finished text. In the template probability starts
    // at 31; effect_val before it shrinks from ten characters to one, which moves it to 22.
    EXPECT_EQ(positions,
              (MipoInfo::NotePositions{{"probability", {22, 2}}, {"effect_val2", {27, 3}}, {"effect_val", {8, 1}}}));
}

TEST(SkillNote, ValuesShowATenthOnlyWhenItIsThere) {
    // 2.04 has no tenth to show and becomes 2, while 2.96 rounds up to 3.0 and keeps its zero.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{1.5f, "1.5"}, {2.0f, "2"}, {2.04f, "2"}, {2.96f, "3.0"}, {0.0f, "0"}};
    MipoSkillMast skill;
    // The name stands twice, and only the first is filled.
    skill.note = "x effect_val effect_val";
    for (const Case& c : cases) {
        MipoSkillGrowthMast growth;
        growth.effectVal = c.value;
        // A null pointer is accepted when the caller needs no spans.
        EXPECT_EQ(MipoInfo::convertSkillNote(&skill, &growth, nullptr), std::string("x ") + c.text + " effect_val");
    }
}
