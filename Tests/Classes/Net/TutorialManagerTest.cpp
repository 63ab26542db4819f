// The tutorial's state: starts, chains, skips and their completions with the events they raise, the
// board and window questions, and the skip rules by id.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/Support/StoredState.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/TutorialManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"
#include "Net/HttpInfo.h"

namespace {

using testing_support::loadTables;

// 1001 -> 1002 -> 1003 with trigger 1; 2001 -> 2002 starts with a puzzle; 3001 alone; 130101 -> 130102 is the
// third pre-stage item's tutorial; 10305 is the forced step.
constexpr const char* TABLES = R"("MastTutorial": [
    {"tutorialId": 1001, "type": 1, "trigger": 1, "stage": 0, "nextId": 1002},
    {"tutorialId": 1002, "type": 11, "trigger": 0, "stage": 0, "nextId": 1003},
    {"tutorialId": 1003, "type": 5, "trigger": 0, "stage": 0, "nextId": 0},
    {"tutorialId": 2001, "type": 2, "trigger": 2, "stage": 1, "nextId": 2002},
    {"tutorialId": 2002, "type": 3, "trigger": 0, "stage": 0, "nextId": 0},
    {"tutorialId": 3001, "type": 4, "trigger": 1, "stage": 0, "nextId": 0},
    {"tutorialId": 130101, "type": 4, "trigger": 1, "stage": 0, "nextId": 130102},
    {"tutorialId": 130102, "type": 4, "trigger": 0, "stage": 0, "nextId": 0},
    {"tutorialId": 10305, "type": 4, "trigger": 1, "stage": 0, "nextId": 0}],
  "MastCommodity": [
    {"commodityId": 304, "type": 3, "name": "d", "number": 1},
    {"commodityId": 301, "type": 3, "name": "a", "number": 1},
    {"commodityId": 110, "type": 1, "name": "x", "number": 1},
    {"commodityId": 303, "type": 3, "name": "c", "number": 1},
    {"commodityId": 302, "type": 3, "name": "b", "number": 1}],
  "MastEventTutorial": [
    {"eventId": "ev", "eventTutorialId": 5001, "type": 1, "trigger": 1, "stage": 0, "nextId": 5002},
    {"eventId": "ev", "eventTutorialId": 5002, "type": 1, "trigger": 0, "stage": 0, "nextId": 0}])";

class TutorialManagerTest : public testing_support::StoredStateTest {
protected:
    void SetUp() override {
        StoredStateTest::SetUp();
        HttpInfo::getInstance()->pause();  // the logs are queued, never sent
        loadTables(TABLES);
        TutorialInfo::getInstance()->completedTutorialList.clear();
        events_.addListener(GameEvent::TUTORIAL_END,
                            [this](engine::EventCustom* e) { ends_.push_back(EventManager::valueOf(e).asInt()); });
        events_.addListener(GameEvent::TUTORIAL_COMPLETED, [this](engine::EventCustom* e) {
            completions_.push_back(EventManager::valueOf(e).asInt());
        });
    }
    void TearDown() override {
        // Back to idle, and no listener left for the next test.
        tutorial()->skipTutorial(true);
        EventManager::dispatch(GameEvent::TUTORIAL_END, engine::Value(0));
        events_.removeAllListener();
        TutorialInfo::getInstance()->completedTutorialList.clear();
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->restart();
        StoredStateTest::TearDown();
    }
    static TutorialManager* tutorial() { return TutorialManager::getInstance(); }
    static const std::vector<int32_t>& logged() { return TutorialInfo::getInstance()->completedTutorialList; }
    int currentId() const {
        return tutorial()->getCurrentTutorial() ? tutorial()->getCurrentTutorial()->tutorialId : 0;
    }

    EventManager events_;
    std::vector<int> ends_, completions_;
};

