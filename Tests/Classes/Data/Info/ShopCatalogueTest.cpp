// Prices the player can pay, the shop list, pack kinds and the pack sales with their periods.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Engine/Base/Clock.h"

namespace {

using testing_support::loadTables;

// Runs the shop lookups on small master tables loaded by each test. Catalogues and player are
// singletons, so TearDown empties the tables, the pack sales and the player's balances.
class ShopCatalogue : public ::testing::Test {
protected:
    void SetUp() override { engine::Clock::useSteppedTime(0); }
    void TearDown() override {
        loadTables("");
        // Cleared separately, since reloading the tables leaves pack sales in place.
        PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
        PlayerData* player = GameManager::getInstance()->getMyPlayerData();
        player->SetCoin(0);
        player->SetRuby(0);
        // Gacha points are held as commodity 503, so adding the negated balance brings them to
        // zero.
        player->addCommodity(503, -player->GetGachaPoint());
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
};

}  // namespace

TEST_F(ShopCatalogue, PricesArePaidInTheirOwnCurrency) {
    // Price type 0 is paid in ruby, 10 in coin and 20 in gacha points; 30 stands for a currency
    // the code does not know.
    loadTables(R"("MastCommodity": [{"commodityId": 1, "priceType": 0, "price": 300, "discountPrice": 250},
        {"commodityId": 2, "priceType": 10, "price": 500}, {"commodityId": 3, "priceType": 20, "price": 40},
        {"commodityId": 4, "priceType": 30, "price": 0}])");
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // Each balance is exactly enough for one of the purchases below: 10 x 250 ruby, 500 coins
    // once, and 10 x 40 gacha points. An equal balance therefore has to pass.
    player->SetRuby(2500);
    player->SetCoin(500);
    player->addCommodity(503, 400);
    CommodityInfo* commodity = CommodityInfo::getInstance();
    // The second argument picks the discount price, the third a draw of ten. Without the discount,
    // ten cost 3000 and 2500 ruby fall short.
    EXPECT_TRUE(commodity->checkBuyGacha(1, true, true));    // ten at 250
    EXPECT_FALSE(commodity->checkBuyGacha(1, false, true));  // ten at 300
    EXPECT_TRUE(commodity->checkBuyCommodity(1, false));
    EXPECT_TRUE(commodity->checkBuyCommodity(2, false));
    EXPECT_FALSE(commodity->checkBuyGacha(2, false, true));
    EXPECT_FALSE(commodity->checkBuyCommodity(3, false));  // gacha points never buy a commodity
    EXPECT_TRUE(commodity->checkBuyGacha(3, false, true));
    EXPECT_FALSE(commodity->checkBuyCommodity(4, false));  // an unknown currency, free or not
    EXPECT_FALSE(commodity->checkBuyGacha(4, false, false));
    // No master row has id 9, and the check answers false instead of failing.
    EXPECT_FALSE(commodity->checkBuyCommodity(9, false));
    // One ruby below the 2500 needed, the other side of the boundary passed above.
    player->SetRuby(2499);
    EXPECT_FALSE(commodity->checkBuyGacha(1, true, true));
}

TEST_F(ShopCatalogue, ShopListHoldsOnlyTheFirstListedProduct) {
    struct Case {
        const char* products;
        int expected;  // 0 for an empty list
    };
    // Row order does not decide: 101 is chosen although it stands second. With only 102 and 103
    // the list is empty, with no fallback to another product. In the last case 101 has campaign
    // type 1 while 0 is asked for, and 201 is returned.
    const Case cases[] = {
        {R"([{"purchaseId": 102, "shopType": 1, "osType": 2, "valid": 1}, {"purchaseId": 101, "shopType": 1, "osType": 2, "valid": 1}])",
         101},
        {R"([{"purchaseId": 102, "shopType": 1, "osType": 2, "valid": 1}, {"purchaseId": 103, "shopType": 1, "osType": 2, "valid": 1}])",
         0},
        {R"([{"purchaseId": 201, "shopType": 1, "osType": 2, "valid": 1}, {"purchaseId": 101, "shopType": 1, "osType": 2, "valid": 1, "campaignType": 1}])",
         201},
    };
    for (const Case& c : cases) {
        loadTables(std::string(R"("MastPurchaseProduct": )") + c.products);
        const auto list = PurchaseProductInfo::getInstance()->getPurchaseProductMastByType(1, 0);
        // Stops before list[0] is read from an empty list; the rows are printed to show which case
        // failed.
        ASSERT_EQ(list.size(), c.expected == 0 ? 0u : 1u) << c.products;
        if (c.expected != 0) {
            EXPECT_EQ(list[0]->purchaseId, c.expected);
        }
    }
}

