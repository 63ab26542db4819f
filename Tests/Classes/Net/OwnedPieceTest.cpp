// Owned pieces and their scores, companion slots, formations, the refresh after a master load, and the garden's
// progress, stock, step checks and room backgrounds.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Data/Info/PlayerData.h"
#include "Net/HttpInfo.h"

namespace {

using testing_support::loadTables;

// Piece 1 has a skill with two levels and a garden tree, piece 2 has neither, and piece 3 is of
// grade 2, for which there is no level-up cost. The scores, prices and amounts expected below all
// come from these rows.
const char* const TABLES = R"(
    "MastMipo": [
        {"mipoId": 1, "mipoGrade": 1, "baseScore": 100, "growthScore": 10, "maxLv": 30, "maxSkillLv": 2,
         "activeSkillId": 5, "activeSkillGrowthId": 50, "gardeningTreeId": 900},
        {"mipoId": 2, "mipoGrade": 1, "baseScore": 60, "growthScore": 4, "maxLv": 3, "deliverFlag": 2},
        {"mipoId": 3, "mipoGrade": 2, "baseScore": 80, "growthScore": 0, "maxLv": 10}],
    "MastMipoSkill": [{"skillId": 5, "type": 1}],
    "MastMipoSkillGrowth": [{"skillGrowthId": 50, "level": 1, "requiredLevel": 1, "effectVal": 1.5},
        {"skillGrowthId": 50, "level": 2, "requiredLevel": 2, "effectVal": 2}],
    "MastMipoLevelupCost": [{"mipoGrade": 1, "level": 5, "levelupCoin": 300},
        {"mipoGrade": 1, "level": 34, "levelupCoin": 900}, {"mipoGrade": 1, "level": 35, "levelupCoin": 900}],
    "MastCommodity": [{"commodityId": 10, "price": 7}, {"commodityId": 20, "price": 40}],
    "MastGardeningTree": [
        {"gardeningTreeId": 900, "lineNo": 1, "stepNo": 1, "materialGroupId": 1},
        {"gardeningTreeId": 900, "lineNo": 1, "stepNo": 2, "materialGroupId": 2},
        {"gardeningTreeId": 900, "lineNo": 2, "stepNo": 1, "materialGroupId": 3}],
    "MastGardeningMaterialGroup": [
        {"materialGroupId": 1, "useMaterialId1": 7, "useAmount1": 2},
        {"materialGroupId": 2, "useMaterialId1": 7, "useAmount1": 1, "useMaterialId3": 9, "useAmount3": 1},
        {"materialGroupId": 3, "useMaterialId1": 8, "useAmount1": 5}])";

// The player, the garden and the request queue are singletons shared by every test in the process,
// so each test starts from freshly loaded tables and leaves empty ones behind.
class OwnedPieces : public ::testing::Test {
protected:
    void SetUp() override {
        loadTables(TABLES);
        GameManager::getInstance()->clearMyPlayerData();
        PlayerAnalytics::setLastEventReason("test");
        // Requests other tests queued are none of this one's.
        HttpInfo::getInstance()->removeAllQueue();
    }
    void TearDown() override {
        // The pieces point into the master rows, so they go before the empty document replaces
        // those rows.
        GameManager::getInstance()->clearMyPlayerData();
        GardeningInfo::getInstance()->clearMipoGardeningDataMap();
        GardeningInfo::getInstance()->clearGardeningMaterialDataMap();
        GardeningInfo::getInstance()->clearMipoBackgroundDataMap();
        loadTables("");
    }
    static PlayerData& player() { return *GameManager::getInstance()->getMyPlayerData(); }
    // The parsed document lives only for the duration of the call, so `use` must not keep
    // references into it.
    static void read(const char* text, const std::function<void(const rapidjson::Value&)>& use) {
        rapidjson::Document json;
        JsonUtil::Parse(text, &json);
        use(json);
    }
};

}  // namespace

