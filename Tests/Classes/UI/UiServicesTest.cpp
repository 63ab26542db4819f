// The game's own services that the windows and the header ask about the map in play read the root manager's
// game record, not fixed answers.
#include <gtest/gtest.h>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/TutorialInfo.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/UiServices.h"

namespace {

class UiServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        forgetTheMapInPlay();
        UiServices::reset();
    }
    void TearDown() override {
        forgetTheMapInPlay();
        UiServices::reset();
    }
    static void forgetTheMapInPlay() {
        GameData* data = GameManager::getInstance()->getGameData();
        data->setLastMapType(MapInfo::NORMAL);
        data->setLastEventId("");
        data->eventPoint = 0;
    }
};

TEST_F(UiServicesTest, TheMapInPlayAndItsEventPointsComeFromTheGameRecord) {
    const UiServices::Game& game = UiServices::get().game;
    EXPECT_FALSE(game.isEventMap());
    EXPECT_FALSE(game.isDojoMap());

    GameData* data = GameManager::getInstance()->getGameData();
    data->setLastMapType(MapInfo::EVENT);
    data->setLastEventId("ev_17");
    data->eventPoint = 45;
    EXPECT_TRUE(game.isEventMap());
    EXPECT_FALSE(game.isDojoMap());
    EXPECT_EQ(game.lastEventId(), "ev_17");
    EXPECT_EQ(game.eventPoint(), 45);

    data->setLastMapType(MapInfo::DOJO);
    EXPECT_TRUE(game.isDojoMap());
    EXPECT_FALSE(game.isEventMap());
}

// A step logged as done when the first chain is skipped reaches the server as a completion, not only the list.
TEST_F(UiServicesTest, ATutorialStepLoggedAsDoneIsSentToTheServer) {
    HttpInfo* http = HttpInfo::getInstance();
    http->removeAllQueue();
    http->pause();
    TutorialInfo::getInstance()->completedTutorialList.clear();
    UiServices::get().tutorial.sendLog(10303);
    EXPECT_TRUE(TutorialInfo::getInstance()->isCompletedTutorial(10303));
    ASSERT_EQ(http->queueSize(), 1u);
    EXPECT_EQ(http->front()->_protocolId, HttpProtocol::SET_TUTORIAL_LOG);
    EXPECT_EQ(http->front()->_requestJson["tutorialId"].GetInt(), 10303);
    EXPECT_EQ(http->front()->_requestJson["recordType"].GetInt(), 2);
    http->removeAllQueue();
    http->restart();
    TutorialInfo::getInstance()->completedTutorialList.clear();
}

}  // namespace
