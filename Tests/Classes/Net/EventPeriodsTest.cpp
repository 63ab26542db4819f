// The normal map's campaigns: periods that include both bounds, records filed by sequence number or stage, the
// one-stage challenge table, and the stage information asked of the server only when the running period changes.
#include <gtest/gtest.h>

#include "Classes/Data/Info/EventTestSupport.h"
#include "Core/JsonUtil.h"
#include "Net/HttpInfo.h"

namespace {

using testing_support::EventDataTest;

// With the request queue paused, a test can look at what would be sent and play the answer itself.
// Each test starts from empty tables.
class EventPeriods : public EventDataTest {
protected:
    void SetUp() override {
        EventDataTest::SetUp();
        clearAll();
        HttpInfo::getInstance()->pause();  // requests are queued, never sent
    }
    void TearDown() override {
        // The queue is emptied before it restarts, or the requests left by a test would be sent.
        HttpInfo::getInstance()->removeAllQueue();
        HttpInfo::getInstance()->restart();
        clearAll();
        EventDataTest::TearDown();
    }
    static void clearAll() {
        EventInfo& e = events();
        e.clearEventRainbowFlagDataList();
        e.clearEventRainbowFlagChallengeDataList();
        e.clearMapPouchDataList();
        e.clearMapPouchStageDataList();
        e.clearMapPouchGetDataList();
        e.clearOfferWallEventDataList();
        e.setLotteryFlag(false);
        e.setSettingFlag(false);
        // The last sequence numbers decide whether the server is asked again. They are reset to
        // -1, which no event here uses, so the first request of a test is not mistaken for a
        // repeated one.
        e.lastRainbowFlagEventSeq = -1;
        e.lastMapPouchEventSeq = -1;
    }
    // Answers the request at the front of the queue with `text` through its reader, then runs its callback.
    static void answerFront(void (HttpInfo::*reader)(HttpData*), const char* text) {
        HttpInfo* http = HttpInfo::getInstance();
        ASSERT_NE(http->front(), nullptr);
        rapidjson::Document answer;
        JsonUtil::Parse(text, &answer);
        HttpData* data = http->front();
        data->setReceivedData(&answer);
        (http->*reader)(data);
        data->execCallback();
        http->removeAllQueue();
    }
    static size_t queued() { return HttpInfo::getInstance()->queueSize(); }
};

}  // namespace

TEST_F(EventPeriods, PeriodsRunFromStartToEndBothIncluded) {
    events().addEventRainbowFlagData(7, 1000, 2000, 1);
    events().addMapPouchData(8, 2, 1000, 2000);
    events().addOfferWallEventData(9, 1000, 2000);
    for (const auto& [now, running] :
         {std::pair<int64_t, bool>{999, false}, {1000, true}, {2000, true}, {2001, false}}) {
        setNow(now);
        EXPECT_EQ(events().getRainbowFlagEventData() != nullptr, running) << now;
        EXPECT_EQ(events().getMapPouchData() != nullptr, running) << now;
        EXPECT_EQ(events().isOfferWall(), running) << now;
    }
    // The time is still 2001 here, after the end of the period. A lookup by sequence number
    // ignores the time, unlike the one without an argument.
    EXPECT_EQ(events().getMapPouchData(8)->getEventType(), MapPouchData::EVENT_TYPE_SECOND_LOOK);
    EXPECT_EQ(events().getMapPouchData(9), nullptr);
}

