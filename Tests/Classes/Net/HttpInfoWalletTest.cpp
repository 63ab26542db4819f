// What the gift, purchase, fest ranking and garden answers do to the wallet: the clover cap only when clovers come,
// the keys and the merged reason of gifts taken together, the reason under which each purchase variant reports its
// changes, the fest's money rewards, added once with the answer that hands them out, a garden step's coins,
// rubies, clovers and items, added with its answer as the server added them, and the lottery's prizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "App/GameManager.h"
#include "Classes/Data/Info/LoadTables.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Net/HttpInfo.h"

namespace {

class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::getInstance()->clearMyPlayerData();
        PlayerInfo::getInstance()->clearGiftboxData();
        PlayerInfo::getInstance()->clearReceivedGiftList();
        previous_ = PlayerAnalytics::setOutlets(
            {[this](const std::string& name, const engine::ValueMap& p) {
                 auto reason = p.find("change_reason");
                 tracked_.push_back(name + ":" + (reason != p.end() ? reason->second.asString() : ""));
             },
             nullptr, nullptr});
    }
    void TearDown() override {
        PlayerAnalytics::setOutlets(previous_);
        PlayerInfo::getInstance()->clearGiftboxData();
        GameManager::getInstance()->clearMyPlayerData();
    }
    static PlayerData* player() { return GameManager::getInstance()->getMyPlayerData(); }
    static void gift(uint64_t seq, int type, int commodityId, int number, int mapId = 0) {
        PlayerInfo::getInstance()->addGiftData(seq, type, "f1", 0, 0, mapId, "Friend", 1, 1, commodityId, number, 0,
                                               GiftboxData::UNLIMITED_DATE, "");
    }
    void answer(void (HttpInfo::*step)(HttpData*), const char* text) {
        rapidjson::Document d;
        d.Parse(text);
        ASSERT_FALSE(d.HasParseError());
        HttpData data;
        data._receivedData = &d;
        (info_.*step)(&data);
        data._receivedData = nullptr;
    }

    HttpInfo info_;
    PlayerAnalytics::Outlets previous_;
    std::vector<std::string> tracked_;
};

TEST_F(WalletTest, CoinGiftsLeaveCloversAboveTheCapAlone) {
    player()->setClover(8);
    gift(1, 2, 511, 100);
    answer(&HttpInfo::receiveGetGift, R"({"giftList":[{"giftboxSeq":1,"commodityId":511,"number":100}]})");
    EXPECT_EQ(player()->getClover(), 8);
    EXPECT_EQ(PlayerInfo::getInstance()->getReceivedGiftList().size(), 1u);
}

TEST_F(WalletTest, CloverGiftsCapAtFiveAndReportUnderTheMergedReason) {
    player()->setClover(3);
    for (uint64_t seq : {1, 2, 3}) gift(seq, 12, 101, 1);
    gift(4, 13, 101, 1);  // a friend's request holds no clover
    answer(&HttpInfo::receiveGetGift, R"({"giftList":[{"giftboxSeq":1,"commodityId":101,"number":1},
        {"giftboxSeq":2,"commodityId":101,"number":1},{"giftboxSeq":3,"commodityId":101,"number":1},
        {"giftboxSeq":4,"commodityId":101,"number":1}]})");
    EXPECT_EQ(player()->getClover(), 5);
    EXPECT_EQ(PlayerAnalytics::getLastEventReason(), "邮箱领取:全部领取,合并统计");
}

TEST_F(WalletTest, KeysTakeTheNextOrdersAndRefusalsAreFiled) {
    player()->addMapUnlockKey(4, 1, "x", 9);
    gift(1, 6, 701, 1, 4);
    gift(2, 6, 701, 1, 4);
    gift(3, 13, 701, 1, 4);
    answer(&HttpInfo::receiveGetGift, R"({"giftList":[{"giftboxSeq":1,"commodityId":701,"number":1},
        {"giftboxSeq":2,"commodityId":701,"number":1},{"giftboxSeq":3,"commodityId":701,"number":1},
        {"giftboxSeq":77,"commodityId":511,"number":5}],
        "giftErrorList":[{"giftboxSeq":5,"errorCode":26}]})");
    std::vector<int> orders;
    for (const auto& key : player()->getMapUnlockKeyList()) orders.push_back(key->order);
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3}));
    ASSERT_NE(PlayerInfo::getInstance()->getReceiveFailGiftData(5), nullptr);
    EXPECT_EQ(player()->GetCoin(), 0) << "a gift the box does not know is left out";
}