TEST_F(OwnedPieces, ScoresWithScoreUps) {
    // Level 5 scores 100 + 4 x 10 = 140, and the last argument adds 3 points of its own: 143.
    player().addPlayerMipoData(1, 5, 1, 0, false, 0, 3);
    struct Case {
        int scoreUp;
        std::vector<int> fest;
        int mipoId;
        int score;
    } cases[] = {
        {-1, {}, 1, 143}, {1, {}, 1, 286}, {-1, {1}, 1, 215},  // (143 x 15 + 9) / 10
        {1, {1}, 1, 286}, {-1, {}, 3, 50}, {-1, {3}, 3, 75},   // a piece not owned scores 50
    };
    // The score-up piece counts double (286) and a fest piece one and a half times, rounded up
    // (214.5 becomes 215). When both apply, the doubling stands alone and the two are not
    // multiplied.
    for (const Case& c : cases) {
        player().scoreUpMipoId = c.scoreUp;
        player().festScoreUpMipoIdList = c.fest;
        EXPECT_EQ(player().getMipoScore(c.mipoId), c.score) << c.mipoId << " " << c.scoreUp;
    }
    player().scoreUpMipoId = -1;
    player().festScoreUpMipoIdList.clear();
    // The neighbouring levels are scored from the table alone, without the 3 extra points: 100 + 5
    // x 10 and 100 + 3 x 10.
    EXPECT_EQ(player().getMipoNextLevelScore(1), 150);
    EXPECT_EQ(player().getMipoPrevLevelScore(1), 130);
    EXPECT_EQ(player().getScoreUpSkillAppliedMipoScore(3, 1), 75);  // 50 x the skill's 1.5
    // The order of the arguments matters: the scored piece comes first and the one whose skill
    // applies second. Swapped, the call throws.
    EXPECT_THROW(player().getScoreUpSkillAppliedMipoScore(1, 3), std::out_of_range);
    // Piece 77 has no master row. Adding it throws and leaves no half-made entry behind.
    EXPECT_THROW(player().addPlayerMipoData(77, 1, 1, -1, false, 0, 0), std::out_of_range);
    EXPECT_EQ(player().getPlayerMipoData(77), nullptr);
}

TEST_F(OwnedPieces, CompanionSlotsAndAverages) {
    // With no companions set, both the average and the sum fall back to 50, the score of a piece
    // not owned.
    EXPECT_EQ(player().getAvgMyMipoScore(), 50);
    EXPECT_EQ(player().getSumMyMipoScore(), 50);
    // Piece 77 asks for slot 1 but has no master row and is dropped. That leaves a gap, and piece
    // 2 behind it in slot 2 is missing from the id list although it is owned.
    read(R"({"playerMipo": [{"mipoId": 1, "level": 5, "skillLevel": 1, "myMipoIndex": 0},
            {"mipoId": 2, "level": 1, "skillLevel": 1, "myMipoIndex": 2, "boostTargetFlag": 1},
            {"mipoId": 3, "level": 1, "skillLevel": 1, "myMipoIndex": -1}, {"mipoId": 77, "myMipoIndex": 1}]})",
         [](const rapidjson::Value& json) { player().receiveSetMyMipo(json); });
    EXPECT_EQ(player().myMipoData.getMyMipoIdList(), (std::vector<int>{1}));  // slot 1 is empty
    EXPECT_EQ(player().getPlayerMipoData(77), nullptr);                       // a piece without a master
    EXPECT_TRUE(player().getPlayerMipoData(2)->boostTargetFlag);
    // Asking by slot throws when the slot is empty, whereas asking by piece id returns null.
    EXPECT_THROW(player().getPlayerMipoDataByIndex(1), std::out_of_range);

    // The position in the list becomes the slot: piece 3 takes slot 0 and piece 1 slot 1. Piece 2
    // is not named, so it gives up its slot and gets -1, but stays owned.
    player().setMyMipoData({3, 1});
    EXPECT_EQ(player().getPlayerMipoData(2)->myMipoIndex, -1);
    EXPECT_EQ(player().getPlayerMipoData(1)->myMipoIndex, 1);
    EXPECT_EQ(player().getPlayerMipoDataByIndex(0)->mipoId, 3);
    // Piece 3 is at level 1 and scores its base 80; piece 1 at level 5 scores 140, so the average
    // is 110.
    EXPECT_EQ(player().getAvgMyMipoScore(), (80 + 140) / 2);
    player().scoreUpMipoId = 3;
    // The doubling applies to single pieces before they are summed: only piece 3 goes from 80 to
    // 160.
    EXPECT_EQ(player().getSumMyMipoScore(), 160 + 140);
    // A companion has to be owned; an unknown id throws.
    EXPECT_THROW(player().setMyMipoData({42}), std::out_of_range);
    EXPECT_EQ(player().getPlayerMipoMinIdData()->mipoId, 1);
    // Piece 1 at level 5 is enough for this, the other two being at level 1.
    EXPECT_TRUE(player().hasLevelUppedMipo());
    player().clearMipoBoostTargetFlag();
    EXPECT_FALSE(player().getPlayerMipoData(2)->boostTargetFlag);

    HttpInfo* http = HttpInfo::getInstance();
    // While the queue is paused, the request stays in it and can be inspected.
    http->pause();  // queued, never sent
    player().setMyMipoDataToServer(
        {1}, 0, [] {}, false);  // nothing is owned until the answer
    // Piece 1 was owned a moment ago and is the very piece requested, yet the call drops the owned
    // pieces and the companion list at once.
    EXPECT_EQ(player().getPlayerMipoData(1), nullptr);
    EXPECT_TRUE(player().myMipoData.getMyMipoIdList().empty());
    ASSERT_EQ(http->queueSize(), 1u);
    EXPECT_EQ(http->front()->_protocolId, HttpProtocol::SET_MY_MIPO);
    // The queue has to be emptied before it restarts, or the request would go out.
    http->removeAllQueue();
    http->restart();
}

