// The sample pack sales: published only while switched on, with the catalogue's pack offer in a master of its
// own version, and the store's purchases counted per player up to each sale's limit.
#include <gtest/gtest.h>

#include <string>

#include "LocalServer/ServerFixture.h"

namespace {

class PackSaleTest : public ServerTest {
protected:
    // The sale's member in the answer's pack sale list; -1 when the sale is not listed.
    static int member(const rapidjson::Document& answer, const std::string& saleId, const char* name) {
        if (!answer.HasMember("packSaleList")) return -1;
        for (auto& row : answer["packSaleList"].GetArray()) {
            if (saleId == row["packSaleId"].GetString()) return int(row[name].GetInt());
        }
        return -1;
    }
    static int shopTypeOf(const rapidjson::Document& master, int purchaseId) {
        for (auto& row : master["masterData"]["MastPurchaseProduct"].GetArray()) {
            if (row["purchaseId"].GetInt() == purchaseId) return row["shopType"].GetInt();
        }
        return -1;
    }
};

TEST_F(PackSaleTest, TheSalesAndThePackOfferAreServedOnlyWhileSwitchedOn) {
    newPlayer();
    EXPECT_FALSE(playerData().HasMember("packSaleList"));
    rapidjson::Document plain = post("/master/getAllMasterData", "\"langId\":0");
    EXPECT_EQ(shopTypeOf(plain, 201), 2);

    server_.setPacks(true);
    rapidjson::Document answer = playerData();
    EXPECT_EQ(member(answer, "CoinPack0001", "limitCount"), 3);
    EXPECT_EQ(member(answer, "CoinPack0001", "buyCount"), 0);
    EXPECT_EQ(member(answer, "StagePack0001", "buyCount"), 1);  // bought out before any purchase here
    rapidjson::Document packs = post("/master/getAllMasterData", "\"langId\":0");
    EXPECT_EQ(shopTypeOf(packs, 201), 101);
    EXPECT_NE(std::string(packs["masterVersion"].GetString()), plain["masterVersion"].GetString());
}

TEST_F(PackSaleTest, StorePurchasesCountUpToTheLimit) {
    newPlayer();
    server_.setPacks(true);
    for (int bought : {1, 2, 3, 3}) {
        server_.recordPackPurchase("CoinPack0001");
        EXPECT_EQ(member(playerData(), "CoinPack0001", "buyCount"), bought);
    }
    server_.recordPackPurchase("StagePack0001");  // already at its limit of one
    EXPECT_EQ(member(playerData(), "StagePack0001", "buyCount"), 1);
    server_.recordPackPurchase("NoSuchPack");
    EXPECT_EQ(member(playerData(), "NoSuchPack", "buyCount"), -1);
}

}  // namespace
