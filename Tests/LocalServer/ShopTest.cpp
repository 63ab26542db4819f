// Buying with the player's currencies: prices are charged, limits kept, and a purchase without funds changes nothing.
#include <gtest/gtest.h>

#include "LocalServer/ServerFixture.h"

namespace {

class ShopTest : public ServerTest {
protected:
    rapidjson::Document buy(int commodityId, int rateId = -1, int discount = 0) {
        return post("/commodity/buyCommodity",
                    "\"stagePlaySeq\":-1,\"stageId\":-1,\"commodityId\":" + std::to_string(commodityId) +
                        ",\"rateId\":" + std::to_string(rateId) + ",\"discountFlg\":" + std::to_string(discount));
    }
    int item(const rapidjson::Document& answer, int commodityId) {
        for (auto& row : answer["itemData"]["item"].GetArray()) {
            if (row["commodityId"].GetInt() == commodityId) return row["number"].GetInt();
        }
        return 0;
    }
};

TEST_F(ShopTest, APurchaseChargesItsPriceAndGivesItsGoods) {
    newPlayer();
    int rubies = ruby(), coins = coin();
    auto answer = buy(304);  // a pre-stage item for 1000 coins
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(answer["coin"].GetInt(), coins - 1000);
    EXPECT_EQ(item(answer, 304), 2);

    answer = buy(501, 1);  // coins for rubies at the first rate
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(answer["ruby"].GetInt(), rubies - 5);
    EXPECT_EQ(answer["coin"].GetInt(), coins - 1000 + 1000);

    answer = buy(110);  // half an hour of unlimited clovers
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(answer["unlimitedCloverEndTime"].GetInt64(), START_MS + 30LL * 60 * 1000);
}

// A sale price is the server's to give: no sale of its own lowers an item, a continue or a draw, so a request at
// the sale price is refused wherever it is sent, and charges nothing.
TEST_F(ShopTest, ASalePriceOutsideAnOpenSaleIsRefusedEverywhere) {
    newPlayer();
    auto before = playerData();
    struct Case {
        const char* path;
        std::string members;
    };
    const Case cases[] = {
        {"/commodity/buyCommodity", "\"stagePlaySeq\":-1,\"stageId\":-1,\"commodityId\":304,\"rateId\":-1"},
        {"/commodity/buyCommodity", "\"stagePlaySeq\":-1,\"stageId\":-1,\"commodityId\":501,\"rateId\":1"},
        {"/stagePlay/stagePlay",
         "\"stageId\":1,\"useCommodityIdList\":[301,301],\"movieCommodityIdList\":[],\"langId\":3,\"forcePlayFlg\":1"},
        {"/commodity/buyGacha", "\"gachaId\":2,\"commodityId\":1011,\"consecutiveCount\":0"},
        {"/commodity/buySerialGacha", "\"gachaId\":1,\"commodityId\":1002,\"eventType\":0"},
        {"/commodity/buyBoxGacha", "\"gachaId\":3,\"commodityId\":1021"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code(post(c.path, c.members + ",\"discountFlg\":1")), 10015) << c.path << " " << c.members;
    }
    EXPECT_EQ(write(playerData()["playerData"]), write(before["playerData"]));
}

TEST_F(ShopTest, APurchaseWithoutFundsIsRefusedAndChangesNothing) {
    newPlayer();
    while (ruby() >= 5) ASSERT_EQ(code(buy(501, 1)), 0);  // spend the rubies on coins
    auto before = playerData();
    struct Case {
        int commodity, rate, code;
    };
    const Case cases[] = {
        {110, -1, 10015},   // rubies short
        {501, 1, 10015},    // coins for more rubies than held
        {501, 99, 10015},   // no such coin offer
        {7777, -1, 10015},  // nothing of that id on sale
        {201, -1, 10009},   // a continue outside a stage
    };
    for (const Case& c : cases) EXPECT_EQ(code(buy(c.commodity, c.rate)), c.code) << c.commodity;
    auto after = playerData();
    EXPECT_EQ(write(after["playerData"]), write(before["playerData"]));
}

TEST_F(ShopTest, ItemsStopAtTheHoldingLimit) {
    restartServer(true);  // a veteran has coins for a hundred items
    newPlayer();
    int bought = 0;
    while (code(buy(301)) == 0 && bought < 120) ++bought;
    EXPECT_EQ(bought, 99 - 20);
    EXPECT_EQ(code(buy(301)), 10017);
}

}  // namespace