TEST_F(ShopCatalogue, PackKindsAndOpenPackSales) {
    loadTables(
        R"("MastPurchaseProduct": [{"purchaseId": 1, "shopType": 101, "osType": 2, "valid": 1}, {"purchaseId": 2, "shopType": 101, "osType": 2, "valid": 1},
            {"purchaseId": 3, "shopType": 101, "osType": 2, "valid": 1}, {"purchaseId": 4, "shopType": 101, "osType": 2, "valid": 1}],
        "MastPackPurchaseProduct": [{"packSaleId": "x_EventPack_1", "purchaseId": 1, "osType": 2},
            {"packSaleId": "CoinPack_BeginnerPack", "purchaseId": 2, "osType": 2}, {"packSaleId": "plain", "purchaseId": 3, "osType": 2},
            {"packSaleId": "NormalPack0002", "purchaseId": 3, "osType": 2}],
        "MastPackPurchaseProductTerm": [{"packSaleId": "ev", "startDate": 1, "endDate": 2, "limitCount": 1}])");
    PurchaseProductInfo* catalogue = PurchaseProductInfo::getInstance();
    // The kind comes from text within the pack sale id, not only at its start, as "x_EventPack_1"
    // shows. Product 3 has two pack rows, and "plain", which names no kind, does not keep
    // "NormalPack0002" from being found. Product 4 has no pack row at all.
    const std::pair<int, EProductPackType> kinds[] = {{1, EProductPackType::EVENT},
                                                      {2, EProductPackType::BEGINNER},
                                                      {3, EProductPackType::NORMAL_2},
                                                      {4, EProductPackType::NONE}};
    for (const auto& [id, kind] : kinds)
        EXPECT_EQ(catalogue->getPackType(catalogue->getPurchaseProductMast(id)), kind) << id;

    catalogue->addPackSaleData("ev", 1, 1000, 2000, 1, 1);      // sold out
    catalogue->addPackSaleData("beg", 2, 0, 1'000'000, 0, 5);   // a beginner pack is no limited sale
    catalogue->addPackSaleData("gone", 9, 0, 1'000'000, 0, 5);  // no product
    // Both ends are excluded here: with a period of 1000 to 2000 the sale is open from 1001 to
    // 1999.
    const std::pair<int64_t, bool> times[] = {{1000, false}, {1001, true}, {1999, true}, {2000, false}};
    // 1500 lies inside all three periods, so the false below comes from the sales themselves: one
    // bought of a limit of one, a beginner pack, and a sale without a product.
    GameManager::getInstance()->setServerTime(1500);
    EXPECT_FALSE(catalogue->isPcakSaleEvent());
    // Same sale id with nothing bought yet: the entry is replaced, so the count stays 3 and "ev"
    // can open.
    catalogue->addPackSaleData("ev", 1, 1000, 2000, 0, 1);  // updated in place
    EXPECT_EQ(catalogue->packSaleDataList.size(), 3u);
    for (const auto& [now, open] : times) {
        GameManager::getInstance()->setServerTime(now);
        EXPECT_EQ(catalogue->isPcakSaleEvent(), open) << "at " << now;
    }
    // The valid-period lookups include both ends.
    GameManager::getInstance()->setServerTime(2000);
    // 2000 still counts as valid here, though isPcakSaleEvent just answered false for it. Lookup
    // by sale id and by purchase id reach the same entry.
    EXPECT_EQ(catalogue->getPackSaleDataForValidPeriod("ev"), catalogue->getPackSaleData(1));
    EXPECT_NE(catalogue->getPackSaleDataForValidPeriod(1), nullptr);
    GameManager::getInstance()->setServerTime(2001);
    EXPECT_EQ(catalogue->getPackSaleDataForValidPeriod(1), nullptr);
    // The term row is named "ev", while product 1's pack row is named "x_EventPack_1"; what links
    // the two is the pack sale "ev" added above for purchase 1. Purchase 2 has the sale "beg", but
    // no term row by that name, so it gets null.
    EXPECT_EQ(catalogue->getPackPurchaseProductTermMastFromPurchaseId(1)->limitCount, 1);
    EXPECT_EQ(catalogue->getPackPurchaseProductTermMastFromPurchaseId(2), nullptr);

    // A master reload keeps the sales.
    loadTables("");
    // The sales come from addPackSaleData rather than the tables, so "beg" keeps its limit of 5
    // after the tables are emptied.
    EXPECT_EQ(catalogue->getPackSaleData("beg")->getLimitCount(), 5);
}

TEST_F(ShopCatalogue, CoinRatesByIndexFollowTheOpenCoinSale) {
    loadTables(R"("MastCoinRate": [{"coinRateId": 2, "ruby": 10, "coin": 100}, {"coinRateId": 1, "ruby": 5,
        "coin": 40}, {"coinRateId": 3, "ruby": 10, "coin": 150, "campaignType": 1}])");
    PurchaseProductInfo* catalogue = PurchaseProductInfo::getInstance();
    // The index follows the sorted rates, not the table, where id 2 comes first.
    EXPECT_EQ(catalogue->getCoinRateMastByIndex(0)->coinRateId, 1);
    EXPECT_EQ(catalogue->getCoinRateMastByIndex(1)->coinRateId, 2);
    // Rate 3 belongs to campaign type 1 and this test opens no sale, so two rates remain and index
    // 2 is past the end. That throws, so callers must stay within the count.
    EXPECT_THROW(catalogue->getCoinRateMastByIndex(2), std::out_of_range);
}

TEST_F(ShopCatalogue, AnItemsSlotIsItsPlaceAmongTheMastersOfItsType) {
    loadTables(R"("MastCommodity": [{"commodityId": 203, "type": 2}, {"commodityId": 201, "type": 2},
        {"commodityId": 150, "type": 1}, {"commodityId": 202, "type": 2}])");
    CommodityInfo* commodity = CommodityInfo::getInstance();
    // Type 2 sorts to 201, 202, 203, giving slots 0, 1 and 2 whatever the table order. Item 150 is
    // counted within type 1 alone and so gets 0.
    EXPECT_EQ(commodity->getCommodityIndexInType(commodity->getCommodityMast(201)), 0);
    EXPECT_EQ(commodity->getCommodityIndexInType(commodity->getCommodityMast(203)), 2);
    EXPECT_EQ(commodity->getCommodityIndexInType(commodity->getCommodityMast(150)), 0);
    // A copy is not the catalogue's master: it is given the slot past the last of its type.
    CommodityMast copy = *commodity->getCommodityMast(202);
    // Masters are matched by address, not by id: the copy of 202 matches none of the three, and
    // the search ends at 3. Callers need to pass the pointer the catalogue gave them.
    EXPECT_EQ(commodity->getCommodityIndexInType(&copy), 3);
}
