// What the gift, purchase, fest ranking, garden and lottery answers do to the wallet: the clover cap only when
// clovers come, the keys and the merged reason of gifts taken together, the reason under which each purchase
// variant reports its changes, the fest ranking's rewards, which leave it alone, the balances a garden step's and
// the lottery's answers carry, and the lottery's lane and score-up piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FestData.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Net/HttpInfo.h"

namespace {

// Hands answers to HttpInfo's steps and compares the player's balances before and after, with the
// analytics outlet replaced by one that writes down each event and its reason. The player, the
// gift box and the outlets are shared by the process, so SetUp and TearDown have to stay a pair.
class WalletTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameManager::getInstance()->clearMyPlayerData();
        PlayerInfo::getInstance()->clearGiftboxData();
        PlayerInfo::getInstance()->clearReceivedGiftList();
        // setOutlets returns the outlets it replaces, and TearDown needs them. The new one
        // captures `this`, so it must not stay installed once the fixture is gone.
        previous_ = PlayerAnalytics::setOutlets(
            {[this](const std::string& name, const engine::ValueMap& p) {
                 // An event without a reason is recorded with an empty one, as "name:", so it
                 // still appears in the list.
                 auto reason = p.find("change_reason");
                 tracked_.push_back(name + ":" + (reason != p.end() ? reason->second.asString() : ""));
             },
             nullptr, nullptr});
    }
    void TearDown() override {
        // Put back first, so that nothing the clearing below may report lands in this test's
        // record.
        PlayerAnalytics::setOutlets(previous_);
        PlayerInfo::getInstance()->clearGiftboxData();
        GameManager::getInstance()->clearMyPlayerData();
    }
    static PlayerData* player() { return GameManager::getInstance()->getMyPlayerData(); }
    // Places a gift in the box, where receiveGetGift looks up each giftboxSeq of the answer; a
    // gift not put there first is ignored. The map id matters for map keys only and stays 0 for
    // the others.
    static void gift(uint64_t seq, int type, int commodityId, int number, int mapId = 0) {
        PlayerInfo::getInstance()->addGiftData(seq, type, "f1", 0, 0, mapId, "Friend", 1, 1, commodityId, number, 0,
                                               GiftboxData::UNLIMITED_DATE, "");
    }
    // The ASSERT leaves only this helper, not the calling test, so after a JSON typo the test's
    // own checks run on an unchanged wallet and fail as well.
    void answer(void (HttpInfo::*step)(HttpData*), const char* text) {
        rapidjson::Document d;
        d.Parse(text);
        ASSERT_FALSE(d.HasParseError());
        HttpData data;
        data._receivedData = &d;
        (info_.*step)(&data);
        // `d` belongs to this function and not to HttpData, hence the pointer is cleared before
        // both go out of scope.
        data._receivedData = nullptr;
    }

    HttpInfo info_;
    PlayerAnalytics::Outlets previous_;
    std::vector<std::string> tracked_;
};

TEST_F(WalletTest, CoinGiftsLeaveCloversAboveTheCapAlone) {
    // Eight is above the cap of five. Were the cap applied whatever the gift, these coins would
    // cost the player three clovers.
    player()->setClover(8);
    gift(1, 2, 511, 100);
    answer(&HttpInfo::receiveGetGift, R"({"giftList":[{"giftboxSeq":1,"commodityId":511,"number":100}]})");
    EXPECT_EQ(player()->getClover(), 8);
    EXPECT_EQ(PlayerInfo::getInstance()->getReceivedGiftList().size(), 1u);
}

// Three clovers and three gifts of one make six, which stops at five. Several gifts taken in one
// answer are reported under one merged reason instead of one for each.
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