TEST_F(WalletTest, EveryPurchaseVariantReportsItsRubiesUnderItsOwnReason) {
    struct Case {
        void (HttpInfo::*step)(HttpData*);
        const char* reason;
    } cases[] = {
        {&HttpInfo::receiveBuyCommodity, "购买获得"},
        {&HttpInfo::receiveEventBuyCommodity, "事件购买获得"},
        {&HttpInfo::receiveFestBuyCommodity, "Fest购买获得"},
        {&HttpInfo::receiveDojoBuyCommodity, "DOJO购买获得"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        player()->SetRuby(50);
        player()->SetCoin(100);
        PlayerAnalytics::setLastEventReason("earlier");
        tracked_.clear();
        answer(c.step, R"({"clover":5,"ruby":40,"coin":100,"itemData":{"item":[{"commodityId":301,"number":2}]}})");
        EXPECT_EQ(player()->GetRuby(), 40);
        const std::string spent = std::string("diamond_consume:") + c.reason;
        EXPECT_NE(std::find(tracked_.begin(), tracked_.end(), spent), tracked_.end());
        for (const std::string& line : tracked_) EXPECT_EQ(line.find("earlier"), std::string::npos) << line;
    }
}

TEST_F(WalletTest, TheFestsMoneyAndFittingCloversReachTheWalletWithTheRankingThatHandsThemOut) {
    player()->SetRuby(5000);
    player()->SetCoin(500000);
    player()->setClover(2);
    const char* settled = R"({"fesDataList":[
        {"fesTermId":1,"fixFlag":1,"myRank":21,"fesRankingList":[],"fesGetRewardList":[
            {"rewardType":1,"commodityId":512,"paramId":0,"amount":5},
            {"rewardType":1,"commodityId":511,"paramId":0,"amount":500},
            {"rewardType":2,"commodityId":1501,"paramId":7,"amount":0},
            {"rewardType":2,"commodityId":101,"paramId":0,"amount":1}]},
        {"fesTermId":2,"fixFlag":0,"myRank":3,"fesRankingList":[],"fesGetRewardList":[]}],
        "fesPointRankingDataList":[{"fesPointRankingList":[],"fesPointRankingGetRewardList":[
            {"commodityId":512,"paramId":0,"amount":8}]}]})";
    answer(&HttpInfo::receiveFestRanking, settled);
    EXPECT_EQ(player()->GetRuby(), 5013);
    EXPECT_EQ(player()->GetCoin(), 500500);
    EXPECT_EQ(player()->getClover(), 3) << "the lucky clover fits under the cap";
    // A later answer of the same term hands nothing out again.
    answer(&HttpInfo::receiveFestRanking, R"({"fesDataList":[{"fesTermId":1,"fixFlag":1,"myRank":21,
        "fesRankingList":[],"fesGetRewardList":[]}],"fesPointRankingDataList":[]})");
    EXPECT_EQ(player()->GetRuby(), 5013);
    EXPECT_EQ(player()->GetCoin(), 500500);
    // Clovers that would pass the cap go to the gift box on the server, and the held ones stay.
    player()->setClover(5);
    answer(&HttpInfo::receiveFestRanking, R"({"fesDataList":[{"fesTermId":3,"fixFlag":1,"myRank":20,
        "fesRankingList":[],"fesGetRewardList":[{"rewardType":2,"commodityId":101,"paramId":0,"amount":5}]}],
        "fesPointRankingDataList":[]})");
    EXPECT_EQ(player()->getClover(), 5);
    EventInfo::getInstance()->clearFestRankingData();
}

// Piece 1's tree 7 gives, line by line, coins, rubies, clovers, an item, a score raise and a room; piece 2 has no
// tree.
const char* const GARDEN_TABLES = R"(
    "MastMipo": [
        {"mipoId": 1, "mipoGrade": 1, "baseScore": 50, "maxLv": 20, "gardeningTreeId": 7, "dispOrder": 1},
        {"mipoId": 2, "mipoGrade": 1, "baseScore": 50, "maxLv": 20, "gardeningTreeId": 0, "dispOrder": 2}],
    "MastGardeningTree": [
        {"gardeningTreeId": 7, "lineNo": 1, "stepNo": 1, "commodityId": 511, "amount": 1000},
        {"gardeningTreeId": 7, "lineNo": 1, "stepNo": 2, "commodityId": 512, "amount": 5},
        {"gardeningTreeId": 7, "lineNo": 2, "stepNo": 1, "commodityId": 101, "amount": 2},
        {"gardeningTreeId": 7, "lineNo": 3, "stepNo": 1, "commodityId": 301, "paramId": 0, "amount": 2},
        {"gardeningTreeId": 7, "lineNo": 4, "stepNo": 1, "commodityId": 1201, "amount": 20},
        {"gardeningTreeId": 7, "lineNo": 5, "stepNo": 1, "commodityId": 811, "amount": 1}])";