TEST_F(EventPeriods, AnEqualSequenceNumberUpdatesThePeriodInItsPlace) {
    events().addEventRainbowFlagData(7, 0, 10, 1);
    events().addEventRainbowFlagData(3, 0, 10, 1);
    events().addEventRainbowFlagData(7, 50, 60, 4);
    events().addOfferWallEventData(1, 0, 10);
    events().addOfferWallEventData(1, 20, 30);
    ASSERT_EQ(events().rainbowFlagEventDataList.size(), 2u);
    // Number 7 keeps the first place although its second record arrived after number 3, while its
    // start and stage count are the new ones.
    EXPECT_EQ(events().rainbowFlagEventDataList[0]->getStartDate(), 50);
    EXPECT_EQ(events().rainbowFlagEventDataList[0]->getStageCnt(), 4);
    ASSERT_EQ(events().offerWallEventDataList.size(), 1u);
    setNow(25);
    EXPECT_EQ(events().getOfferWallEventData()->getStartDate(), 20);

    // The next period is the first in list order that starts later, not the nearest.
    events().clearEventRainbowFlagDataList();
    events().addEventRainbowFlagData(1, 300, 400, 1);
    events().addEventRainbowFlagData(2, 100, 150, 1);
    events().addEventRainbowFlagData(3, 200, 250, 1);
    const auto& list = events().rainbowFlagEventDataList;
    EXPECT_EQ(events().getNextRainbowFlagEventData(list[0].get()), nullptr);
    // Number 2 starts at 100. Number 3 at 200 would be nearer, but number 1 at 300 stands earlier
    // in the list and is taken. Number 1 itself has no later period, so its next one is null.
    EXPECT_EQ(events().getNextRainbowFlagEventData(list[1].get()), list[0].get());
    EXPECT_EQ(events().getNextRainbowFlagEventData(list[2].get()), list[0].get());
    EXPECT_EQ(events().getNextRainbowFlagEventData(nullptr), nullptr);
}

TEST_F(EventPeriods, PouchesAreFiledByStage) {
    events().addMapPouchStageData(1, 105, 5000, false, {{511, 100}});
    // The stage is the key and not the sequence number, so this record replaces the one of event 1
    // entirely: event, received flag and rewards.
    events().addMapPouchStageData(2, 105, 6000, true, {{512, 1}, {101, 2}});
    events().addMapPouchGetData(2, 106, {{503, 3}});
    EXPECT_EQ(events().getMapPouchStageDataList().size(), 1u);
    const MapPouchStageData* pouch = events().getMapPouchStageDataList(105);
    ASSERT_NE(pouch, nullptr);
    EXPECT_EQ(pouch->getMapPouchEventSeq(), 2);
    EXPECT_TRUE(pouch->getReceivedFlag());
    EXPECT_EQ(pouch->rewardList, (PouchRewardList{{512, 1}, {101, 2}}));
    EXPECT_TRUE(events().isMapPouchStageData(105));
    // Stage 106 was filed only among the received pouches. The two tables are separate, so neither
    // lookup finds the other's stage.
    EXPECT_FALSE(events().isMapPouchStageData(106));
    EXPECT_EQ(events().getMapPouchGetData(106)->rewardList, (PouchRewardList{{503, 3}}));
    EXPECT_EQ(events().getMapPouchGetData(105), nullptr);
}