// Grants as large as an answer can name stop at the largest count, and a negative one at zero, instead of
// wrapping the balance round: gifts taken together, an advertising bonus and a purchase's held balances.
TEST_F(WalletTest, GrantsPastTheLargestCountStopThere) {
    // Starting above zero makes the first gift overflow already: 5 + 2147483647 does not fit an
    // int, and the second gift then meets a balance that is full.
    player()->SetCoin(5);
    player()->SetRuby(5);
    player()->SetFreeRuby(5);
    player()->setItemNum(301, 3);
    // The box holds eight gifts of one coin, but the answer names other goods and amounts, and
    // those are what is paid. The box serves only to recognise the gift.
    for (uint64_t seq : {1, 2, 3, 4, 5, 6, 7, 8}) gift(seq, 2, 511, 1);
    answer(&HttpInfo::receiveGetGift, R"({"giftList":[
        {"giftboxSeq":1,"commodityId":511,"number":2147483647},{"giftboxSeq":2,"commodityId":511,"number":2147483647},
        {"giftboxSeq":3,"commodityId":512,"number":2147483647},{"giftboxSeq":4,"commodityId":512,"number":2147483647},
        {"giftboxSeq":5,"commodityId":301,"number":2147483647},{"giftboxSeq":6,"commodityId":503,"number":2147483647},
        {"giftboxSeq":7,"commodityId":503,"number":2147483647},{"giftboxSeq":8,"commodityId":101,"number":-9}]})");
    EXPECT_EQ(player()->GetCoin(), INT_MAX);
    EXPECT_EQ(player()->GetRuby(), INT_MAX);
    EXPECT_EQ(player()->GetFreeRuby(), INT_MAX);
    EXPECT_EQ(player()->itemMap[301], INT_MAX);
    EXPECT_EQ(player()->GetGachaPoint(), INT_MAX);
    // The gift of -9 clovers ends at zero and not below.
    EXPECT_EQ(player()->getClover(), 0);

    answer(&HttpInfo::receiveRubyBuyGoldAdBonus, R"({"commodityId":511,"amount":2147483647})");
    EXPECT_EQ(player()->GetCoin(), INT_MAX);
    // 2147483647 - 2147483648 is -1, which becomes 0. The lower bound is needed here even though
    // the balance was at its largest. This zero is also the start for the purchase that follows.
    answer(&HttpInfo::receiveRubyBuyGoldAdBonus, R"({"commodityId":512,"amount":-2147483648})");
    EXPECT_EQ(player()->GetRuby(), 0);
    // Rubies held at the largest count after none: what was added is free, and stops there too.
    answer(&HttpInfo::receiveBuyCommodity, R"({"ruby":2147483647,"gachaPoint":-7})");
    EXPECT_EQ(player()->GetFreeRuby(), INT_MAX);
    // A balance the server names outright is held to the same lower bound: -7 points are filed as
    // 0.
    EXPECT_EQ(player()->GetGachaPoint(), 0);
}

// Map 4 has a key with order 1. The two gifts of type 6 add orders 2 and 3, and the one of type
// 13, a request, adds none. Gift 77 was never in the box, so its five coins are not paid.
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
    // A refused gift is kept under its giftboxSeq, so the reason for it can be looked up later.
    ASSERT_NE(PlayerInfo::getInstance()->getReceiveFailGiftData(5), nullptr);
    EXPECT_EQ(player()->GetCoin(), 0) << "a gift the box does not know is left out";
}

// The four purchase steps read the same answer, and only the reason they report under tells them
// apart. Rubies go from 50 to 40, so a diamond_consume event has to appear with the variant's own
// text.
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
        // Set again on each pass: the last one left 40 rubies, and with no difference to the
        // answer there would be no spending to report.
        player()->SetRuby(50);
        player()->SetCoin(100);
        // A reason left over from some former action. If a step changed a balance before setting
        // its own reason, that event would carry "earlier", which the loop below looks for in each
        // recorded line.
        PlayerAnalytics::setLastEventReason("earlier");
        tracked_.clear();
        answer(c.step, R"({"clover":5,"ruby":40,"coin":100,"itemData":{"item":[{"commodityId":301,"number":2}]}})");
        EXPECT_EQ(player()->GetRuby(), 40);
        const std::string spent = std::string("diamond_consume:") + c.reason;
        EXPECT_NE(std::find(tracked_.begin(), tracked_.end(), spent), tracked_.end());
        for (const std::string& line : tracked_) EXPECT_EQ(line.find("earlier"), std::string::npos) << line;
    }
}

