/*
 * Feeds whole master-data answers through GameManager::setMaster and reads the outcome from the
 * tables and lookups of the data managers. A JSON file with one row per table serves the checks of
 * every column, while small inline documents pin down single loading rules: replacement, odd
 * shapes, duplicate keys, filtering and order. The managers are shared singletons, so whatever one
 * test loads or configures would reach the next; the fixture therefore clears the config before
 * and after each test and ends with an answer that empties the tables.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <span>
#include <sstream>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/FriendInviteInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Platform/LogCapture.h"

namespace {

// The parsed document dies on return, so whatever a test reads afterwards has to live in the
// managers' own tables.
void load(const std::string& text) {
    rapidjson::Document answer;
    JsonUtil::Parse(text.c_str(), &answer);
    GameManager::getInstance()->setMaster(answer);
}

// Loads an answer whose master data holds the given tables.
void loadTables(const std::string& tables) {
    // The argument is pasted in as bare members, so it needs no outer braces. The version is "t"
    // each time, which the test of wrong shapes relies on.
    load(R"({"masterVersion": "t", "masterData": {)" + tables + "}}");
}

// A file that does not open reads as an empty text; no error is raised here.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The row's text when the table holds exactly one row. With another count the text gives that
// count instead, for example "rows: 0" for a table that was not filled, so the failure message
// tells an empty table from a wrong column.
template <auto K, class Key>
std::string rowOf(const mast::SingleTable<K>& table, const Key& key) {
    return table.size() == 1 ? table.at(key).toString() : "rows: " + std::to_string(table.size());
}

// The same for tables that file several rows under one key. Both the number of keys and the length
// of the one list must be 1. The count in the message is of keys: two rows under one key read
// "lists: 1".
template <auto K, class Key>
std::string rowOf(const mast::ListTable<K>& table, const Key& key) {
    const auto& list = table.at(key);
    return table.size() == 1 && list.size() == 1 ? list[0]->toString() : "lists: " + std::to_string(table.size());
}

// Resource packs sit in a plain list without a key, so the version takes the key's place in the
// check.
std::string rowOf(const std::vector<std::unique_ptr<ResourceMast>>& list, int version) {
    return list.size() == 1 && list[0]->version == version ? list[0]->toString() : "packs";
}

// Works on whatever table iterates as pairs of an int key and a value. The keys come out in
// iteration order, so comparisons with the result check the order of the table too.
template <class Table>
std::vector<int> keysOf(const Table& table) {
    std::vector<int> keys;
    for (const auto& entry : table) keys.push_back(entry.first);
    return keys;
}

// Gives each test a direct pointer to every manager it reads. Googletest builds a new fixture
// object for each test, but the managers behind the pointers are the same ones throughout.
class MasterLoad : public ::testing::Test {
protected:
    // A config switch left over from another test could change what a load files, as
    // GACHA_RATE_ADMIN_CHANGE does with the gacha lineups.
    void SetUp() override { ConfigInfo::getInstance()->clearAllConfig(); }
    void TearDown() override {
        ConfigInfo::getInstance()->clearAllConfig();
        // An answer without "masterData" empties every table, so no rows are left for the next
        // test.
        load(R"({"masterVersion": ""})");
    }

    GameInfo* game = GameInfo::getInstance();
    MipoInfo* mipo = MipoInfo::getInstance();
    StageInfo* stage = StageInfo::getInstance();
    MapInfo* map = MapInfo::getInstance();
    // The root holds the gimmick table; its lookups of kinds belong to the board, its masters to the data.
    GimmickInfo* gimmick = GameManager::getInstance()->getGimmickInfo();
    BossInfo* boss = BossInfo::getInstance();
    CommodityInfo* commodity = CommodityInfo::getInstance();
    PurchaseProductInfo* product = PurchaseProductInfo::getInstance();
    GachaInfo* gacha = GachaInfo::getInstance();
    TutorialInfo* tutorial = TutorialInfo::getInstance();
    NoticeInfo* notice = NoticeInfo::getInstance();
    MissionInfo* mission = MissionInfo::getInstance();
    EventInfo* event = EventInfo::getInstance();
    EventStageInfo* eventStage = EventStageInfo::getInstance();
    EventTutorialInfo* eventTutorial = EventTutorialInfo::getInstance();
    FriendInviteInfo* invite = FriendInviteInfo::getInstance();
    GardeningInfo* garden = GardeningInfo::getInstance();
    DojoInfo* dojo = DojoInfo::getInstance();
};

}  // namespace

// Every table of the document carries one row with a value of its own in every column, so a column read into the
// wrong field, or a table filed under the wrong key or manager, shows in its row's text.
TEST_F(MasterLoad, EveryTableReadsBackThroughItsManager) {
    // MIPO_TEST_DATA has to be a string literal, because it is joined to the file name by the
    // compiler.
    load(readFile(MIPO_TEST_DATA "/master_all_tables.json"));
    EXPECT_EQ(GameManager::getInstance()->getMasterVersion(), "v1");
    EXPECT_TRUE(GameManager::getInstance()->hasMaster());
    // The text from rowOf is a temporary, so the case keeps its own string; the other two members
    // point at literals.
    struct Case {
        const char* table;
        std::string actual;
        const char* expected;
    };
    // Each value tells where it comes from: 1103 is the third column of the eleventh table, t11f2
    // the text in its second, and dates add such a number to a large base, as in 1700000001122. A
    // swapped pair of columns thus shows at once. All the rows are looked up while the array is
    // built, so a key that throws in one lookup ends the test before the first comparison.
    const Case cases[] = {
        {"MastStage", rowOf(stage->stageMastMap, 101),
         "101,102,103,104,105,106,107,108,109,110,111,112,113,114,115,116,117,118,119,120"},
        {"MastStageMission", rowOf(stage->stageMissionMastMap, 201), "201,202,203,204,205,206,207"},
        {"MastStageReward", rowOf(stage->stageRewardMastMap, 301), "301,302,303,304"},
        {"MastStageSet", rowOf(stage->stageSetMastMap, 401), "401,402,403,404,405,406,407,408"},
        {"MastStageSetWall", rowOf(stage->stageSetWallMastMap, 501), "501,502,503,504,505,506,507,508"},
        {"MastStageAddGimmick", rowOf(stage->stageAddGimmickMastMap, 601), "601,602,603,604,605,606"},
        {"MastStageRuleChange", rowOf(stage->stageRuleChangeMastMap, 701), "701,702,703,704,705,706"},
        {"MastStageAdjust", rowOf(stage->stageAdjustMastMap, 801), "801,802"},
        {"MastMap", rowOf(map->mapMastMap, 901), "901,902,903,904"},
        {"MastAreaMission", rowOf(mission->areaMissionMastMap, 1001), "1001,t10f2,1003,1004,1005,1006,1007,1008,1009"},
        {"MastMipo", rowOf(mipo->mipoMastMap, 1101),
         "1101,t11f2,1103,1104,1105,1106,1107,1108,1109,1110,1111,1112,1113,1114,t11f15,1116,1117,t11f18,t11f19,t11f20,"
         "t11f21,1700000001122,1123,1124"},
        {"MastMipoSkill", rowOf(mipo->mipoSkillMastMap, 1201), "1201,t12f2,t12f3,1204,1205"},
        {"MastMipoSkillGrowth", rowOf(mipo->mipoSkillGrowthMastMap, 1301), "1301,1302,1303,2.000000,1305,1306.500000"},
        {"MastMipoLevelupCost", rowOf(mipo->mipoLevelupCostMastMap, 1401), "1401,1402,1403"},
        {"MastTitle", rowOf(game->titleMastMap, 1501), "1501,t15f2,1503,1504"},
        {"MastMipogamiLetterText", rowOf(mipo->mipogamiLetterTextMastMap, 1601), "1601,1602,t16f3,1604"},
        {"MastBoss", rowOf(boss->bossMastMap, 1701), "1701,1702,1703,1704,t17f5"},
        {"MastBossAddGimmick", rowOf(boss->bossAddGimmickMastMap, 1801), "1801,1802,1803,1804,1805,1806"},
        {"MastSupermipoBossFactor", rowOf(gimmick->supermipoBossFactorMastMap, 1901), "1901,1902,t19f3"},
        {"MastResource", rowOf(game->resourceMastList, 2001), "2001,2002,2,t20f4,2005,97103"},
        {"MastLoginBonusReward", rowOf(notice->loginBonusRewardMastMap, 2101), "2101,2102,2103,2104,2105"},
        {"MastDailyMission", rowOf(mission->dailyMissionMastMap, 2201),
         "2201,t22f2,2203,2204,2205,2206,2207,2208,2209,2210,2211"},
        {"MastGardeningMaterial", rowOf(garden->gardeningMaterialMastMap, 2301), "2301,2302,2303,t23f4"},
        {"MastGardeningMaterialGroup", rowOf(garden->gardeningMaterialGroupMastMap, 2401),
         "2401,2402,2403,2404,2405,2406,2407,2408,2409"},
        {"MastGardeningTree", rowOf(garden->gardeningTreeMastMap, 2501), "2501,2502,2503,2504,2505,2506,2507,2508"},
        {"MastEvent", rowOf(event->eventMastMap, "t26f1"), "t26f1,t26f2,1700000002603,1700000002604,t26f5"},
        {"MastEventReward", rowOf(event->eventRewardMastMap, "t27f1"),
         "t27f1,2702,2703,2704,t27f5,2706,2707,2708,2709"},
        {"MastEventAreaOpen", rowOf(event->eventAreaOpenMastMap, "t28f1"), "t28f1,2802,t28f3,2804"},
        {"MastEventAreaMission", rowOf(event->eventAreaMissionMastMap, 2901),
         "2901,t29f2,2903,2904,2905,2906,2907,2908,2909,2910,t29f11"},
        {"MastEventAllAreaMission", rowOf(event->eventAllAreaMissionMastMap, 3001),
         "3001,3002,t30f3,3004,3005,3006,3007,3008,3009,3010,t30f11"},
        {"MastEventAllAreaMissionGroupOpen", rowOf(event->eventAllAreaMissionGroupOpenMastMap, "t31f1"),
         "t31f1,3102,3103"},
        {"MastEventStage", rowOf(eventStage->eventStageMastMap, 3201),
         "3201,3202,3203,3204,3205,3206,3207,3208,3209,3210,3211,3212,3213,3214,3215,3216,3217,3218,3219,3220,3221,"
         "3222"},
        {"MastEventFesDetail", rowOf(event->festDetailMastMap, "t33f1"), "t33f1,3302,t33f3,1700000003304,3305,t33f6"},
        {"MastEventFesRankingReward", rowOf(event->festRankingRewardMastMap, "t34f1"),
         "t34f1,3402,3403,3404,3405,3406,3407,3408,3409,3410"},
        {"MastEventFesBoostMipo", rowOf(event->festBoostMipoMastMap, "t35f1"), "t35f1,3502,3503"},
        {"MastEventDojoLevel", rowOf(dojo->dojoLevelMastMap, 3601), "3601,t36f2,3603"},
        {"MastEventDojoLevelReward", rowOf(dojo->dojoLevelRewardMastMap, 3701), "3701,3702,3703,3704"},
        {"MastEventInvite", rowOf(invite->eventInviteMastMap, "t38f1"), "t38f1,t38f2,1700000003803,3804"},
        {"MastEventInviteReward", rowOf(invite->eventInviteRewardMastMap, "t39f1"), "t39f1,3902,3903,3904,3905,3906"},
        {"MastGacha", rowOf(gacha->gachaMastMap, 4001),
         "4001,4002,4003,t40f4,1700000004005,1700000004006,4007,4008,4009,4010"},
        {"MastGachaLineup", rowOf(gacha->gachaLineupMastMap, 4101), "4101,4102,1700000004103,4104,4105,t41f6"},
        {"MastBoxGachaLineup", rowOf(gacha->boxGachaLineupMastMap, 4201), "4201,4202,4203"},
        {"MastBoxGachaBonusReward", rowOf(gacha->boxGachaBonusRewardMastMap, 4301), "4301,4302,4303,4304"},
        {"MastCommodity", rowOf(commodity->commodityMastMap, 4401), "4401,4402,t44f3,4404,4405,4406,4407,4408,t44f9"},
        {"MastCoinRate", rowOf(product->coinRateMastMap, 4501), "4501,4502,4503,4504"},
        {"MastPurchaseProduct", rowOf(product->purchaseProductMastMap, 4601),
         "4601,t46f2,2,4604,4605,4606,4607,4608,1"},
        {"MastPurchaseProductCommodity", rowOf(product->purchaseProductCommodityMastMap, 4701), "4701,4702,4703"},
        {"MastPackPurchaseProduct", rowOf(product->packPurchaseProductMastMap, 4802), "t48f1,4802,t48f3,2"},
        {"MastPackPurchaseProductCommodity", rowOf(product->packPurchaseProductCommodityMastMap, 4901),
         "4901,4902,4903,4904,4905"},
        {"MastPackPurchaseProductTerm", rowOf(product->packPurchaseProductTermMastMap, "t50f1"),
         "t50f1,1700000005002,1700000005003,5004"},
        {"MastTutorial", rowOf(tutorial->tutorialMastMap, 5101), "5101,5102,5103,5104,5105"},
        {"MastTutorialText", rowOf(tutorial->tutorialTextMastMap, 5201),
         "5201,5202,t52f3,5204,5205,5206,5207.500000,5208.500000,5209,5210"},
        {"MastTutorialStageSet", rowOf(tutorial->tutorialStageSetMastMap, 5301),
         "5301,5302,5303,5304,5305,5306,5307,5308"},
        {"MastTutorialSendGardeningMaterial", rowOf(tutorial->tutorialSendGardeningMaterialMastMap, 5401),
         "5401,5402,5403,5404"},
        {"MastEventTutorial", rowOf(eventTutorial->eventTutorialMastMap, "t55f1"), "t55f1,5502,5503,5504,5505,5506"},
        {"MastEventTutorialText", rowOf(eventTutorial->eventTutorialTextMastMap, "t56f1"),
         "t56f1,5602,5603,t56f4,5605,5606,5607,5608.500000,5609.500000,5610,5611"},
        {"MastEventTutorialStageSet", rowOf(eventTutorial->eventTutorialStageSetMastMap, "t57f1"),
         "t57f1,5702,5703,5704,5705,5706,5707,5708,5709"},
        {"MastEventStageAdjust", rowOf(eventStage->stageAdjustMastMap, 5801), "5801,5802"},
        {"MastEventStageMission", rowOf(eventStage->stageMissionMastMap, 5901), "5901,5902,5903,5904,5905,5906,5907"},
        {"MastEventStageReward", rowOf(eventStage->stageRewardMastMap, 6001), "6001,6002,6003,6004"},
        {"MastEventStageSet", rowOf(eventStage->stageSetMastMap, 6101), "6101,6102,6103,6104,6105,6106,6107,6108"},
        {"MastEventStageSetWall", rowOf(eventStage->stageSetWallMastMap, 6201),
         "6201,6202,6203,6204,6205,6206,6207,6208"},
        {"MastEventStageAddGimmick", rowOf(eventStage->stageAddGimmickMastMap, 6301), "6301,6302,6303,6304,6305,6306"},
        {"MastEventStageRuleChange", rowOf(eventStage->stageRuleChangeMastMap, 6401), "6401,6402,6403,6404,6405,6406"},
    };
    // Kept by hand: a table added to the list raises this number, and a case lost by accident is
    // noticed.
    EXPECT_EQ(std::size(cases), 64u);
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.table;

    // Checks typed fields beside the text. The date needs 64 bits, as 1700000001122 is far beyond
    // the range of a 32-bit int.
    EXPECT_EQ(mipo->mipoMastMap.at(1101).deliverDate, 1700000001122LL);
    EXPECT_EQ(mipo->mipoSkillGrowthMastMap.at(1301)[0]->effectVal, 2.0f);
    // The mission id comes from the second column of the row, 5902, while the first, 5901, is the
    // key of the list.
    EXPECT_EQ(eventStage->stageMissionMastMap.at(5901)[0]->stageMissionId, 5902);
}

// Every column of every table, given a value that does not fit its kind, reads as its default with one log line
// that names it, and never trips the JSON library's checks.
TEST_F(MasterLoad, AnyColumnGivenTheWrongTypeReadsAsItsDefault) {
    // Parsed once and never changed; each attempt below spoils one column in a copy of it.
    rapidjson::Document fixture;
    JsonUtil::Parse(readFile(MIPO_TEST_DATA "/master_all_tables.json").c_str(), &fixture);
    // A text of digits does not count as a number, so "7" in quotes belongs here. 1e300 is a valid
    // JSON number, but too large for an int, a 64-bit integer or a float.
    const char* const notNumbers[] = {R"("7")", "null", "[]", "{}", "true", "1e300"};
    const char* const notTexts[] = {"7", "null", "[]", "{}", "false"};
    size_t columns = 0;
    for (const auto& table : fixture["masterData"].GetObject()) {
        for (const auto& column : table.value[0].GetObject()) {
            ++columns;
            // Builds the name that the log line must carry, for example "MastStage[0].stageId".
            const std::string where = std::string(table.name.GetString()) + "[0]." + column.name.GetString();
            // The value in the fixture decides what the column holds, so each column there needs a
            // value of its true kind.
            const bool isText = column.value.IsString();
            // The two arrays differ in length, 5 and 6, so they share no array type; naming the
            // span on one side makes the other convert to it.
            for (const char* bad : isText ? std::span<const char* const>(notTexts) : notNumbers) {
                rapidjson::Document answer;
                // A deep copy, because plain assignment in RapidJSON moves the value and would
                // leave the fixture empty after the first attempt.
                answer.CopyFrom(fixture, answer.GetAllocator());
                rapidjson::Document value;
                JsonUtil::Parse(bad, &value);
                // The bad value is copied into the answer's own allocator, since the small
                // document it was parsed into owns its memory separately.
                answer["masterData"][table.name][0][column.name].CopyFrom(value, answer.GetAllocator());
                // Made anew for each attempt, right before the load, so that a line logged for an
                // earlier value is not counted for this one.
                testing_support::LogCapture log;
                GameManager::getInstance()->setMaster(answer);
                // The space after the name keeps one column from matching another that starts the
                // same way: without it, "MastMipoLevelupCost[0].level" would also be found in a
                // line about "levelupCoin". Asking for exactly one line catches a silent default
                // as well as a repeated message.
                EXPECT_EQ(log.countContaining(where + " "), 1u) << where << " = " << bad;
            }
        }
    }
    // Shows that the loops really went over the whole fixture; with no columns to visit, the
    // checks inside would pass without having run. A column added to the fixture raises this
    // number.
    EXPECT_EQ(columns, 433u);
}

TEST_F(MasterLoad, ASecondDocumentReplacesTheFirstWhole) {
    load(readFile(MIPO_TEST_DATA "/master_all_tables.json"));
    // Names only two tables and gives few columns, so that both missing tables and missing columns
    // can be checked against the full document loaded before.
    load(R"({"masterVersion": "v2", "masterData": {"MastStage": [{"stageId": 7, "mapId": 1}],
        "MastMipo": [{"mipoId": 1101, "mipoName": "new"}]}})");
    EXPECT_EQ(GameManager::getInstance()->getMasterVersion(), "v2");
    // Stage 101 of the first document is gone; the rows are not merged by key.
    EXPECT_EQ(keysOf(stage->stageMastMap), std::vector<int>{7});
    EXPECT_EQ(mipo->getMipoMast(1101)->mipoName, "new");
    // Piece 1101 is in both documents. The second gives it no date, so 0 shows that the row was
    // built afresh and not written over the old one, which held 1700000001122.
    EXPECT_EQ(mipo->getMipoMast(1101)->deliverDate, 0);
    // Tables that the second document leaves out are emptied too, here across several managers.
    EXPECT_TRUE(game->resourceMastList.empty());
    EXPECT_TRUE(stage->stageMissionMastMap.empty());
    EXPECT_TRUE(eventStage->eventStageMastMap.empty());
    EXPECT_TRUE(event->eventMastMap.empty());
    EXPECT_TRUE(product->packPurchaseProductMastMap.empty());
    EXPECT_TRUE(dojo->dojoLevelRewardMastMap.empty());
    EXPECT_THROW(stage->stageMastMap.at(101), std::out_of_range);
}

TEST_F(MasterLoad, AnswersOfTheWrongShapeLeaveNoStaleTables) {
    // Puts down a known version "t" and stage 1, so that the next load can be seen to leave both
    // alone.
    loadTables(R"("MastStage": [{"stageId": 1}])");
    // Not an object at all: nothing is touched.
    load("[1]");
    EXPECT_EQ(GameManager::getInstance()->getMasterVersion(), "t");
    EXPECT_EQ(keysOf(stage->stageMastMap), std::vector<int>{1});
    // A version without tables, or tables that are no object: every table empties.
    load(R"({"masterVersion": "v3"})");
    EXPECT_EQ(GameManager::getInstance()->getMasterVersion(), "v3");
    EXPECT_TRUE(stage->stageMastMap.empty());
    // Fills the table again, since the step before left it empty and the next check for emptiness
    // would otherwise prove nothing.
    loadTables(R"("MastStage": [{"stageId": 1}])");
    // The array holds an object that looks like proper master data; stage 2 must not be picked out
    // of it.
    load(R"({"masterVersion": "v4", "masterData": [{"MastStage": [{"stageId": 2}]}]})");
    EXPECT_TRUE(stage->stageMastMap.empty());
    // Tables without a version load, but no version is held, so the next loading fetches them again.
    load(R"({"masterVersion": 4, "masterData": {"MastStage": [{"stageId": 3}]}})");
    EXPECT_FALSE(GameManager::getInstance()->hasMaster());
    EXPECT_EQ(keysOf(stage->stageMastMap), std::vector<int>{3});
}

// Repeated keys follow the kind of table: one that holds a single row per key keeps the first, and
// one that holds lists keeps all the rows in the order of the document.
TEST_F(MasterLoad, FilesTheFirstRowOfAKeyAndListsInRowOrder) {
    loadTables(R"("MastStage": [{"stageId": 2, "mapId": 1}, {"stageId": 1}, {"stageId": 2, "mapId": 9}],
        "MastStageMission": [{"stageId": 2, "count": 5}, {"stageId": 1}, {"stageId": 2, "count": 3}],
        "MastEventDojoLevelReward": [{"dojoLevel": 4, "amount": 1}, {"dojoLevel": 4, "amount": 2}],
        "MastPackPurchaseProduct": [{"packSaleId": "b", "purchaseId": 30, "osType": 2},
                                    {"packSaleId": "a", "purchaseId": 30, "osType": 2},
                                    {"packSaleId": "c", "purchaseId": 20, "osType": 2}],
        "MastEvent": [{"eventId": "ev2"}, {"eventId": "ev10"}, {"eventId": "Ev3"}])");
    // Three rows give two keys. Stage 2 keeps mapId 1 from its first row, and the later row with
    // mapId 9 is dropped.
    EXPECT_EQ(keysOf(stage->stageMastMap), (std::vector<int>{1, 2}));
    EXPECT_EQ(stage->getStageMast(2)->mapId, 1);
    // The reference points into the table, so it must not be used after another load.
    const auto& missions = stage->stageMissionMastMap.at(2);
    ASSERT_EQ(missions.size(), 2u);
    // The counts stay 5 and then 3, as in the document; the list is not sorted by count.
    EXPECT_EQ(missions[0]->count, 5);
    EXPECT_EQ(missions[1]->count, 3);
    EXPECT_EQ(dojo->getEventDojoLevelRewardMast(4)->amount, 1);
    // Packs go under their second column.
    EXPECT_EQ(keysOf(product->packPurchaseProductMastMap), (std::vector<int>{20, 30}));
    // Key 30 holds pack "b" and then pack "a", so the lookup has to compare the sale id within the
    // list and lands on the second entry.
    EXPECT_EQ(product->getPackPurchaseProductMast("a", 30), product->packPurchaseProductMastMap.at(30)[1].get());
    // Pack "c" exists, but under 20. Both parts must match, and a miss answers null.
    EXPECT_EQ(product->getPackPurchaseProductMast("c", 30), nullptr);
    // Text keys run byte-wise.
    std::vector<std::string> events;
    for (const auto& [id, e] : event->eventMastMap) events.push_back(id);
    // The capital E sorts before the small e, and "ev10" before "ev2" because the characters 1 and
    // 2 are compared, not the numbers 10 and 2.
    EXPECT_EQ(events, (std::vector<std::string>{"Ev3", "ev10", "ev2"}));
}

TEST_F(MasterLoad, DropsMap35WhateverItsKind) {
    // Map 34 has no type and so reads as kind 0. Map 35 is given kind 7 to show that the drop goes
    // by id alone. Kind 999 counts as normal, kind 3 does not.
    loadTables(R"("MastMap": [{"mapId": 34}, {"mapId": 35, "mapType": 7}, {"mapId": 36, "mapType": 999},
        {"mapId": 37, "mapType": 3}])");
    EXPECT_EQ(keysOf(map->mapMastMap), (std::vector<int>{34, 36, 37}));
    EXPECT_TRUE(map->isNormalMap(34));
    EXPECT_TRUE(map->isNormalMap(36));
    EXPECT_FALSE(map->isNormalMap(37));
    EXPECT_THROW(map->isNormalMap(35), std::out_of_range);
    // Only map 34 is listed: map 36 passes isNormalMap, but its own kind is still 999.
    EXPECT_EQ(map->getMapMastList(0).size(), 1u);
}

TEST_F(MasterLoad, GachaLineupsWaitWhileRatesAreChangedByHand) {
    // Both tables speak of gacha 1, so the test can tell a lineup held back from a gacha held
    // back.
    const std::string tables = R"("MastGachaLineup": [{"gachaId": 1, "mipoId": 5}], "MastGacha": [{"gachaId": 1}])";
    struct Case {
        const char* value;
        bool filed;
    };
    // The null case never sets the switch at all. The match is exact: "ON" holds the lineups back,
    // while "on" lets them through like "OFF" or no value.
    for (const Case& c : {Case{"OFF", true}, Case{"ON", false}, Case{"on", true}, Case{nullptr, true}}) {
        // Removes the value of the pass before, without which the last case would still find "on".
        ConfigInfo::getInstance()->clearAllConfig();
        if (c.value != nullptr) ConfigInfo::getInstance()->addConfigData(ConfigInfo::GACHA_RATE_ADMIN_CHANGE, c.value);
        // Loads after the switch is set, because the switch decides what this load files in the
        // table.
        loadTables(tables);
        // A null must not be streamed as text, so the message says "absent" for it.
        EXPECT_EQ(gacha->gachaLineupMastMap.size(), c.filed ? 1u : 0u) << (c.value ? c.value : "absent");
        EXPECT_EQ(gacha->gachaMastMap.size(), 1u);
    }
}

// A pack is kept if its osCode is 2 or left out, and its clientRev is 97103 or left out. Here
// osCode 1, osCode 3 and clientRev 97104 each remove one row of version 9.
TEST_F(MasterLoad, ResourcePacksForThisPlatformAndRevisionInVersionOrder) {
    loadTables(R"("MastResource": [
        {"version": 3, "langId": 2, "filePath": "c"}, {"version": 1, "langId": 1, "osCode": 2, "filePath": "a"},
        {"version": 9, "osCode": 1}, {"version": 9, "osCode": 3},
        {"version": 2, "langId": 0, "clientRev": 97103, "filePath": "b"}, {"version": 9, "clientRev": 97104}])");
    std::vector<std::pair<int, int>> order;
    for (const auto& pack : game->resourceMastList) order.emplace_back(pack->version, pack->langId);
    // The rows arrive as versions 3, 1, 2 and are held as 1, 2, 3.
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{1, 1}, {2, 0}, {3, 2}}));

    ResourceMast heldB;
    // Index 1 is version 2, file "b", because the list is already in version order. The copy then
    // gets another clientRev, to show that a pack still counts as held when only that differs.
    heldB.set(game->resourceMastList[1].get());
    heldB.clientRev = 1;
    std::vector<std::string> needed;
    // For language 2, "a" falls out as language 1 and "b" because it is held, which leaves "c".
    for (const ResourceMast* pack : game->getNeedsResouceMastList({&heldB}, 2)) needed.push_back(pack->filePath);
    EXPECT_EQ(needed, std::vector<std::string>{"c"});
    needed.clear();
    // Nothing is held and no language is named. Pack "b" has langId 0 and is needed whatever the
    // language.
    for (const ResourceMast* pack : game->getNeedsResouceMastList({})) needed.push_back(pack->filePath);
    EXPECT_EQ(needed, std::vector<std::string>{"b"});  // the language in use is neither 1 nor 2
    EXPECT_TRUE(game->isResourceMastExist(heldB));
    // Unlike clientRev, a different file size makes it another pack.
    heldB.fileSize = 1;
    EXPECT_FALSE(game->isResourceMastExist(heldB));
}

TEST_F(MasterLoad, EventStageTablesNameTheirStageAndMissionApart) {
    // The first row carries both pairs of names with different values, so reading the plain
    // stageId or stageMissionId would show as 1 or 2 in place of 70001 and 9.
    loadTables(R"("MastEventStageMission": [{"stageId": 1, "stageMissionId": 2, "eventStageId": 70001,
        "eventStageMissionId": 9}], "MastEventStageSet": [{"eventStageId": 70001, "phase": 2}],
        "MastStageMission": [{"stageId": 5, "eventStageId": 6}])");
    const auto& eventMission = *eventStage->stageMissionMastMap.at(70001)[0];
    EXPECT_EQ(eventMission.stageId, 70001);
    EXPECT_EQ(eventMission.stageMissionId, 9);
    EXPECT_EQ(eventStage->stageSetMastMap.at(70001)[0]->phase, 2);
    // The reverse holds for ordinary stages: the row is filed under its stageId 5, and
    // eventStageId 6 has no effect.
    EXPECT_EQ(keysOf(stage->stageMissionMastMap), std::vector<int>{5});
}

TEST_F(MasterLoad, PieceTextsComeFromTheOriginalPiece) {
    // Piece 2 copies from piece 1, piece 4 from piece 2, and piece 3 names an original that does
    // not exist.
    loadTables(R"("MastMipo": [{"mipoId": 1, "productionName": "P1", "originalProfile": "O1"},
        {"mipoId": 2, "originalMipoId": 1, "productionName": "own"}, {"mipoId": 3, "originalMipoId": 99},
        {"mipoId": 4, "originalMipoId": 2}])");
    // A text of the piece's own stays; only an empty one is filled from the original.
    EXPECT_EQ(mipo->getMipoMast(2)->productionName, "own");
    EXPECT_EQ(mipo->getMipoMast(2)->originalProfile, "O1");
    // An unknown original is no error, and the text just stays empty.
    EXPECT_EQ(mipo->getMipoMast(3)->productionName, "");
    // One pass in id order: piece 2 already holds piece 1's profile when piece 4 reads it.
    EXPECT_EQ(mipo->getMipoMast(4)->productionName, "own");
    EXPECT_EQ(mipo->getMipoMast(4)->originalProfile, "O1");
}
