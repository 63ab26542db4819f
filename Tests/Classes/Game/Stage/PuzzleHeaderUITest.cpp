// The stage header on the real "ui_puzzle" and "sk_common" projects over a stage rule: scores reach GameData only
// through "event_AddScore", flags follow the star scores, moves added raise the allowance, mission panels count
// delivered targets down and send the phase and all-done events from their motions, and the skill effects add
// at their peak.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Engine/Base/MissLog.h"
#include "Game/Mipo/Board/BoardScreen.h"
#include "Game/Stage/PuzzleHeaderUI.h"
#include "Tools/bench/BoardStage.h"
#include "UI/GaugeSprite.h"
#include "UI/NumberSpriteCell.h"

namespace {

class PuzzleHeaderTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        for (const std::string& file : board_stage::boardProjects())
            ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData(file).empty());
        ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ui/ui_puzzle.ssbp").empty());
        ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ch/sk_common.ssbp").empty());
        events.addListener("event_PuzzleHeaderMissionPhaseOK", [this](engine::EventCustom*) { ++phaseOk; });
        events.addListener("event_PuzzleHeaderMissionAllOK", [this](engine::EventCustom*) { ++allOk; });
    }
    void TearDown() override {
        if (!engine::MissLog::all().empty()) ADD_FAILURE() << engine::MissLog::all().front().name;
        UiScreen::TearDown();
    }
    // A stage of star scores 1000, 2000 and 3000 with the given missions' counts, all of phase 1 unless given.
    PuzzleHeaderUI* open(const std::vector<std::pair<int, int>>& missions, int moves = 20) {
        board_stage::Stage stage;
        stage.moves = moves;
        stage.stars[0] = 1000;
        stage.stars[1] = 2000;
        stage.stars[2] = 3000;
        stage.missions.clear();
        int id = 1;
        for (auto [count, phase] : missions) {
            if (!stage.missions.empty()) stage.missions += ", ";
            stage.missions += R"({"stageId": 1, "stageMissionId": )" + std::to_string(id++) +
                              R"(, "gimmickId": 1, "mipoId": 0, "bossId": 0, "count": )" + std::to_string(count) +
                              R"(, "phase": )" + std::to_string(phase) + "}";
        }
        board_stage::load(stage);
        data()->maxTapCount = moves;
        window = UiAnime::create("ui_puzzle");
        rootLayer_->addChild(window);
        window->play("layout_puzzle_header/layout_puzzle_header", 1);
        header = PuzzleHeaderUI::createWithPlayer(window);
        rootLayer_->addChild(header);
        engine::MissLog::clear();
        frames(1);
        return header;
    }
    static GameData* data() { return GameData::getInstance(); }
    // Layouts run at 30 frames a second, the board's frame counts at 60, the test steps at 60.
    void wait(float seconds) { frames(int(std::lround(seconds * 60))); }
    // Where the score gauge's bar ends on the flag line.
    float barEnd() const {
        return PuzzleHeaderUI::FLAG_LINE_X + header->getScoreGauge()->getTarget() * PuzzleHeaderUI::FLAG_LINE_W;
    }
    int missionMipo(int n) { return data()->rule.getMissionList().at(size_t(n))->mipoId; }

    EventManager events;
    UiAnime* window = nullptr;
    PuzzleHeaderUI* header = nullptr;
    int phaseOk = 0, allOk = 0;
};

