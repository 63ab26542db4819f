// Piece lotting: mission pieces from the server's list, the refill pool with open mission pieces first, the
// adjusted start, and draws limited by the adjust master.
#include <gtest/gtest.h>

#include <set>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Clock.h"

namespace {

using testing_support::loadTables;

// StageInfo is a singleton that asks a callback for the state of the running play. The tests
// change the play field and call StageInfo again; the callback returns a copy of its current
// value, so a change takes effect at the next question.
class PieceLotting : public ::testing::Test {
protected:
    void SetUp() override {
        // A whole second, so that moving on by 999 ms in the shuffle test stays within the same
        // second.
        engine::Clock::useSteppedTime(1'700'000'000'000);
        // A fixed seed makes the random draws the same on each run.
        engine::Random::seed(7);
        stages.setLottingPlaySource([this] { return play; });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, so it must be removed before the fixture
        // goes, or the singleton would call into a destroyed object.
        stages.setLottingPlaySource(nullptr);
        stages.setAdjustStatus(false);
        stages.initPrepareData(0);
        loadTables("");
        engine::Clock::useRealTime();
    }
    // Gathers the distinct pieces drawn. With at most five pieces and 200 draws or more, one that
    // can be drawn is practically certain to turn up, so the set shows what the draw allows.
    std::set<int> drawn(int times) {
        std::set<int> ids;
        for (int i = 0; i < times; ++i) ids.insert(stages.getRandomLottedMipoId());
        return ids;
    }
    StageInfo& stages = *StageInfo::getInstance();
    LottingPlay play;
};

}  // namespace

TEST_F(PieceLotting, MissionPiecesIndexTheListAndWalkersTakeItsEnd) {
    loadTables(R"("MastStageMission": [{"stageId": 5, "gimmickId": 1, "mipoId": 2},
        {"stageId": 5, "gimmickId": 1, "mipoId": 2}, {"stageId": 5, "gimmickId": 21},
        {"stageId": 5, "gimmickId": 99999}])");
    stages.initPrepareData(5);
    EXPECT_EQ(stages.getStagePlaySeq(), -1);
    stages.setLottedMipoId({11, 12, 13, 14, 15});
    // mipoId 2 counts from 0 in the list and gives 13. The second row finds 13 taken and gets the
    // first free piece, 11. Gimmick 21 takes the last, 15, which then drops out of the appearing
    // pieces, and 99999 has no piece, hence -1.
    EXPECT_EQ(stages.getMissionMipoId(), (std::vector<int>{13, 11, 15, -1}));
    EXPECT_EQ(stages.getAppearMipoId(), (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(stages.getMipoNum(), 4);  // no stage master: the list's length
    // An index below 0 or past the end gives the last appearing piece, 14, and not an error.
    EXPECT_EQ(stages.getLottedMipoId(-1), 14);
    EXPECT_EQ(stages.getLottedMipoId(4), 14);
    EXPECT_EQ(stages.getLottedMipoId(1), 12);
    EXPECT_EQ(stages.getMaxMipoIndex(5), 2);
    EXPECT_THROW(stages.getMaxMipoIndex(6), std::out_of_range);
}

TEST_F(PieceLotting, RepeatedMissionsFallBackToTheFirstFreePiece) {
    loadTables(R"("MastStage": [{"stageId": 5, "mipoTypeCount": 3}], "MastStageMission": [
        {"stageId": 5, "gimmickId": 1, "mipoId": 0}, {"stageId": 5, "gimmickId": 1, "mipoId": 0},
        {"stageId": 5, "gimmickId": 1, "mipoId": 0}])");
    stages.initPrepareData(5);
    stages.setLottedMipoId({11, 12});
    // All three rows ask for index 0 of two pieces: the first gets 11, the second the free 12, and
    // the third, with none free, repeats 12.
    EXPECT_EQ(stages.getMissionMipoId(), (std::vector<int>{11, 12, 12}));
    EXPECT_EQ(stages.getMipoNum(), 3);
}

TEST_F(PieceLotting, PoolPutsOpenMissionPiecesFirstAndCutsToTheKindCount) {
    loadTables(R"("MastStage": [{"stageId": 5, "mipoTypeCount": 3}],
        "MastStageMission": [{"stageId": 5, "gimmickId": 3}])");
    stages.initPrepareData(5);
    stages.setLottedMipoId({11, 12, 13, 14});
    // An open mission on piece 12, tied to phase 2.
    play.missions = {{1, 12, 2}};
    play.missionPhase = 2;
    // The argument is added to the stage's kind count: 0 keeps 3 pieces, and the 1 used further
    // down makes 4.
    stages.constructAddMipoIdsAtTap(0);
    std::vector<int> pool = stages.getAddMipoIdsAtTap();
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0], 12);
    // The pieces behind the mission piece are shuffled, so they are compared as a set. The cut
    // comes from the list's order: 14, the fourth, is left out.
    EXPECT_EQ(std::set<int>(pool.begin() + 1, pool.end()), (std::set<int>{11, 13}));
    EXPECT_EQ(drawn(200), (std::set<int>{11, 12, 13}));

    play.missionPhase = 3;  // the mission's phase is over: 12 is one of the others
    stages.constructAddMipoIdsAtTap(1);
    pool = stages.getAddMipoIdsAtTap();
    EXPECT_EQ(std::set<int>(pool.begin(), pool.end()), (std::set<int>{11, 12, 13, 14}));
}

