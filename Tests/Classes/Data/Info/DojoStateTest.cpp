// The dojo: whether a season can be played, the level an unranked player shows, rank-ups, level costs and
// rewards, the two season rankings read from answers, certificates and the season result.
#include <gtest/gtest.h>

#include "Classes/Data/Info/EventTestSupport.h"
#include "Core/JsonUtil.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"

namespace {

using testing_support::EventDataTest;
using testing_support::loadTables;

// DojoInfo, GameData and the player data are singletons that outlive a test, so the fixture resets
// the dojo both before and after each one and puts back the map type that a test may have
// switched.
class DojoState : public EventDataTest {
protected:
    void SetUp() override {
        EventDataTest::SetUp();
        reset();
        // The last normal map is 2 and its last stage 20.
        loadTables(R"("MastMap": [{"mapId": 1, "mapType": 0}, {"mapId": 2, "mapType": 0}, {"mapId": 3, "mapType": 1}],
            "MastStage": [{"stageId": 10, "mapId": 1}, {"stageId": 19, "mapId": 2}, {"stageId": 20, "mapId": 2},
                {"stageId": 30, "mapId": 3}],
            "MastEventDojoLevel": [{"dojoLevel": 1, "clearCount": 3}, {"dojoLevel": 2, "clearCount": 5}],
            "MastEventDojoLevelReward": [{"dojoLevel": 2, "commodityId": 512, "amount": 10},
                {"dojoLevel": 1, "commodityId": 511, "amount": 100}])");
        // The season runs from 0 to 100000 ms and the clock starts in its middle, so a test
        // reaches the end only by moving the time itself.
        addSubEvent("dojo", 1, EventData::DOJO, 0, 100'000);
        setNow(50'000);
    }
    void TearDown() override {
        reset();
        GameManager::getInstance()->clearMyPlayerData();
        GameData::getInstance()->setLastMapType(MapInfo::NORMAL);
        EventDataTest::TearDown();
    }
    static void reset() {
        DojoInfo& d = dojo();
        d.dojoLevel = DojoInfo::DOJO_LEVEL_NONE;
        d.setPreDojoLevel(DojoInfo::DOJO_LEVEL_NONE);
        d.clearDojoRankingData();
        d.clearPreDojoRankingData();
        d.clearDojoRecordData();
    }
    static DojoInfo& dojo() { return *DojoInfo::getInstance(); }
    // Files a three-star record for each normal stage up to the given id. updateStageId runs after
    // the loop, when all the records it has to take into account are in.
    static void clearNormalStages(int upTo) {
        PlayerData* player = GameManager::getInstance()->getMyPlayerData();
        for (int id : {10, 19, 20}) {
            if (id <= upTo) player->addPlayerStageData(id, 100, 3, 0);
        }
        player->updateStageId();
    }
    // Takes a pointer to the reader so that one helper serves the current ranking, the previous
    // one and the certificates. The parsed document dies on return, so whatever a reader keeps
    // must be its own copy; the tests look at the rows only afterwards.
    static void read(void (DojoInfo::*reader)(const rapidjson::Value&), const char* text) {
        rapidjson::Document answer;
        JsonUtil::Parse(text, &answer);
        (dojo().*reader)(answer);
    }
};

}  // namespace

TEST_F(DojoState, PlayableOnceTheLastNormalStageIsCleared) {
    EXPECT_EQ(dojo().getDojoPlayStatus("none"), DojoInfo::NOT_DOJO);
    EXPECT_EQ(dojo().getEndDate("none"), 0);
    EXPECT_EQ(dojo().getEndDate("dojo"), 100'000);

    clearNormalStages(19);
    // Stage 19 is on the last normal map but is not its last stage, so the dojo stays shut. Stage
    // 30 never has to be cleared, since its map is of another type.
    EXPECT_EQ(dojo().getDojoPlayStatus("dojo"), DojoInfo::CLOSED);
    EXPECT_EQ(dojo().getDojoLevel(), DojoInfo::DOJO_LEVEL_NONE);
    clearNormalStages(20);
    EXPECT_EQ(dojo().getDojoPlayStatus("dojo"), DojoInfo::PLAYABLE);
    EXPECT_EQ(dojo().getDojoLevel(), 0);  // unranked but playable
    dojo().dojoLevel = 4;
    EXPECT_EQ(dojo().getDojoLevel(), 4);

    // On an event map the event's own records decide, whatever the normal ones say.
    GameData::getInstance()->setLastMapType(MapInfo::EVENT);
    // The map type last used picks which records are asked. There is no event record here, so the
    // dojo is closed although every normal stage is cleared.
    EXPECT_EQ(dojo().getDojoPlayStatus("dojo"), DojoInfo::CLOSED);
    GameData::getInstance()->setLastMapType(MapInfo::NORMAL);

    dojo().dojoLevel = DojoInfo::DOJO_LEVEL_MAX;
    EXPECT_EQ(dojo().getDojoPlayStatus("dojo"), DojoInfo::TOP_LEVEL);
    EXPECT_TRUE(dojo().isMaxDojoRank());
    // The table does have a level 1 row with a cost and a reward; at the top level both lookups
    // give up before they would return it.
    EXPECT_EQ(dojo().getNextLevelStepCount(1), 0);
    EXPECT_EQ(dojo().getNextReward(1), nullptr);
    // 999 ms are left here and the dojo counts as closed; with exactly 1000 ms left it is still
    // open. The check on the time comes before the one on the top level.
    setNow(100'000 - 999);  // the season ends within a second, even for the top level
    EXPECT_EQ(dojo().getDojoPlayStatus("dojo"), DojoInfo::CLOSED);
    setNow(100'000 - 1000);
    EXPECT_EQ(dojo().getDojoPlayStatus("dojo"), DojoInfo::TOP_LEVEL);

    // The running dojo excludes its end, so an unranked player then shows -1.
    dojo().dojoLevel = DojoInfo::DOJO_LEVEL_NONE;
    // Now equals the end date, so no dojo is running and the 0 shown to an unranked player during
    // the season falls back to -1.
    setNow(100'000);
    EXPECT_EQ(dojo().getDojoLevel(), DojoInfo::DOJO_LEVEL_NONE);
}

TEST_F(DojoState, RankUpsCostsAndRewards) {
    const struct {
        int pre, now;
        bool rankUp;
    } cases[] = {{-1, 0, false}, {-1, 1, true}, {3, 3, false}, {3, 4, true}, {4, 3, true}, {0, -1, true}};
    for (const auto& c : cases) {
        dojo().setPreDojoLevel(c.pre);
        dojo().dojoLevel = c.now;
        EXPECT_EQ(dojo().isRankUp(), c.rankUp) << c.pre << " " << c.now;
    }
    // The level has to be below the maximum for the lookups to reach the tables. A level without a
    // row costs 0 and has a null reward, so callers must check the pointer.
    dojo().dojoLevel = 0;
    EXPECT_EQ(dojo().getNextLevelStepCount(1), 3);
    EXPECT_EQ(dojo().getNextLevelStepCount(7), 0);
    EXPECT_EQ(dojo().getNextReward(2)->commodityId, 512);
    EXPECT_EQ(dojo().getNextReward(3), nullptr);
    std::vector<int> levels;
    for (const auto* reward : dojo().getDojoRewardMastList()) levels.push_back(reward->dojoLevel);
    // The rows were loaded with level 2 first; the list comes back sorted by level.
    EXPECT_EQ(levels, (std::vector<int>{1, 2}));
}

TEST_F(DojoState, RankingsAreRebuiltFromAnswers) {
    // This player is in the list before the answer is read and must be gone afterwards, which
    // shows that reading replaces the list and does not add to it.
    dojo().addDojoPlayer("stale", "x", 1, "u", 1, 0, 0, 0, 0, 0, 0, 0, 0, {}, {});
    read(&DojoInfo::addDojoLevelRankingListFromJson, R"({"dojoLevelRankingList": [
        {"playerId": "b", "userName": "B", "rank": 3, "dojoLevel": 5, "pictureId": 2, "titleId": 4,
            "totalLoginDays": 8, "stageId": 20, "stageFlagCount": 1, "stageGreatFlagCount": 2,
            "stageRainbowFlagCount": 3, "myMipoIdList": [{"mipoId": 11}], "titleList": [{"titleId": 9}]},
        {"playerId": "a", "userName": "A", "rank": 1, "dojoLevel": 9, "friendStatus": 2, "myBackgroundMipoId": 4,
            "titleList": []}],
        "preDojoLevelRankingList": [{"playerId": "c", "rank": 2, "dojoLevel": 1}]})");
    EXPECT_EQ(dojo().getDojoPlayer("stale"), nullptr);
    ASSERT_EQ(dojo().dojoRankingDataList.size(), 2u);
    // The answer lists rank 3 before rank 1, and the reader leaves the rows sorted by rank.
    EXPECT_EQ(dojo().dojoRankingDataList[0]->getPlayerId(), "a");
    const FriendData* b = dojo().getDojoPlayer("b");
    ASSERT_NE(b, nullptr);
    // Player b's entry lacks these fields. A missing friend status becomes -1, so it stays apart
    // from a real 0, while the other absent numbers become 0.
    EXPECT_EQ(b->getFriendStatus(), -1);
    EXPECT_EQ(b->getMyBackgroundMipoId(), 0);
    EXPECT_EQ(b->getFacebookFlg(), 0);
    EXPECT_EQ(b->getMyMipoIdList(), std::vector<int>{11});
    EXPECT_EQ(b->getTitleIdList(), std::vector<int>{9});
    EXPECT_EQ(b->getStageRainbowFlagCount(), 3);
    EXPECT_EQ(dojo().getDojoPlayer("a")->getFriendStatus(), 2);
    EXPECT_EQ(dojo().getPreDojoPlayer("c"), nullptr);  // the previous season is read apart

    read(&DojoInfo::addPreDojoLevelRankingListFromJson, R"({"preDojoLevelRankingList": [
        {"playerId": "c", "userName": "C", "rank": 2, "dojoLevel": 1}]})");
    EXPECT_EQ(dojo().getPreDojoRankingData("c")->getDojoLevel(), 1);
    EXPECT_EQ(dojo().getPreDojoPlayer("c")->getUserName(), "C");
    // Reading the previous season has left the current ranking as it was; the two are held apart.
    EXPECT_EQ(dojo().getDojoRankingData("a")->getRank(), 1);

    // A known player's row changes in place; a new one is sorted in.
    dojo().addDojoRankingData("a", 4, 2);
    dojo().addDojoRankingData("d", 2, 7);
    std::vector<std::string> order;
    for (const auto& row : dojo().dojoRankingDataList) order.push_back(row->getPlayerId());
    // The ranks are now d 2, b 3 and a 4, so the changed row of a has also moved from the front to
    // behind b.
    EXPECT_EQ(order, (std::vector<std::string>{"d", "b", "a"}));
    EXPECT_EQ(dojo().getDojoRankingData("a")->getDojoLevel(), 2);
}

TEST_F(DojoState, CertificatesAndTheSeasonResult) {
    // Without certificates both lookups answer null, not an empty record.
    EXPECT_EQ(dojo().getPreDojoRecordData(), nullptr);
    EXPECT_EQ(dojo().getBestDojoRecordData(), nullptr);
    read(&DojoInfo::addDojoLevelRecordListFromJson, R"({"dojoLevelRecordList": [
        {"eventId": "s1", "dojoLevel": 5, "recordDate": 1700000000001},
        {"eventId": "s2", "dojoLevel": 9, "recordDate": 1700000000003},
        {"eventId": "s3", "dojoLevel": 9, "recordDate": 1700000000002, "userName": "me"}]})");
    // Sorted by date, latest first, the order is s2, s3, s1, although the answer gave s1, s2, s3.
    // The previous record is simply the front of that list.
    EXPECT_EQ(dojo().getPreDojoRecordData()->getEventId(), "s2");
    // The list stays in latest-first order, so the first of the two level-9 records is s2.
    EXPECT_EQ(dojo().getBestDojoRecordData()->getEventId(), "s2");
    EXPECT_EQ(dojo().dojoRecordDataList[1]->getUserName(), "me");
    // The date in milliseconds is far beyond 32 bits and must come through the JSON reader
    // unshortened.
    EXPECT_EQ(dojo().dojoRecordDataList[1]->getRecordDate(), 1'700'000'000'002);

    // The season result is filled in two steps, first the standing and then the reward, which land
    // in the same struct; the rank-up reward has a holder of its own.
    dojo().setDojoSeasonFinishResult(true, "s3", 9, "me", 4, 6, 12);
    dojo().setDojoSeasonFinishResultReward(512, 30, 0);
    dojo().setDojoRankUpReward(511, 100, 0);
    EXPECT_EQ(dojo().getDojoSeasonFinishResult().amount, 30);
    EXPECT_EQ(dojo().getDojoRankUpReward().commodityId, 511);
    dojo().clearDojoSeasonFinishResult();
    const auto& result = dojo().getDojoSeasonFinishResult();
    EXPECT_FALSE(result.flag);
    EXPECT_EQ(result.eventId, "");
    EXPECT_EQ(result.dojoLevel, 0);
    EXPECT_EQ(result.amount, 0);
    // Since the old rank survives, code that shows the result has to look at the flag first and
    // not take a non-zero rank as a sign that a result is waiting.
    EXPECT_EQ(result.rank, 12);  // the rank is no part of the clearing
}