// The ranking lists what a settled term earned, for the reward notices; the rewards themselves wait in the gift
// box, so the wallet is left as it was.
TEST_F(WalletTest, TheFestRankingListsItsRewardsAndLeavesTheWallet) {
    // Were the rewards paid here, the figures would move to 5013 rubies (5 from the term, 8 from
    // the points), 500500 coins and 3 clovers.
    player()->SetRuby(5000);
    player()->SetCoin(500000);
    player()->setClover(2);
    const char* settled = R"({"fesDataList":[
        {"fesTermId":1,"fixFlag":1,"myRank":21,"fesRankingList":[],"fesGetRewardList":[
            {"rewardType":1,"commodityId":512,"paramId":0,"amount":5},
            {"rewardType":1,"commodityId":511,"paramId":0,"amount":500},
            {"rewardType":2,"commodityId":101,"paramId":0,"amount":1}]}],
        "fesPointRankingDataList":[{"fesPointRankingList":[],"fesPointRankingGetRewardList":[
            {"commodityId":512,"paramId":0,"amount":8}]}]})";
    answer(&HttpInfo::receiveFestRanking, settled);
    EXPECT_EQ(player()->GetRuby(), 5000);
    EXPECT_EQ(player()->GetCoin(), 500000);
    EXPECT_EQ(player()->getClover(), 2);
    const FestData* term = EventInfo::getInstance()->getFestData(1);
    ASSERT_NE(term, nullptr);
    // Both reward types of the settled term are remembered, which is what the notices go by.
    EXPECT_TRUE(term->isRewardType(1));
    EXPECT_TRUE(term->isRewardType(2));
    // The fest data lives in EventInfo, which this fixture does not reset, so the test clears it
    // itself.
    EventInfo::getInstance()->clearFestRankingData();
}