TEST_F(OwnedPieces, SkillLevelsLevelUpsAndDuplicates) {
    // Level 34 with 5 added levels, at the first of the skill's two levels.
    player().addPlayerMipoData(1, 34, 1, -1, false, 5, 0);
    EXPECT_FLOAT_EQ(player().getPlayerMipoData(1)->activeSkillGrowthMast->effectVal, 1.5f);
    EXPECT_FALSE(player().isMipoSkillLevelMax(1));
    // The piece moves to the growth row of skill level 2, which is also its maximum, so the effect
    // rises from 1.5 to 2. Its own level stays at 34.
    player().incrementMipoSkillLevel(1);
    EXPECT_TRUE(player().isMipoSkillLevelMax(1));
    EXPECT_FLOAT_EQ(player().getPlayerMipoData(1)->activeSkillGrowthMast->effectVal, 2.0f);
    EXPECT_EQ(player().getPlayerMipoData(1)->level, 34);
    // Raising the skill of a piece that is not owned adds it to the player at level 1.
    player().incrementMipoSkillLevel(3);  // a new piece
    EXPECT_EQ(player().getPlayerMipoData(3)->level, 1);

    // maxLv 30 plus 5 added levels: level 34 may rise, 35 may not.
    EXPECT_TRUE(player().isMipoLevelupAble(1));
    // The cost rows of levels 34 and 35 both ask 900, so 899 is one coin short.
    player().coin = 899;
    EXPECT_FALSE(player().isMipoLevelupAbleAtCurrentCoin(1));
    player().coin = 900;
    EXPECT_TRUE(player().isMipoLevelupAbleAtCurrentCoin(1));
    // Adding an owned piece again replaces its values. Level 35 has a cost row too, so the refusal
    // comes from the cap of 30 + 5 and not from a missing cost.
    player().addPlayerMipoData(1, 35, 2, -1, false, 5, 0);
    EXPECT_FALSE(player().isMipoLevelupAble(1));
    EXPECT_FALSE(player().isMipoLevelupAble(3));  // no cost row for grade 2
    // Piece 2 was not added in this test, so it is not owned.
    EXPECT_FALSE(player().isMipoLevelupAble(2));

    player().coin = 0;
    // Kind 1 pays the price of commodity 20, 40 coins. Kind 2 pays the price of commodity 10, 7
    // rubies, which count as free rubies as well as in the total.
    player().addGachaCurrency(1);
    EXPECT_EQ(player().coin, 40);
    player().addGachaCurrency(2);
    EXPECT_EQ(player().ruby, 7);
    EXPECT_EQ(player().freeRuby, 7);

    // A new document frees the rows the pieces held: they take the new ones, and a piece gone from it leaves.
    player().setMyMipoData({3});
    // Piece 1 stands at skill level 2 while the new table has only level 1; it still ends up with
    // that row and its effect of 3. Piece 3 has no row any more and leaves both the owned pieces
    // and the companion slot it was just given.
    loadTables(R"("MastMipo": [{"mipoId": 1, "activeSkillGrowthId": 50}],
        "MastMipoSkillGrowth": [{"skillGrowthId": 50, "level": 1, "requiredLevel": 1, "effectVal": 3}])");
    EXPECT_FLOAT_EQ(player().getPlayerMipoData(1)->activeSkillGrowthMast->effectVal, 3.0f);
    EXPECT_EQ(player().getPlayerMipoData(3), nullptr);
    EXPECT_TRUE(player().myMipoData.getMyMipoIdList().empty());
}