TEST_F(EventPeriods, TheChallengeStageIsAskedOncePerPeriod) {
    events().addEventRainbowFlagData(11, 1000, 2000, 1);
    setNow(1500);
    int called = 0;
    events().reqRainbowChallengeStageInfo([&] { ++called; });
    ASSERT_EQ(queued(), 1u);
    EXPECT_EQ(HttpInfo::getInstance()->front()->_protocolId, HttpProtocol::RAINBOW_CHALLENGE_STAGE_INFO);
    // The callback waits for the answer, so the caller cannot read the stages before they are
    // stored.
    EXPECT_EQ(called, 0);
    answerFront(&HttpInfo::receiveRainbowChallengeStageInfo, R"({"lotteryFlag": 2, "rainbowFlagStageList": [
        {"stageId": 101, "clearFlag": 1}, {"stageId": 102, "clearFlag": 0}]})");
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(events().getLotteryFlag());
    // Two stages arrive but the table keeps one, 102, which is not cleared yet. The lottery flag
    // is true for the number 2 as well as for 1.
    EXPECT_EQ(events().getRainbowFlagChallengeDataList(), (std::map<int32_t, bool>{{102, false}}));
    EXPECT_FALSE(events().isRainbowFlagChallengeStage(101));

    // A rainbow flag on the challenge stage marks it cleared.
    events().addEventRainbowFlagChallengeData(102, true);
    EXPECT_EQ(events().getRainbowFlagChallengeDataList(), (std::map<int32_t, bool>{{102, true}}));

    // The same period again answers from memory.
    events().reqRainbowChallengeStageInfo([&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(queued(), 0u);
    EXPECT_TRUE(events().getLotteryFlag());
    EXPECT_TRUE(events().isRainbowFlagChallengeStage(102));

    // Outside any period the challenge is forgotten without asking.
    setNow(2500);
    events().reqRainbowChallengeStageInfo([&] { ++called; });
    EXPECT_EQ(called, 3);
    EXPECT_EQ(queued(), 0u);
    EXPECT_FALSE(events().getLotteryFlag());
    EXPECT_TRUE(events().getRainbowFlagChallengeDataList().empty());
    // The remembered number survives the end of the period, although the flag and the table are
    // emptied.
    EXPECT_EQ(events().lastRainbowFlagEventSeq, 11);

    // A new period asks again.
    events().addEventRainbowFlagData(12, 2400, 3000, 1);
    events().reqRainbowChallengeStageInfo([&] { ++called; });
    EXPECT_EQ(queued(), 1u);
    // The new number is remembered as soon as the request is queued, before any answer has come.
    EXPECT_EQ(events().lastRainbowFlagEventSeq, 12);
}

TEST_F(EventPeriods, PouchStagesAreAskedOncePerPeriod) {
    events().addMapPouchStageData(1, 105, 0, false, {});
    events().setSettingFlag(true);
    int called = 0;
    // No pouch period has been added yet, so the call asks nothing, drops the leftover stage and
    // the setting flag, and still runs the callback.
    events().reqMapPouchStageInfo([&] { ++called; });
    EXPECT_EQ(called, 1);
    EXPECT_EQ(queued(), 0u);
    EXPECT_FALSE(events().getSettingFlag());
    EXPECT_TRUE(events().getMapPouchStageDataList().empty());

    events().addMapPouchData(4, 1, 0, 1000);
    events().reqMapPouchStageInfo([&] { ++called; });
    ASSERT_EQ(queued(), 1u);
    EXPECT_EQ(HttpInfo::getInstance()->front()->_protocolId, HttpProtocol::MAP_POUCH_STAGE_INFO);
    answerFront(&HttpInfo::receiveMapPouchStageInfo, R"({"settingFlag": 1, "mapPouchStageList": [
        {"stageId": 105, "limitDate": 1700000000123, "receivedFlag": 1,
            "rewardList": [{"commodityId": 511, "rewardCount": 30}]},
        {"mapPouchEventSeq": 4, "stageId": 106}]})");
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(events().getSettingFlag());
    const MapPouchStageData* first = events().getMapPouchStageDataList(105);
    ASSERT_NE(first, nullptr);
    // This stage came without a sequence number, which is read as 0 and not filled in from the
    // running event 4. In the same way, stage 106 without a reward list gets an empty one.
    EXPECT_EQ(first->getMapPouchEventSeq(), 0);
    EXPECT_EQ(first->getLimitDate(), 1'700'000'000'123);
    EXPECT_EQ(first->rewardList, (PouchRewardList{{511, 30}}));
    EXPECT_TRUE(events().getMapPouchStageDataList(106)->rewardList.empty());

    events().reqMapPouchStageInfo([&] { ++called; });
    EXPECT_EQ(called, 3);
    EXPECT_EQ(queued(), 0u);
    // Unlike the challenge table, this one keeps every stage of the answer, and a repeated call
    // leaves both in place.
    EXPECT_EQ(events().getMapPouchStageDataList().size(), 2u);
}