TEST_F(TutorialManagerTest, AChainRunsToItsEndAndCompletesOnce) {
    tutorial()->startTutorial(1002);  // a middle step: the started id is the chain's first step
    EXPECT_EQ(currentId(), 1002);
    EXPECT_EQ(tutorial()->getStartedTutorialId(), 1001);
    EXPECT_TRUE(tutorial()->isPlaying(1001));
    EXPECT_FALSE(tutorial()->isPlaying(1002));
    EXPECT_TRUE(tutorial()->isMatrixMipoSelectable());
    EXPECT_FALSE(tutorial()->isMatrixTapable());

    tutorial()->advanceTutorial();
    EXPECT_EQ(currentId(), 1003);
    EXPECT_TRUE(ends_.empty());
    tutorial()->advanceTutorial();
    EXPECT_FALSE(tutorial()->isPlaying());
    EXPECT_EQ(tutorial()->getStartedTutorialId(), 0);
    EXPECT_EQ(ends_, std::vector<int>{1001});
    EXPECT_EQ(completions_, std::vector<int>{1001});
    EXPECT_EQ(logged(), std::vector<int32_t>{1001});
    // The server hears the start and the completion of the chain's first step.
    HttpInfo* http = HttpInfo::getInstance();
    ASSERT_EQ(http->queueSize(), 2u);
    EXPECT_EQ(http->front()->_protocolId, HttpProtocol::SET_TUTORIAL_LOG);
    EXPECT_EQ(http->front()->_requestJson["tutorialId"].GetInt(), 1001);
    EXPECT_EQ(http->front()->_requestJson["recordType"].GetInt(), TutorialManager::LOG_STARTED);

    // Nothing runs: advancing does nothing.
    tutorial()->advanceTutorial();
    EXPECT_EQ(ends_.size(), 1u);
}

// The masters load again while a step runs (a new master version): the step stays as it was, and the chain goes
// on in the new table.
TEST_F(TutorialManagerTest, TheRunningStepOutlivesAReloadOfTheMasters) {
    tutorial()->startTutorial(1001);
    loadTables(R"("MastTutorial": [
        {"tutorialId": 1002, "type": 11, "trigger": 0, "stage": 0, "nextId": 0}])");
    ASSERT_TRUE(tutorial()->isPlaying());
    EXPECT_EQ(currentId(), 1001);
    EXPECT_TRUE(tutorial()->isMatrixTapable()) << "type 1, as the step was read";
    tutorial()->advanceTutorial();
    EXPECT_EQ(currentId(), 1002);
    tutorial()->advanceTutorial();
    EXPECT_FALSE(tutorial()->isPlaying());
    EXPECT_EQ(ends_, std::vector<int>{1001});
}

TEST_F(TutorialManagerTest, APuzzleTutorialEndsWithoutItsOwnCompletion) {
    tutorial()->startTutorial(2001);
    EXPECT_TRUE(tutorial()->isMatrixTapable());
    tutorial()->advanceTutorial();
    tutorial()->advanceTutorial();
    EXPECT_EQ(ends_, std::vector<int>{2001});
    EXPECT_TRUE(completions_.empty());
    EXPECT_TRUE(logged().empty());
    EXPECT_EQ(tutorial()->getStartedTutorialId(), 2001);
}

TEST_F(TutorialManagerTest, AnUnknownIdStartsNothing) {
    tutorial()->startTutorial(1001);
    tutorial()->startTutorial(999);
    EXPECT_FALSE(tutorial()->isPlaying());
    EXPECT_EQ(tutorial()->getStartedTutorialId(), 0);
    // The earlier start's listener waits, but with no started id it completes nothing.
    tutorial()->skipTutorial(true);
    EventManager::dispatch(GameEvent::TUTORIAL_END, engine::Value(0));
    EXPECT_TRUE(completions_.empty());
    EXPECT_TRUE(logged().empty());
}

// The auto-skip of the first tutorial skips without an end and starts the next: the listener it leaves hears
// the next tutorial's end beside that tutorial's own, and must not log a tutorial 0.
TEST_F(TutorialManagerTest, ALeftListenerNeverCompletesTutorialZero) {
    tutorial()->startTutorial(3001);
    tutorial()->skipTutorial(false);
    EXPECT_FALSE(tutorial()->isPlaying());
    EXPECT_EQ(tutorial()->getStartedTutorialId(), 3001);
    EXPECT_TRUE(ends_.empty());

    tutorial()->startTutorial(1001);
    tutorial()->skipTutorial(true);
    EXPECT_EQ(ends_, std::vector<int>{1001});
    EXPECT_EQ(completions_, std::vector<int>{1001});
    EXPECT_EQ(logged(), std::vector<int32_t>{1001});
}