TEST_F(PieceLotting, ShufflesRepeatWithinOneSecond) {
    loadTables(R"("MastStage": [{"stageId": 5, "mipoTypeCount": 8}],
        "MastStageMission": [{"stageId": 5, "gimmickId": 3}])");
    stages.initPrepareData(5);
    stages.setLottedMipoId({1, 2, 3, 4, 5, 6, 7, 8});
    stages.constructAddMipoIdsAtTap(0);
    const std::vector<int> first = stages.getAddMipoIdsAtTap();
    engine::Clock::advanceMs(999);
    stages.constructAddMipoIdsAtTap(0);
    EXPECT_EQ(stages.getAddMipoIdsAtTap(), first);
    // A new second may by chance bring the same order again, so five are tried and one different
    // pool is enough.
    std::vector<std::vector<int>> later;
    for (int second = 1; second <= 5; ++second) {
        engine::Clock::advanceMs(1000);
        stages.constructAddMipoIdsAtTap(0);
        later.push_back(stages.getAddMipoIdsAtTap());
    }
    EXPECT_TRUE(std::any_of(later.begin(), later.end(), [&](const auto& pool) { return pool != first; }));
}

TEST_F(PieceLotting, AdjustedStartKeepsTheFirstKindsInLottedOrder) {
    loadTables(R"("MastStage": [{"stageId": 5, "mipoTypeCount": 5}],
        "MastStageMission": [{"stageId": 5, "gimmickId": 1, "mipoId": 3}],
        "MastStageAdjust": [{"stageId": 5, "adjAddMipoKind": 2}])");
    stages.initPrepareData(5);
    stages.setLottedMipoId({11, 12, 13, 14, 15});
    stages.setAdjustStatus(true);
    play.ruleTapCount = 30;
    play.missions = {{1, 14, 1}};
    // With 30 rule taps the adjusted start lasts through tap 3 and has ended at tap 4.
    for (int taps = 0; taps <= 3; ++taps) {
        play.tapCount = taps;
        EXPECT_TRUE(stages.isAdjustLottedMipo());
        stages.constructAddMipoIdsAtTap(0);
        // The open mission piece 14 leads and the others keep their lotted order, unshuffled. The
        // adjust row's 2 kinds come on top of it, so 14, 11 and 12 can be drawn.
        EXPECT_EQ(stages.getAddMipoIdsAtTap(), (std::vector<int>{14, 11, 12, 13, 15}));
        EXPECT_EQ(drawn(200), (std::set<int>{14, 11, 12}));
    }
    play.tapCount = 4;
    EXPECT_FALSE(stages.isAdjustLottedMipo());
    stages.constructAddMipoIdsAtTap(0);
    const std::vector<int> pool = stages.getAddMipoIdsAtTap();
    EXPECT_EQ(pool[0], 14);
    // The others are shuffled now, so the three drawable pieces are read from the pool itself.
    EXPECT_EQ(drawn(300), std::set<int>(pool.begin(), pool.begin() + 3));

    struct Case {
        int ruleTaps, taps, kinds;
        bool adjusted;
    } cases[] = {{9, 1, 5, true}, {9, 2, 5, false}, {0, 1, 5, true}, {30, 0, 2, false}};
    // With 9 or 0 rule taps, tap 1 is still adjusted. The last case is within the taps, but its
    // pool has 2 kinds and is not adjusted.
    for (const Case& c : cases) {
        play.ruleTapCount = c.ruleTaps;
        play.tapCount = c.taps;
        stages.initPrepareData(5);
        stages.setLottedMipoId({11, 12, 13, 14, 15});
        // The argument is a difference from the stage's 5 kinds: 5 wanted gives 0, and 2 wanted
        // gives -3.
        stages.constructAddMipoIdsAtTap(c.kinds - stages.getMipoNum());
        EXPECT_EQ(stages.isAdjustLottedMipo(), c.adjusted) << c.ruleTaps << " " << c.taps << " " << c.kinds;
    }
}

TEST_F(PieceLotting, AdjustMasterNarrowsDrawsOnlyAfterTheFirstTap) {
    loadTables(R"("MastStage": [{"stageId": 5, "mipoTypeCount": 4}],
        "MastStageMission": [{"stageId": 5, "gimmickId": 3}],
        "MastStageAdjust": [{"stageId": 5, "adjAddMipoKind": 2}])");
    stages.initPrepareData(5);
    stages.setLottedMipoId({11, 12, 13, 14});
    EXPECT_EQ(drawn(300), (std::set<int>{11, 12, 13, 14}));
    // From the first tap on, the limit of 2 applies. No mission is open, so nothing is added to it
    // and just the pool's first two pieces are drawn.
    play.tapCount = 1;
    const std::vector<int> pool = stages.getAddMipoIdsAtTap();
    EXPECT_EQ(drawn(300), std::set<int>(pool.begin(), pool.begin() + 2));
    EXPECT_NE(stages.getLottedMipoId(999), 0);
}
