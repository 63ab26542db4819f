// The product catalogue. Its master side: the coin shop's offers, the product offers of this platform with their
// contents, and the packs of pack sales with their contents and terms.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/Info/PackSaleData.h"
#include "Data/Mast/CoinRateMast.h"
#include "Data/Mast/MastTable.h"
#include "Data/Mast/PackPurchaseProductCommodityMast.h"
#include "Data/Mast/PackPurchaseProductMast.h"
#include "Data/Mast/PackPurchaseProductTermMast.h"
#include "Data/Mast/PurchaseProductCommodityMast.h"
#include "Data/Mast/PurchaseProductMast.h"

// The kind of a pack, told by the name inside its pack sale id.
// The campaign of a coin rate: the normal rates, or any other value, which the campaignType of an open coin-shop
// sale names.
enum class ECoinRateCampaignType : int { NORMAL = 0 };

enum class EProductPackType : int {
    NORMAL_1 = 0,
    NORMAL_2 = 1,
    NORMAL_3 = 2,
    BEGINNER = 3,
    EVENT = 4,
    COIN = 5,
    STAGE = 6,
    SCORE = 7,
    NONE = 8,
};

class PurchaseProductInfo {
public:
    // Only these two products make up a shop list.
    static constexpr int SHOP_LIST_PURCHASE_IDS[] = {101, 201};

    static PurchaseProductInfo* getInstance();
    PurchaseProductInfo() = default;
    PurchaseProductInfo(const PurchaseProductInfo&) = delete;
    PurchaseProductInfo& operator=(const PurchaseProductInfo&) = delete;

    void clearAllMaster();
    void AddCoinRateMastFromJson(const rapidjson::Value& json);
    void AddPurchaseProductMastFromJson(const rapidjson::Value& json);
    void AddPurchaseProductCommodityMastFromJson(const rapidjson::Value& json);
    void AddPackPurchaseProductMastFromJson(const rapidjson::Value& json);
    void AddPackPurchaseProductCommodityMastFromJson(const rapidjson::Value& json);
    void AddPackPurchaseProductTermMastFromJson(const rapidjson::Value& json);

    PurchaseProductMast* getPurchaseProductMast(int purchaseId) const {
        return purchaseProductMastMap.find(purchaseId);
    }
    // The coin offers of one campaign type (NORMAL without a sale) in ascending coinRateId.
    std::vector<CoinRateMast*> getCoinRateMastByType(ECoinRateCampaignType campaignType) const;
    // The sum of a product's content amounts of one commodity; 0 for an unknown product.
    int getPurchaseProductAmount(int purchaseId, int commodityId) const;
    int getPurchaseProductTotalAmount(int purchaseId) const;
    // The first product in ascending id with that tier and campaign type, or -1.
    int getPurchaseIdFromTier(int tier, int campaignType) const;
    // The pack row of a pack sale: both ids equal, or null.
    PackPurchaseProductMast* getPackPurchaseProductMast(const std::string& packSaleId, int purchaseId) const;

    // The coin offers of the open coin-shop sale's campaign (0 without one); throws std::out_of_range past the end.
    CoinRateMast* getCoinRateMastByIndex(int index) const;
    // The first product with that shop and campaign type among the two shop-list ids, or an empty list.
    std::vector<PurchaseProductMast*> getPurchaseProductMastByType(int shopType, int campaignType) const;
    // The first kind whose name occurs in the first of the product's packs that names any; NONE otherwise.
    EProductPackType getPackType(const PurchaseProductMast* mast) const;
    PackPurchaseProductTermMast* getPackPurchaseProductTermMastFromPurchaseId(int purchaseId) const;

    // Answers update a sale with the same id in place or append it; a sale no longer sent stays.
    void addPackSaleData(const std::string& packSaleId, int purchaseId, int64_t startDate, int64_t endDate,
                         int buyCount, int limitCount);
    void clearPcakSaleDataList() { packSaleDataList.clear(); }
    PackSaleData* getPackSaleData(int purchaseId) const;
    PackSaleData* getPackSaleData(const std::string& packSaleId) const;
    // As above, only while the sale's period holds now, both ends included.
    PackSaleData* getPackSaleDataForValidPeriod(int purchaseId) const;
    PackSaleData* getPackSaleDataForValidPeriod(const std::string& packSaleId) const;
    // An event, coin, stage or score pack that may still be bought and runs now, both ends excluded.
    bool isPcakSaleEvent() const;

    mast::SingleTable<&CoinRateMast::coinRateId> coinRateMastMap;
    mast::SingleTable<&PurchaseProductMast::purchaseId> purchaseProductMastMap;
    mast::ListTable<&PurchaseProductCommodityMast::purchaseId> purchaseProductCommodityMastMap;
    // Packs are keyed by their second column.
    mast::ListTable<&PackPurchaseProductMast::purchaseId> packPurchaseProductMastMap;
    mast::ListTable<&PackPurchaseProductCommodityMast::purchaseId> packPurchaseProductCommodityMastMap;
    mast::SingleTable<&PackPurchaseProductTermMast::packSaleId> packPurchaseProductTermMastMap;
    // In the order their ids first arrived; a master reload leaves them.
    std::vector<std::unique_ptr<PackSaleData>> packSaleDataList;
};