TEST_F(OwnedPieces, Formations) {
    // A formation has three slots, so index 1 fills the middle one and index 7 is ignored. Slots
    // not mentioned stay 0.
    read(R"({"deckId": 2, "mipoIdList": [{"mipoIndex": 1, "mipoId": 3}, {"mipoIndex": 7, "mipoId": 1}]})",
         [](const rapidjson::Value& json) { player().setMipoDeckData(json); });
    const MipoDeckData* deck = player().getMipoDeckData(2);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->mipoIdList, (std::array<int, 3>{0, 3, 0}));
    EXPECT_EQ(deck->getBackgroundMipoId(), 0);
    // Deck id 4 is out of range: the call stores nothing and raises no error.
    player().setMipoDeckData(4, 1, 1, 2, 3);
    EXPECT_EQ(player().getMipoDeckData(0), nullptr);
    EXPECT_EQ(player().getMipoDeckData(4), nullptr);
    // Saving a deck with all three slots empty removes it, and the lookup returns null again.
    player().setMipoDeckData(2, 5, 0, 0, 0);
    EXPECT_EQ(player().getMipoDeckData(2), nullptr);
}

// The third and fifth areas open the second and third slots; an unlock never takes back a slot the server gave.
TEST_F(OwnedPieces, AnAreaUnlockOpensCompanionSlotsAndNeverClosesOne) {
    // The slots depend on exactly which area was unlocked, not on having passed it: area 4 with
    // one slot stays at one, although area 3 would have given two. Area 5 goes straight from one
    // slot to three.
    struct Case {
        int area, before, after;
    } cases[] = {{2, 1, 1}, {3, 1, 2}, {3, 3, 3}, {4, 1, 1}, {5, 1, 3}, {5, 2, 3}};
    for (const Case& c : cases) {
        player().lastUnlockedNormalMapId = c.area;
        player().myMipoCount = c.before;
        player().expandMyMipoCount();
        EXPECT_EQ(player().myMipoCount, c.after) << "area " << c.area << ", " << c.before << " slots before";
    }
}

