// The product catalogue. Its master side: the coin shop's offers, the product offers of this platform with their
// contents, and the packs of pack sales with their contents and terms.
#pragma once

#include <string>
#include <vector>

#include "Data/Mast/CoinRateMast.h"
#include "Data/Mast/MastTable.h"
#include "Data/Mast/PackPurchaseProductCommodityMast.h"
#include "Data/Mast/PackPurchaseProductMast.h"
#include "Data/Mast/PackPurchaseProductTermMast.h"
#include "Data/Mast/PurchaseProductCommodityMast.h"
#include "Data/Mast/PurchaseProductMast.h"

class PurchaseProductInfo {
public:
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
    // The coin offers of one campaign type (0 without a sale) in ascending coinRateId.
    std::vector<CoinRateMast*> getCoinRateMastByType(int campaignType) const;
    // The sum of a product's content amounts of one commodity; 0 for an unknown product.
    int getPurchaseProductAmount(int purchaseId, int commodityId) const;
    int getPurchaseProductTotalAmount(int purchaseId) const;
    // The first product in ascending id with that tier and campaign type, or -1.
    int getPurchaseIdFromTier(int tier, int campaignType) const;
    // The pack row of a pack sale: both ids equal, or null.
    PackPurchaseProductMast* getPackPurchaseProductMast(const std::string& packSaleId, int purchaseId) const;

    mast::SingleTable<&CoinRateMast::coinRateId> coinRateMastMap;
    mast::SingleTable<&PurchaseProductMast::purchaseId> purchaseProductMastMap;
    mast::ListTable<&PurchaseProductCommodityMast::purchaseId> purchaseProductCommodityMastMap;
    // Packs are keyed by their second column.
    mast::ListTable<&PackPurchaseProductMast::purchaseId> packPurchaseProductMastMap;
    mast::ListTable<&PackPurchaseProductCommodityMast::purchaseId> packPurchaseProductCommodityMastMap;
    mast::SingleTable<&PackPurchaseProductTermMast::packSaleId> packPurchaseProductTermMastMap;
};