TEST_F(TutorialManagerTest, AWaitingListenerCompletesALaterPuzzleTutorial) {
    tutorial()->startTutorial(3001);
    tutorial()->skipTutorial(false);
    tutorial()->startTutorial(2001);  // registers no listener of its own
    tutorial()->skipTutorial(true);
    EXPECT_EQ(completions_, std::vector<int>{2001});
    EXPECT_EQ(tutorial()->getStartedTutorialId(), 0);
}

// An event map starts from the event's steps and logs into the event's record, but the chain goes on in the
// normal table, where the event's next step is not.
TEST_F(TutorialManagerTest, OnAnEventMapTheChainStillFollowsTheNormalTable) {
    GameData* stage = GameManager::getInstance()->getGameData();
    EventTutorialInfo* event = EventTutorialInfo::getInstance();
    event->applyEventTutorials("ev", true);
    stage->setLastMapType(MapInfo::EVENT);
    stage->setLastEventId("ev");
    tutorial()->startTutorial(5001);
    EXPECT_EQ(currentId(), 5001);
    EXPECT_EQ(tutorial()->getStartedTutorialId(), 5001);
    tutorial()->advanceTutorial();
    EXPECT_FALSE(tutorial()->isPlaying());
    EXPECT_EQ(completions_, std::vector<int>{5001});
    EXPECT_TRUE(logged().empty());
    EXPECT_TRUE(event->containTutorialLog("ev", 5001));

    stage->setLastMapType(MapInfo::NORMAL);
    stage->setLastEventId("");
    event->eventTutorialLogMap.clear();
    event->applyEventTutorials("", false);
    tutorial()->startTutorial(5001);
    EXPECT_FALSE(tutorial()->isPlaying());
}

TEST_F(TutorialManagerTest, SkipWithoutAStepRaisesNothingAndForcingTakesTheFixedStep) {
    tutorial()->skipTutorial(true);
    EXPECT_TRUE(ends_.empty());
    tutorial()->forcedTutorial();
    EXPECT_EQ(currentId(), TutorialManager::FORCED_TUTORIAL_ID);
    EXPECT_EQ(tutorial()->getStartedTutorialId(), 0);
}

TEST_F(TutorialManagerTest, PreStageItemTutorialsFollowTheItemsInIdOrder) {
    EXPECT_FALSE(tutorial()->isPlayingStageInfoBeforeItem(2));
    tutorial()->startTutorial(130102);
    // Items in id order: 301, 302, 303, 304; slot 2 is 303, whose tutorial starts at 130101.
    EXPECT_TRUE(tutorial()->isPlayingStageInfoBeforeItem(2));
    EXPECT_FALSE(tutorial()->isPlayingStageInfoBeforeItem(0));
    EXPECT_FALSE(tutorial()->isPlayingStageInfoBeforeItem(4));
    EXPECT_FALSE(tutorial()->isPlayingStageInfoBeforeItem(-1));
    EXPECT_FALSE(tutorial()->isPlayingStageInfoAfterItem());
    EXPECT_FALSE(tutorial()->isPlayingMyMipoExpandTutorial());
}

TEST_F(TutorialManagerTest, SkipRulesByIdRange) {
    struct Case {
        int id;
        bool autoSkip, skipButton;
    };
    const Case cases[] = {
        {101, true, true},    {301, true, true},      {401, false, false},   {405, false, false},  {601, false, true},
        {10101, true, true},  {10305, false, false},  {10306, true, false},  {10307, true, false}, {10308, true, true},
        {70203, true, true},  {70301, false, false},  {80203, false, false}, {80204, false, true}, {90201, true, true},
        {200201, true, true}, {200301, false, false}, {200304, false, true}, {5, false, true},
    };
    for (const Case& c : cases) EXPECT_FALSE(TutorialManager::isAutoSkipTutorial(c.id)) << c.id << " without skip-all";
    UserDefaultKey::setTutorialSkipAll();
    for (const Case& c : cases) {
        EXPECT_EQ(TutorialManager::isAutoSkipTutorial(c.id), c.autoSkip) << c.id;
        EXPECT_EQ(TutorialManager::isVisibleSkipButton(c.id), c.skipButton) << c.id;
    }
}

}  // namespace