TEST_F(OwnedPieces, GardenStepsNeedTheirPredecessorAndEveryMaterial) {
    GardeningInfo& garden = *GardeningInfo::getInstance();
    // Material 7 is listed twice, with 2 and then with 0. The stock of 2 just covers the first
    // step of the tree.
    read(R"({"gardeningMaterialList": [{"materialId": 7, "materialCount": 2}, {"materialId": 7,
            "materialCount": 0}], "mipoGardeningList": []})",
         [&](const rapidjson::Value& json) {
             garden.addGardeningMaterialData(json);
             garden.addMipoGardeningData(json);
         });
    EXPECT_EQ(garden.getGardeningMaterialCount(7), 2);  // the first count stays
    EXPECT_TRUE(garden.canGardening(1));
    // Recording the same step twice keeps a single entry, and recording it does not use up the
    // stock: step (1, 2) can still draw on material 7 below.
    garden.addMipoGardeningData(1, 1, 1);
    garden.addMipoGardeningData(1, 1, 1);
    EXPECT_EQ(garden.getMipoGardeningDataList(1)->size(), 1u);
    // Step (1, 2) takes material 9 in slot 3 behind an empty slot 2: without it the step is not covered.
    EXPECT_FALSE(garden.canGardening(1, 1, 2));
    // With a piece id alone, the question is whether any step of its tree can be taken now. Step
    // (1, 2) lacks material 9 and step (2, 1) lacks material 8, so none can.
    EXPECT_FALSE(garden.canGardening(1));
    garden.updateGardeningMaterialData(9, 1);
    EXPECT_TRUE(garden.canGardening(1, 1, 2));
    EXPECT_TRUE(garden.canGardening(1));

    // Line 2 opens from (1, 1), not from the end of line 1.
    garden.updateGardeningMaterialData(9, 0);
    // Step (2, 1) takes five of material 8. It is the step that makes the next check true, since
    // (1, 2) is again without material 9.
    garden.updateGardeningMaterialData(8, 5);
    EXPECT_TRUE(garden.canGardening(1));
    EXPECT_FALSE(garden.canGardening(1, 3, 1));
    EXPECT_FALSE(garden.canGardening(2));  // no tree
    // An id without a master row gets a plain no and does not throw.
    EXPECT_FALSE(garden.canGardening(99));
}

TEST_F(OwnedPieces, RoomBackgroundsKeepTheDefaultRoom) {
    GardeningInfo& garden = *GardeningInfo::getInstance();
    EventManager listener;
    int updates = 0;
    // Counts the announcements, to show that one answer from the server raises a single event.
    listener.addListener(GameEvent::UPDATE_BACKGROUND_DATA, [&](engine::EventCustom*) { ++updates; });
    read(R"({"mipoBackgroundList": [{"mipoId": 4, "getDate": 1700000000123}]})",
         [&](const rapidjson::Value& json) { garden.addMipoBackgroundData(json); });
    EXPECT_EQ(updates, 1);
    // The answer does not mention room 0, yet it exists and is the chosen one as long as no other
    // room carries the flag.
    ASSERT_NE(garden.getMipoBackgroundData(0), nullptr);
    EXPECT_TRUE(garden.getMipoBackgroundData(0)->getDeckSetFlag());
    EXPECT_EQ(garden.getMipoBackgroundData(4)->getGetDate(), 1700000000123);
    EXPECT_EQ(garden.getSettingBackgroundId(), 0);

    read(R"({"mipoBackgroundList": [{"mipoId": 4, "deckSetFlag": 1}, {"mipoId": 6}]})",
         [&](const rapidjson::Value& json) { garden.addMipoBackgroundData(json); });
    // Only one room is chosen at a time: the flag on room 4 takes it away from room 0, and
    // choosing room 6 takes it from room 4.
    EXPECT_FALSE(garden.getMipoBackgroundData(0)->getDeckSetFlag());
    EXPECT_EQ(garden.getSettingBackgroundId(), 4);
    garden.setSettingBackgroundId(6);
    EXPECT_EQ(garden.getSettingBackgroundId(), 6);
    EXPECT_FALSE(garden.getMipoBackgroundData(4)->getDeckSetFlag());
    // Unsetting the chosen room falls back to room 0. Room 6 is already known, so the date of 99
    // is not taken over and its 0 stays.
    garden.updateMipoBackgroundData(6, false, 99);
    EXPECT_EQ(garden.getMipoBackgroundData(6)->getGetDate(), 0);
    EXPECT_EQ(garden.getSettingBackgroundId(), 0);
}