TEST_F(PuzzleHeaderTest, ScoreReachesTheStageOnlyThroughTheHeader) {
    open({{10, 1}});
    EXPECT_EQ(PuzzleHeaderUI::_instance, header);
    EventManager::dispatchAddScoreEvent(500, 0);
    EXPECT_EQ(data()->score, 500);
    EXPECT_EQ(header->getScoreNumber()->getTargetNumber(), 500);
    EXPECT_FLOAT_EQ(header->getScoreGauge()->getTarget(), 500 * 0.9f / 3000);
    // Kinds the header does not know add nothing.
    EventManager::dispatchAddScoreEvent(700, 4);
    EXPECT_EQ(data()->score, 500);
    // A score past what the counter can show stays whole in the stage.
    EventManager::dispatchAddScoreEvent(1'000'000'000, 0);
    EXPECT_EQ(data()->score, 1'000'000'500);
    EXPECT_EQ(header->getScoreNumber()->getTargetNumber(), 999999999);
    EXPECT_FLOAT_EQ(header->getScoreGauge()->getTarget(), 1);
}

// The board reaches the header through the one on show: this one while it is on screen, none once it has gone,
// so a later board's markers and counts never land on a freed header.
TEST_F(PuzzleHeaderTest, TheBoardFindsTheHeaderOnlyWhileItIsOnScreen) {
    open({{10, 1}});
    EXPECT_EQ(BoardHeader::shown(), header);
    engine::RefPtr<PuzzleHeaderUI> kept(header);
    header->removeFromParent();
    header = nullptr;
    EXPECT_EQ(BoardHeader::shown(), kept.get());
    kept.reset();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(BoardHeader::shown(), nullptr);
}

TEST_F(PuzzleHeaderTest, OneScorePassingTwoStarScoresRaisesBothFlags) {
    open({{10, 1}});
    ASSERT_NE(header->getFlagPlayer(1), nullptr);
    ASSERT_NE(header->getFlagPlayer(3), nullptr);
    EXPECT_EQ(header->getFlagPlayer(4), nullptr);
    EXPECT_EQ(header->getFlagPlayer(1)->getMotionName(), "flag_1_stop");
    // The flags stand along the line at their share of the last star score.
    EXPECT_FLOAT_EQ(header->getFlagPlayer(1)->getPositionX(), 1000.f * 228 / 3000 * 0.9f + 119);
    EXPECT_FLOAT_EQ(header->getFlagPlayer(3)->getPositionY(), -105);
    header->addScore(2100);
    EXPECT_EQ(header->getShownFlags(), 2);
    EXPECT_EQ(header->getFlagPlayer(1)->getMotionName(), "flag_1_get");
    EXPECT_EQ(header->getFlagPlayer(2)->getMotionName(), "flag_2_get");
    EXPECT_EQ(header->getFlagPlayer(3)->getMotionName(), "flag_3_stop");
    header->addScore(0);
    EXPECT_EQ(data()->score, 2100);
}

// Each flag stands where the bar ends once its star score is reached, and the bar does not pass a flag before.
TEST_F(PuzzleHeaderTest, TheBarReachesEachFlagAsItsScoreIsEarned) {
    open({{10, 1}});
    const int stars[] = {1000, 2000, 3000};
    int reached = 0;
    for (int n = 0; n < 3; ++n) {
        UiAnime* flag = header->getFlagPlayer(n + 1);
        ASSERT_NE(flag, nullptr);
        header->addScore(stars[n] - 1 - reached);
        EXPECT_LT(barEnd(), flag->getPositionX()) << "flag " << n + 1;
        header->addScore(1);
        reached = stars[n];
        EXPECT_EQ(header->getShownFlags(), n + 1);
        EXPECT_NEAR(barEnd(), flag->getPositionX(), 0.01f) << "flag " << n + 1;
    }
}

TEST_F(PuzzleHeaderTest, AScoreSkillAddsWhenItsNumberPeaks) {
    open({{10, 1}});
    // The gain's number peaks at its frame 57, 1.9 s in.
    EventManager::dispatchAddScoreEvent(1234, 1);
    wait(1.7f);
    EXPECT_EQ(data()->score, 0);
    wait(0.4f);
    EXPECT_EQ(data()->score, 1234);
    // A gain of nothing shows no number and goes on at once.
    int called = 0;
    header->playSkillAnime(PuzzleHeaderUI::HEADER_ANIME_SCORE, 0, [&] { ++called; });
    header->playSkillAnime(PuzzleHeaderUI::HEADER_ANIME_MOVES, -3, [&] { ++called; });
    EXPECT_EQ(called, 2);
}

TEST_F(PuzzleHeaderTest, AddedMovesRaiseTheAllowanceAndTheCounterFollows) {
    open({{10, 1}}, 4);
    EXPECT_EQ(header->getMovesNumber()->getTargetNumber(), 4);
    EventManager::dispatchAddMovesEvent(3, 2);
    EXPECT_EQ(data()->getMaxTapCount(), 7);
    wait(2);
    EXPECT_EQ(header->getMovesNumber()->getTargetNumber(), 7);
    EXPECT_EQ(header->getMovesCounter()->getMotionName(), "move_stop");
    // Five or fewer left: the counter rings.
    data()->tapCount = 3;
    EventManager::dispatchAddMovesEvent(1, 3);
    EXPECT_EQ(data()->getMaxTapCount(), 8);
    wait(2.2f);
    EXPECT_EQ(header->getMovesCounter()->getMotionName(), "move_alarm");
    EventManager::dispatchAddMovesEvent(5, 9);
    EXPECT_EQ(data()->getMaxTapCount(), 8);
}

TEST_F(PuzzleHeaderTest, ContinueRingsTheAlarmAtFiveMovesLeft) {
    for (int left : {5, 6}) {
        open({{10, 1}}, 10);
        data()->tapCount = 10 - left;
        header->stopMoveAnime();
        header->continueGame();
        EXPECT_EQ(header->getMovesCounter()->getMotionName(), left == 5 ? "move_alarm" : "move_stop") << left;
    }
}

TEST_F(PuzzleHeaderTest, PanelsStandRightToLeftAndCountDeliveredTargetsDown) {
    open({{2, 1}, {5, 1}, {4, 2}});
    ASSERT_EQ(header->getMissionPanelCount(), 3);
    // Panel 0 stands at the placeholder numbered 3, the leftmost; the placeholders themselves are hidden.
    EXPECT_LT(header->getPanelPlayer(0)->getPositionX(), header->getPanelPlayer(2)->getPositionX());
    EXPECT_EQ(header->getMissionNsc(0)->getTargetNumber(), 2);
    EXPECT_EQ(header->getPanelKind(2), PuzzleHeaderUI::MISSION_LOCK);
    EXPECT_TRUE(header->isMissionOngoing(0));

    EventManager::dispatchDeleteMissionEvent(1, missionMipo(0), 0, {0, 0});
    EventManager::dispatchDeleteMissionEvent(1, missionMipo(0), 0, {40, 0});
    wait(1);
    EXPECT_FALSE(header->isMissionOngoing(0));
    EXPECT_TRUE(header->isMissionOK(0));
    // The phase's other panel is still open: no phase event yet.
    wait(1.5f);
    EXPECT_EQ(phaseOk, 0);
    // A target of a done panel, or of no mission, is ignored.
    EventManager::dispatchDeleteMissionEvent(1, missionMipo(0), 0, {0, 0});
    EventManager::dispatchDeleteMissionEvent(1, 99, 0, {0, 0});
    EXPECT_EQ(header->getPanelKind(0), PuzzleHeaderUI::MISSION_OK);
}

TEST_F(PuzzleHeaderTest, TheLastPanelOfAPhaseSendsThePhaseEventAndTheLastOfAllTheAllDoneEvent) {
    // The target flies for 40 board frames; the phase event follows 50 board frames after the count hits 0.
    open({{1, 1}, {1, 2}});
    EventManager::dispatchDeleteMissionEvent(1, missionMipo(0), 0, {0, 0});
    wait(1.3f);
    EXPECT_EQ(phaseOk, 0);
    wait(0.5f);
    EXPECT_EQ(phaseOk, 1);
    EXPECT_EQ(allOk, 0);

    // The board moves on to phase 2 and opens its panel.
    data()->missionPhase = 2;
    header->playMissionUnlock(2);
    EXPECT_EQ(header->getPanelKind(1), PuzzleHeaderUI::MISSION_UNLOCK);
    wait(0.8f);
    EXPECT_EQ(header->getPanelKind(1), PuzzleHeaderUI::MISSION_ACTIVE);
    // The last target: all done once the panel's done motion (0.6 s) has played after the flight.
    EventManager::dispatchDeleteMissionEvent(1, missionMipo(1), 0, {0, 0});
    wait(1);
    EXPECT_EQ(allOk, 0);
    wait(0.5f);
    EXPECT_EQ(allOk, 1);
    wait(1.5f);
    EXPECT_EQ(phaseOk, 1);
}

TEST_F(PuzzleHeaderTest, TheFixedFillCounterWalksOneByOne) {
    open({{10, 1}});
    header->playSkillFillMipoFixNum(missionMipo(0), 10, false);
    EXPECT_EQ(header->getFillFixShownCount(), 10);
    ASSERT_NE(header->getChildByName(PuzzleHeaderUI::FILL_FIX_NODE_NAME), nullptr);
    header->playSkillFillMipoFixNum(missionMipo(0), 5, true);
    // Five steps over half a second, one every 0.1 s (six test frames); sampled between the steps.
    std::vector<int> shown{header->getFillFixShownCount()};
    frames(3);
    for (int step = 0; step < 6; ++step) {
        frames(6);
        shown.push_back(header->getFillFixShownCount());
    }
    EXPECT_EQ(shown, (std::vector<int>{10, 9, 8, 7, 6, 5, 5}));
    // Below one the counter shows 0 and goes half a second later.
    header->playSkillFillMipoFixNum(missionMipo(0), -2, false);
    wait(0.3f);
    EXPECT_NE(header->getChildByName(PuzzleHeaderUI::FILL_FIX_NODE_NAME), nullptr);
    wait(0.3f);
    EXPECT_EQ(header->getChildByName(PuzzleHeaderUI::FILL_FIX_NODE_NAME), nullptr);
}

TEST_F(PuzzleHeaderTest, TheDeadEndBannerRunsItsCallbackWhenItEnds) {
    open({{10, 1}});
    int called = 0;
    header->playPerfectDeadEndText([&] { ++called; });
    EXPECT_EQ(header->getBannerPlayer()->getMotionName(), "txt_shuffle_2");
    wait(2.3f);
    EXPECT_EQ(called, 0);
    wait(0.7f);
    EXPECT_EQ(called, 1);
}

}  // namespace