TEST_F(WalletTest, AGardenStepsMoneyAndItemsReachTheWalletWithItsAnswer) {
    testing_support::loadTables(GARDEN_TABLES);
    struct Case {
        const char* what;
        int mipoId, lineNo, stepNo;
        int clover, item;  // held before the answer
        int coin, ruby, cloverAfter, itemAfter;
    } cases[] = {
        {"coins", 1, 1, 1, 0, 0, 1500, 40, 0, 0},
        {"rubies", 1, 1, 2, 0, 0, 500, 45, 0, 0},
        {"clovers", 1, 2, 1, 3, 0, 500, 40, 5, 0},
        {"clovers past the cap are dropped whole", 1, 2, 1, 4, 0, 500, 40, 4, 0},
        {"items", 1, 3, 1, 0, 7, 500, 40, 0, 9},
        {"items past the cap are dropped whole", 1, 3, 1, 0, 98, 500, 40, 0, 98},
        {"a score raise is no money", 1, 4, 1, 0, 0, 500, 40, 0, 0},
        {"a room is no money", 1, 5, 1, 0, 0, 500, 40, 0, 0},
        {"a step the tree lacks", 1, 6, 1, 0, 0, 500, 40, 0, 0},
        {"a piece without a tree", 2, 1, 1, 0, 0, 500, 40, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player()->SetCoin(500);
        player()->SetRuby(40);
        player()->setClover(c.clover);
        player()->setItemNum(301, c.item);
        rapidjson::Document d;
        d.Parse(R"({"playerMipo":[],"mipoGardeningList":[],"gardeningMaterialList":[],"mipoBackgroundList":[]})");
        HttpData data;
        auto& a = data._requestJson.GetAllocator();
        data._requestJson.AddMember("mipoId", c.mipoId, a);
        data._requestJson.AddMember("lineNo", c.lineNo, a);
        data._requestJson.AddMember("stepNo", c.stepNo, a);
        data._requestJson.AddMember("tutorialId", 0, a);
        data._receivedData = &d;
        info_.receiveGardeningResult(&data);
        data._receivedData = nullptr;
        EXPECT_EQ(player()->GetCoin(), c.coin);
        EXPECT_EQ(player()->GetRuby(), c.ruby);
        EXPECT_EQ(player()->getClover(), c.cloverAfter);
        EXPECT_EQ(player()->itemMap[301], c.itemAfter);
    }
    GameManager::getInstance()->getGardeningInfo()->clearMipoGardeningDataMap();
    GameManager::getInstance()->getGardeningInfo()->clearGardeningMaterialDataMap();
    testing_support::loadTables("");
}

// The lottery's server has paid every prize in: coins, clovers and items reach the player with the answer and
// garden materials the garden's store, while a letter, an event result or a score-up item, which carry ids, add
// nothing.
TEST_F(WalletTest, TheLotterysPrizesReachThePlayerWithTheDraw) {
    player()->SetCoin(500);
    player()->SetRuby(40);
    player()->setClover(3);
    player()->setItemNum(301, 2);
    GardeningInfo* garden = GameManager::getInstance()->getGardeningInfo();
    garden->clearGardeningMaterialDataMap();
    garden->addGardeningMaterialData(12, 1);
    answer(&HttpInfo::receiveDrawLotsRolling, R"({"RollingResultList":[
        {"mipoId":1,"commodityId":511,"countOrId":300},
        {"mipoId":2,"commodityId":101,"countOrId":1},
        {"mipoId":3,"commodityId":301,"countOrId":1},
        {"mipoId":4,"commodityId":1101,"countOrId":2,"paramId":12},
        {"mipoId":5,"commodityId":901,"countOrId":7},
        {"mipoId":6,"commodityId":1001,"countOrId":304},
        {"mipoId":7,"commodityId":911,"countOrId":1}],
        "SkillLane":0,"NextRollingRecoveryTime":1,"ScoreUpMipoId":0})");
    EXPECT_EQ(PlayerInfo::getInstance()->getRollingResult().size(), 7u);
    EXPECT_EQ(player()->GetCoin(), 800);
    EXPECT_EQ(player()->getClover(), 4);
    EXPECT_EQ(player()->itemMap[301], 3);
    EXPECT_EQ(player()->itemMap.count(304), 0u);
    EXPECT_EQ(player()->GetRuby(), 40);
    EXPECT_EQ(garden->getGardeningMaterialCount(12), 3);
    PlayerInfo::getInstance()->clearRollingResult();
    garden->clearGardeningMaterialDataMap();
}

}  // namespace
