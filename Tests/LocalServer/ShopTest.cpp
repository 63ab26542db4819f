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
    answer = buy(304, -1, 1);  // at the sale price
    EXPECT_EQ(answer["coin"].GetInt(), coins - 1600);

    answer = buy(501, 1);  // coins for rubies at the first rate
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(answer["ruby"].GetInt(), rubies - 5);
    EXPECT_EQ(answer["coin"].GetInt(), coins - 1600 + 1000);

    answer = buy(110);  // half an hour of unlimited clovers
    ASSERT_EQ(code(answer), 0);
    EXPECT_EQ(answer["unlimitedCloverEndTime"].GetInt64(), START_MS + 30LL * 60 * 1000);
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
