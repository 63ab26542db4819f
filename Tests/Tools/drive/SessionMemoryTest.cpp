// A long session's growth is the slope its stages share: the map's swing from stage to stage, a big block held at
// some readings only and each stage's first, warming-up play fit none, and a real growth of a few KB a play shows
// through a swing of tens of MB.
#include "Tools/drive/SessionMemory.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using drive::MemoryReading;

// What the map holds around each of 30 stages, in KB: a swing of up to 28 MB from one stage to the next.
long mapLevel(int stage) {
    return 320'000 + long(stage * 7919 % 29) * 1000;
}

// Plays 1 to `plays` cycling over the 30 stages, read every `every` plays, growing by `kbPerPlay` a play; the
// first turn of the cycle reads 20 MB lower, as a session warms up. With `blocks`, about one reading in four, at
// random, also holds a block of 24 MB, as the allocator keeps one mapped or has let it go by then.
std::vector<MemoryReading> session(int plays, int every, double kbPerPlay, bool blocks = false) {
    std::vector<MemoryReading> readings;
    for (int play = every; play <= plays; play += every) {
        const int stage = (play - 1) % 30 + 1;
        const long warmUp = play <= 30 ? -20'000 : 0;
        const long block = blocks && (unsigned(play) * 2654435761u >> 13) % 4 == 0 ? 24'576 : 0;
        readings.push_back({play, stage, mapLevel(stage) + warmUp + block + long(kbPerPlay * play), 400'000});
    }
    return readings;
}

TEST(SessionMemoryTest, TheSlopeIsTheGrowthAloneWhateverTheStagesSwingAndHowOftenTheyAreRead) {
    struct Case {
        int every;
        double kbPerPlay;
        int firstPlay, stages;
    };
    // Every tenth play lands on stages 10, 20 and 30 in turn: a period of three readings.
    for (const Case c : {Case{1, 0, 31, 30}, Case{1, 4, 31, 30}, Case{10, 0, 40, 3}, Case{10, 6, 40, 3}}) {
        SCOPED_TRACE(testing::Message() << "every " << c.every << " plays, " << c.kbPerPlay << " KB a play");
        const std::optional<drive::SessionGrowth> growth = drive::fitSessionGrowth(session(200, c.every, c.kbPerPlay));
        ASSERT_TRUE(growth);
        EXPECT_NEAR(growth->kbPerPlay, c.kbPerPlay, 1e-6);
        EXPECT_EQ(growth->firstPlay, c.firstPlay);
        EXPECT_EQ(growth->lastPlay, 200);
        EXPECT_EQ(growth->stages, c.stages);
        EXPECT_EQ(growth->readings, (200 - c.firstPlay) / c.every + 1);
        // The level at the first play counted is the stages' mean there.
        double level = 0;
        for (int stage = c.every; stage <= 30; stage += c.every) level += double(mapLevel(stage));
        level = level / (30 / c.every) + c.kbPerPlay * c.firstPlay;
        EXPECT_NEAR(growth->kbAtFirst, level, 2000);
        EXPECT_NEAR(growth->percent(), 100 * c.kbPerPlay * (200 - c.firstPlay) / level, 0.01);
    }
    // 5 KB a play over 169 plays is 0.26 % of the map's level: under the budget, and not zero.
    EXPECT_NEAR(drive::fitSessionGrowth(session(200, 1, 5))->percent(), 0.25, 0.02);
}

// The same seed reads a stage 24-28 MB apart from one run to the next: a big block the allocator has kept mapped
// or not, which a leak of a few KB a play must show through.
TEST(SessionMemoryTest, ABlockHeldAtSomeReadingsOnlyTiltsNoSlope) {
    for (const double kbPerPlay : {0.0, 4.0}) {
        const std::optional<drive::SessionGrowth> growth = drive::fitSessionGrowth(session(200, 1, kbPerPlay, true));
        ASSERT_TRUE(growth);
        EXPECT_NEAR(growth->kbPerPlay, kbPerPlay, 0.5);
    }
}

TEST(SessionMemoryTest, NoGrowthIsFittedUntilAStageHasBeenReadTwiceAfterItsFirstPlay) {
    EXPECT_FALSE(drive::fitSessionGrowth({}));
    EXPECT_FALSE(drive::fitSessionGrowth(session(30, 1, 0)));
    EXPECT_FALSE(drive::fitSessionGrowth(session(60, 1, 0)));
    const std::optional<drive::SessionGrowth> growth = drive::fitSessionGrowth(session(62, 1, 3));
    ASSERT_TRUE(growth);
    EXPECT_EQ(growth->stages, 2);
    EXPECT_NEAR(growth->kbPerPlay, 3, 1e-6);
    // The same stage read twice at the same play fits no slope either.
    EXPECT_FALSE(drive::fitSessionGrowth({{5, 5, 100, 100}, {7, 5, 100, 100}, {7, 5, 200, 200}}));
}

TEST(SessionMemoryTest, TheReadingLineIsReadBackAsWritten) {
    const MemoryReading reading{140, 20, 336'700, 385'240};
    const std::string line = drive::formatMemoryReading(reading);
    EXPECT_EQ(line, "autoplay: resident memory 336700 KB after play 140 of stage 20, peak 385240 KB");
    const std::optional<MemoryReading> back = drive::parseMemoryReading(line + "\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->play, 140);
    EXPECT_EQ(back->stage, 20);
    EXPECT_EQ(back->kb, 336'700);
    EXPECT_EQ(back->peakKb, 385'240);
    for (const char* other : {"autoplay: play 140, stage 20, started at once, ended after 3 moves and 0 continues",
                              "autoplay: resident memory 336700 KB after play 140, peak 385240 KB", ""})
        EXPECT_FALSE(drive::parseMemoryReading(other)) << other;
}

}  // namespace
