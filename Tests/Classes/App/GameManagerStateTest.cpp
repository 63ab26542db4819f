// The root manager's shared state: the screen on the design area, the version label, the special event's
// rewards, the login conflict codes, the local player lookups, and the day check on return from the background.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Support/StoredState.h"
#include "Core/GameManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PackSaleData.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/View.h"
#include "Engine/Render/Label.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Net/HttpProtocol.h"
#include "Platform/HalvexSdkInterface.h"
#include "Util/CommonUtil.h"

namespace {

// 2026-04-01 14:59:59 UTC, one second before midnight in UTC+9.
constexpr int64_t BEFORE_MIDNIGHT_JST = 1775055599000;

class GameManagerStateTest : public testing_support::StoredStateTest {
protected:
    void SetUp() override {
        StoredStateTest::SetUp();
        previousSink_ = engine::setLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(previousSink_);
        GameManager* m = manager();
        m->clearMyPlayerData();
        m->clearSpecialEventRewardList();
        m->setLoginResultCode(0);
        m->setIsForceLinkProvider(false);
        m->setShowNewsAtMap(0);
        engine::Director::getInstance()->reset();
        StoredStateTest::TearDown();
    }
    static GameManager* manager() { return GameManager::getInstance(); }
    bool logged(const std::string& text) const {
        for (const std::string& line : logs_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    engine::LogSink previousSink_;
    std::vector<std::string> logs_;
};

TEST_F(GameManagerStateTest, TheScreenOnTheDesignArea) {
    engine::Director* director = engine::Director::getInstance();
    director->setView(std::make_unique<engine::HeadlessView>(engine::Size(1500, 3000)));
    director->getView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ExactFit);
    EXPECT_EQ(manager()->getDisplayWindowSize().height, 1500);
    EXPECT_EQ(manager()->getDisplayOrigin().y, -83);
    engine::Rect rect = manager()->getDisplayRect();
    EXPECT_EQ(rect.origin.x, 0);
    EXPECT_EQ(rect.origin.y, -83);
    EXPECT_EQ(rect.size.width, 750);
    EXPECT_EQ(rect.size.height, 1500);
    // The show-all design covers that screen exactly.
    director->getView()->setDesignResolutionSize(750, 1334, engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(manager()->getDisplayOrigin().y, 0);
}

TEST_F(GameManagerStateTest, VersionLabelAndRewards) {
    engine::RefPtr<engine::Label> label(GameManager::getVersionLabel());
    EXPECT_EQ(label->getString(), "Ver.1.0.3.97103");

    manager()->clearSpecialEventRewardList();
    EXPECT_TRUE(manager()->getSpecialEventRewardList().empty());
    manager()->addSpecialEventRewardData(10, 0, 50);
    manager()->addSpecialEventRewardData(20, 3, 1);
    RewardData* last = manager()->addSpecialEventRewardData(30, 7, 2);
    ASSERT_EQ(manager()->getSpecialEventRewardList().size(), 3u);
    EXPECT_EQ(manager()->getSpecialEventRewardList()[0]->getCommodityId(), 10);
    EXPECT_EQ(last->getParamId(), 7);
    manager()->setMyPurchaseData(1, 2, 30, 40);
    EXPECT_EQ(manager()->getMyPurchaseData()->getRuby(), 3);
    EXPECT_EQ(manager()->getMyPurchaseData()->getCoin(), 70);
}

TEST_F(GameManagerStateTest, LinkConflictCodes) {
    for (int code : {0, 80005, 80006, 80010, 80012}) {
        manager()->setLoginResultCode(code);
        EXPECT_FALSE(manager()->isLoginResultErrConnect()) << code;
    }
    for (int code : {80001, 80002, 80003, 80004, 80011}) {
        manager()->setLoginResultCode(code);
        EXPECT_TRUE(manager()->isLoginResultErrConnect()) << code;
        manager()->setIsForceLinkProvider(true);
        EXPECT_FALSE(manager()->isLoginResultErrConnect()) << code << " after agreeing to link again";
        manager()->setIsForceLinkProvider(false);
    }
}

TEST_F(GameManagerStateTest, TheLocalPlayer) {
    manager()->clearMyPlayerData();
    PlayerData* fresh = manager()->getMyPlayerData();
    EXPECT_EQ(fresh->playerId, "");
    EXPECT_FALSE(manager()->isMyPlayerId(""));
    manager()->setMyPlayerId("p1");
    EXPECT_EQ(manager()->getPlayerData("p1"), manager()->getMyPlayerData());
    EXPECT_EQ(manager()->getPlayerData("p2"), nullptr);
    manager()->clearMyPlayerData();
    EXPECT_EQ(manager()->getPlayerData("p1"), nullptr);
    EXPECT_TRUE(manager()->isMyPlayerId("p1"));
    EXPECT_TRUE(manager()->checkGetPlayerPurchaseData());
}

// What a new start of the app finds in memory: no player, token, campaign or last stage of the run before.
TEST_F(GameManagerStateTest, ForgettingAllLeavesWhatANewStartFinds) {
    GameManager* m = manager();
    m->setMyPlayerId("p1");
    m->setToken("secret");
    m->setNormalMapScrollOffset({0, -900});
    m->addSpecialEventRewardData(10, 0, 50);
    m->getGameData()->setLastEventId("ev-1");
    m->getEventInfo()->addMapPouchGetData(3, 2, {{511, 500}});
    HalvexSdkInterface* sdk = HalvexSdkInterface::getInstance();
    sdk->SetAdCDTimesInfobyType(AD_BONUS_GAME_START, {AD_BONUS_GAME_START, 0, engine::Clock::nowMs() + 3600000});
    ASSERT_FALSE(sdk->isRewardVideoGameStart());
    m->forgetAll();
    // A video watched in the run before does not hold back the next start's first one.
    EXPECT_TRUE(sdk->isRewardVideoGameStart());
    EXPECT_NE(m->getEventInfo(), nullptr);
    EXPECT_EQ(m->getEventInfo()->getMapPouchGetData(2), nullptr);
    EXPECT_EQ(m->getGameData()->getLastEventId(), "");
    EXPECT_EQ(m->getMyPlayerId(), "");
    EXPECT_EQ(m->getMyPlayerData()->playerId, "");
    EXPECT_FALSE(m->hasToken());
    EXPECT_EQ(m->getMasterVersion(), GameManager::MASTER_VERSION_INVALID);
    EXPECT_EQ(m->getNormalMapScrollOffset().y, 0);
    EXPECT_TRUE(m->getSpecialEventRewardList().empty());
}

TEST_F(GameManagerStateTest, AReturnWithoutAPlayerOnlyLogs) {
    manager()->clearMyPlayerData();
    manager()->applicationDidEnterBackground();
    EXPECT_EQ(manager()->getBackgroundTime(), 0);
    manager()->applicationWillEnterForeground();
    EXPECT_TRUE(logged("myPlayerData is nullptr"));
}

// Away a day at most: the day check runs at once, on the last request sent before the trip.
TEST_F(GameManagerStateTest, AReturnWithinADayChecksTheDayAtOnce) {
    struct Case {
        int64_t away;
        bool newDay;
    };
    for (const Case c : {Case{1000, true}, Case{GameManager::SUSPEND_LIMIT, true}}) {
        manager()->setServerTime(BEFORE_MIDNIGHT_JST);
        manager()->setLastSendTime();
        manager()->getMyPlayerData();
        manager()->setShowNewsAtMap(0);
        manager()->applicationDidEnterBackground();
        engine::Clock::advanceMs(c.away);
        logs_.clear();
        manager()->applicationWillEnterForeground();
        EXPECT_EQ(manager()->getBackgroundTime(), 0);
        EXPECT_FALSE(logged("reqRefreshToken")) << c.away;
        EXPECT_EQ(manager()->getShowNewsAtMap(), c.newDay ? 1 : 0) << c.away;
        engine::Clock::setNowMs(0);
    }
    // The same UTC+9 day changes nothing.
    manager()->setServerTime(BEFORE_MIDNIGHT_JST - 3600000);
    manager()->setLastSendTime();
    manager()->setShowNewsAtMap(0);
    manager()->applicationDidEnterBackground();
    engine::Clock::advanceMs(1800000);
    manager()->applicationWillEnterForeground();
    EXPECT_EQ(manager()->getShowNewsAtMap(), 0);
}

// Away longer: the login is refreshed first, and the day check waits for its answer.
TEST_F(GameManagerStateTest, AReturnAfterMoreThanADayRefreshesTheLogin) {
    manager()->setServerTime(BEFORE_MIDNIGHT_JST);
    manager()->setLastSendTime();
    manager()->getMyPlayerData();
    manager()->applicationDidEnterBackground();
    engine::Clock::advanceMs(GameManager::SUSPEND_LIMIT + 1);
    manager()->applicationWillEnterForeground();
    EXPECT_TRUE(logged("GameManager::reqRefreshToken"));
    EXPECT_TRUE(logged("time = 86400001"));
    EXPECT_EQ(manager()->getShowNewsAtMap(), 0);
}

// The refresh's answer comes after its sending moved the last send time to now: the new day is still seen.
TEST_F(GameManagerStateTest, TheRefreshAnswerStillNoticesTheNewDay) {
    HttpInfo* http = HttpInfo::getInstance();
    http->removeAllQueue();
    http->pause();
    manager()->setServerTime(BEFORE_MIDNIGHT_JST);
    manager()->setLastSendTime();
    manager()->getMyPlayerData();
    manager()->setShowNewsAtMap(0);
    manager()->applicationDidEnterBackground();
    engine::Clock::advanceMs(GameManager::SUSPEND_LIMIT + 1);
    manager()->applicationWillEnterForeground();
    HttpData* refresh = http->front();
    ASSERT_NE(refresh, nullptr);
    EXPECT_EQ(manager()->getShowNewsAtMap(), 0);  // not before the answer
    manager()->setLastSendTime();
    refresh->execCallback();
    EXPECT_EQ(manager()->getShowNewsAtMap(), 1);
    http->removeAllQueue();
    http->restart();
    engine::Clock::setNowMs(0);
}

// Without a linked account the forced login first lets the server drop the old link; the relink question
// waits for that answer.
TEST_F(GameManagerStateTest, AForcedLoginWithoutALinkSendsTheUnlinkFirst) {
    HttpInfo* http = HttpInfo::getInstance();
    http->removeAllQueue();
    http->pause();
    manager()->getMyPlayerData()->connectType = 0;
    manager()->reqLoginForceServer("channel", "user", "login-token");
    ASSERT_EQ(http->queueSize(), 1u);
    EXPECT_EQ(http->front()->_protocolId, HttpProtocol::LOGIN_FORCE);
    http->front()->execCallback();
    EXPECT_EQ(http->queueSize(), 2u);
    http->removeAllQueue();
    http->restart();
}

TEST_F(GameManagerStateTest, TheDayCheckJudgesTheTimeItIsGiven) {
    manager()->setServerTime(BEFORE_MIDNIGHT_JST + 2000);
    // Sending the refresh has just moved the last send time to now ...
    manager()->setLastSendTime();
    // ... but the check runs on the time read before it, yesterday in UTC+9.
    manager()->checkDayChangedSince(BEFORE_MIDNIGHT_JST);
    EXPECT_EQ(manager()->getShowNewsAtMap(), 1);
    // The stored last time moves to the end of the new day.
    EXPECT_EQ(CommonUtil::getLastTimes(), BEFORE_MIDNIGHT_JST / 1000 + 86400);
}

}  // namespace