// A garden step and the lottery are paid into the server's wallet, and their answers carry the balances: the
// player's figures become those, however often the answer is read, and a figure the answer leaves out stays.
TEST_F(WalletTest, AGardenStepAndTheLotteryShowTheBalancesTheirAnswersCarry) {
    GardeningInfo* garden = GameManager::getInstance()->getGardeningInfo();
    // The numbers are the balances expected after the answer, not amounts added. With 500 coins
    // held, the lottery's 300 coins come with "coin":800 and give 800; the same result without
    // "coin" leaves 500.
    struct Case {
        const char* what;
        void (HttpInfo::*step)(HttpData*);
        const char* answer;
        int coin, ruby, clover, item, material;
    } cases[] = {
        {"a garden step's coins", &HttpInfo::receiveGardeningResult,
         R"({"playerMipo":[],"mipoGardeningList":[],"gardeningMaterialList":[{"materialId":12,"materialCount":1}],
             "mipoBackgroundList":[],"coin":1500,"ruby":40,"clover":3,"itemData":{"item":[]}})",
         1500, 40, 3, 2, 1},
        {"a garden step's rubies and items", &HttpInfo::receiveGardeningResult,
         R"({"playerMipo":[],"mipoGardeningList":[],"gardeningMaterialList":[{"materialId":12,"materialCount":1}],
             "mipoBackgroundList":[],"coin":500,"ruby":45,"clover":3,"itemData":{"item":[{"commodityId":301,"number":4}]}})",
         500, 45, 3, 4, 1},
        {"a garden answer without balances", &HttpInfo::receiveGardeningResult,
         R"({"playerMipo":[],"mipoGardeningList":[],"gardeningMaterialList":[{"materialId":12,"materialCount":1}],
             "mipoBackgroundList":[]})",
         500, 40, 3, 2, 1},
        {"the lottery's coins, clover, item and materials", &HttpInfo::receiveDrawLotsRolling,
         R"({"RollingResultList":[{"mipoId":1,"commodityId":511,"countOrId":300},
             {"mipoId":2,"commodityId":101,"countOrId":1},{"mipoId":3,"commodityId":301,"countOrId":1},
             {"mipoId":4,"commodityId":1101,"countOrId":2,"paramId":12},{"mipoId":5,"commodityId":901,"countOrId":7}],
             "SkillLane":0,"NextRollingRecoveryTime":1,"ScoreUpMipoId":0,
             "coin":800,"ruby":40,"clover":4,"itemData":{"item":[{"commodityId":301,"number":3}]},
             "gardeningMaterialList":[{"materialId":12,"materialCount":3}]})",
         800, 40, 4, 3, 3},
        {"a lottery answer without balances", &HttpInfo::receiveDrawLotsRolling,
         R"({"RollingResultList":[{"mipoId":1,"commodityId":511,"countOrId":300}],
             "SkillLane":0,"NextRollingRecoveryTime":1,"ScoreUpMipoId":0})",
         500, 40, 3, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same wallet, so a figure its answer leaves out has to come
        // back as set here: 500 coins, 40 rubies, 3 clovers, 2 of item 301 and 1 of material 12.
        player()->SetCoin(500);
        player()->SetRuby(40);
        player()->setClover(3);
        player()->setItemNum(301, 2);
        garden->clearGardeningMaterialDataMap();
        garden->addGardeningMaterialData(12, 1);
        // The second reading tells setting from adding: a step that added the lottery's prize
        // would pay it twice.
        for (int read = 0; read < 2; ++read) {
            answer(c.step, c.answer);
            EXPECT_EQ(player()->GetCoin(), c.coin);
            EXPECT_EQ(player()->GetRuby(), c.ruby);
            EXPECT_EQ(player()->getClover(), c.clover);
            // An empty item list takes nothing away: the first case sends one and the count stays
            // at 2.
            EXPECT_EQ(player()->itemMap[301], c.item);
            EXPECT_EQ(garden->getGardeningMaterialCount(12), c.material);
        }
    }
    // The last case has one result and was read twice after a case with five, so each answer
    // replaces the results before it.
    EXPECT_EQ(PlayerInfo::getInstance()->getRollingResult().size(), 1u);
    // Results and garden data are held outside the player record, so they are emptied here for the
    // tests that follow.
    PlayerInfo::getInstance()->clearRollingResult();
    garden->clearMipoGardeningDataMap();
    garden->clearGardeningMaterialDataMap();
}

// Lane 0 is the first lane's rare result and piece 0 no piece: an answer that names neither says none.
TEST_F(WalletTest, ALotteryAnswerWithoutALaneOrAScoreUpPieceNamesNone) {
    struct Case {
        const char* answer;
        // Both use -1 for "not named", since 0 already has a meaning in each.
        int lane, scoreUp;
    };
    const Case cases[] = {
        {R"({"RollingResultList":[],"NextRollingRecoveryTime":1})", -1, -1},
        {R"({"RollingResultList":[],"SkillLane":0,"ScoreUpMipoId":7,"NextRollingRecoveryTime":1})", 0, 7},
        {R"({"RollingResultList":[],"SkillLane":2,"NextRollingRecoveryTime":1})", 2, -1},
    };
    for (const Case& c : cases) {
        // Three is no case's answer. Seeing -1 afterwards shows that a piece from an earlier
        // lottery is taken away and does not linger when the new answer names none.
        player()->scoreUpMipoId = 3;
        answer(&HttpInfo::receiveDrawLotsRolling, c.answer);
        EXPECT_EQ(PlayerInfo::getInstance()->getRollingSkillLane(), c.lane) << c.answer;
        EXPECT_EQ(player()->scoreUpMipoId, c.scoreUp) << c.answer;
    }
    PlayerInfo::getInstance()->clearRollingResult();
}

}  // namespace
