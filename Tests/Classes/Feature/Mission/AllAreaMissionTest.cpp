// The all-area mission list's order, what receiving all takes, and where received rewards go.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/Feature/Mission/MissionRowsFixture.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Mission/AllAreaMissionEventDialog.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"

namespace {

using Rows = missionfixture::MissionRowsFixture<MissionData, &MissionData::setAllAreaMissionId,
                                                &MissionData::getAllAreaMissionId>;

TEST(AllAreaMissionRows, ReadyRewardsFirstAndThisOpeningsRewardsKeepTheirPlace) {
    // 1 received before, 2 running, 3 ready, 4 received in this opening, 5 ready.
    Rows rows({{1, 5, 5, 511, 100, 1},
               {2, 1, 5, 511, 100, 0},
               {3, 5, 5, 511, 100, 0},
               {4, 5, 5, 511, 100, 1},
               {5, 9, 9, 101, 1, 0}});
    // The second argument holds the ids received in this opening. Row 4 is already marked
    // received, but being listed here it ranks with the ready rows 3 and 5 in id order, while row
    // 1, received and not listed, goes last behind the running row 2.
    allareamission::sortRows(rows.list, {4});
    EXPECT_EQ(rows.ids(), (std::vector<int>{3, 4, 5, 2, 1}));
    // With no ids listed, row 4 drops out of the ready group to the received ones behind row 2.
    // The call sorts the list as the first call left it, where 4 already stood ahead of 1, and the
    // expected order keeps them so.
    allareamission::sortRows(rows.list, {});
    EXPECT_EQ(rows.ids(), (std::vector<int>{3, 5, 2, 4, 1}));
}

TEST(AllAreaMissionRows, ReceivingAllWithThreeCloversHeldTakesTwoOfThreeOneCloverMissions) {
    // Rows 1 to 3 compete for the room left for 101, rows 4 and 5 are ready but barred by their
    // commodity, row 6 is still running, row 7 is already received, and row 8 is ready coins.
    Rows rows({{1, 1, 1, 101, 1, 0},
               {2, 1, 1, 101, 1, 0},
               {3, 1, 1, 101, 1, 0},
               {4, 1, 1, 801, 1, 0},
               {5, 1, 1, 110, 1, 0},
               {6, 0, 1, 511, 100, 0},
               {7, 1, 1, 511, 100, 1},
               {8, 1, 1, 511, 100, 0}});
    // The list may hold a null entry, here even the first one, and picking has to step over it.
    rows.list.insert(rows.list.begin(), nullptr);
    auto bulk = [](int commodity) { return commodity == 101 || commodity == 511; };
    // Three are held and five is the limit. The running total asked for is 1, 2, then 3: 3 + 1 and
    // 3 + 2 fit and give 22, 3 + 3 = 6 does not and gives 26, so mission 3 stays behind. Mission 8
    // is still taken, so one refusal must not end the picking.
    auto room = [](int commodity, int total) { return commodity == 101 && 3 + total > 5 ? 26 : 22; };
    EXPECT_EQ(allareamission::pickAll(rows.list, bulk, room), (std::vector<int>{1, 2, 8}));
    // Only pieces and endless clovers ready: nothing is taken.
    Rows none({{4, 1, 1, 801, 1, 0}, {5, 1, 1, 110, 1, 0}});
    EXPECT_TRUE(allareamission::pickAll(none.list, bulk, room).empty());
}

using AllAreaMissionReceive = uitest::UiScreen;

// The garden reads its own count of each material: petals that a garden mission brings are in it at once, as the
// server's answer holds them, not only after the next full fetch of the player, and never counted a second time.
// An answer without the store leaves the counts as they were.
TEST_F(AllAreaMissionReceive, GardenMaterialsJoinTheGardensStockAsTheAnswerHoldsThem) {
    // Missions 1 and 2 bring 3 + 2 = 5 of material 12, mission 3 one of material 13, and mission 4
    // 100 coins. On top of the 4 held, that makes the 9 and 1 of the first answer; adding the
    // rewards again to those counts would show 14 and 2.
    testing_support::loadTables(R"(
        "MastGardeningMaterial": [{"materialId": 12, "materialColor": 2}, {"materialId": 13, "materialColor": 3}],
        "MastEventAllAreaMission": [
            {"eventAllAreaMissionId": 1, "eventAllAreaMissionGroup": 1, "missionText": "a", "missionType": 1,
             "count": 1, "rewardCommodityId": 1101, "rewardParamId": 12, "rewardAmount": 3},
            {"eventAllAreaMissionId": 2, "eventAllAreaMissionGroup": 1, "missionText": "b", "missionType": 1,
             "count": 1, "rewardCommodityId": 1101, "rewardParamId": 12, "rewardAmount": 2},
            {"eventAllAreaMissionId": 3, "eventAllAreaMissionGroup": 1, "missionText": "c", "missionType": 1,
             "count": 1, "rewardCommodityId": 1101, "rewardParamId": 13, "rewardAmount": 1},
            {"eventAllAreaMissionId": 4, "eventAllAreaMissionGroup": 1, "missionText": "d", "missionType": 1,
             "count": 1, "rewardCommodityId": 511, "rewardParamId": 0, "rewardAmount": 100}])");
    GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
    GardeningInfo* garden = GameManager::getInstance()->getGardeningInfo();
    HttpInfo* http = HttpInfo::getInstance();
    struct Case {
        const char* answer;
        int twelve, thirteen;
    } cases[] = {
        {R"({"commResult":0,"gardeningMaterialList":[{"materialId":12,"materialCount":9},
             {"materialId":13,"materialCount":1}]})",
         9, 1},
        {R"({"commResult":0})", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The garden's stock is shared between the cases, so each one starts again from four of
        // material 12 and none of 13.
        garden->clearGardeningMaterialDataMap();
        garden->addGardeningMaterialData(12, 4);
        engine::RefPtr<AllAreaMissionEventDialog> dialog(
            AllAreaMissionEventDialog::createWithEventId("garden", EventData::ALL_AREA_MISSION_3));
        ASSERT_NE(dialog.get(), nullptr);
        // Pausing before the request keeps it in the queue, where the test can hand it an answer
        // and run its callback itself.
        http->pause();
        dialog->reqGetReward({1, 2, 3, 4}, nullptr);
        ASSERT_NE(http->front(), nullptr);
        rapidjson::Document d;
        d.Parse(c.answer);
        http->front()->setReceivedData(&d);
        http->front()->execCallback();
        // The request holds a plain pointer to the local document, so it is cleared before the
        // document goes at the end of this pass.
        http->front()->setReceivedData(nullptr);
        // The queue is emptied before it restarts, so that the request answered by hand is not
        // sent as well.
        http->removeAllQueue();
        http->restart();
        EXPECT_EQ(garden->getGardeningMaterialCount(12), c.twelve);
        EXPECT_EQ(garden->getGardeningMaterialCount(13), c.thirteen);
        EXPECT_EQ(GameManager::getInstance()->getMyPlayerData()->GetCoin(), 100);  // the coins as the list adds them
        // The player outlives the pass; without this the second case would see 200 coins.
        GameManager::getInstance()->getMyPlayerData()->SetCoin(0);
    }
    garden->clearGardeningMaterialDataMap();
    GameManager::getInstance()->clearMyPlayerData();
    testing_support::loadTables("");
}

}  // namespace
