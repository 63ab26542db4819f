#include "Data/Info/PurchaseProductInfo.h"

#include <algorithm>
#include <climits>

#include "App/GameManager.h"

PurchaseProductInfo* PurchaseProductInfo::getInstance() {
    return GameManager::getInstance()->getPurchaseProductInfo();
}

void PurchaseProductInfo::clearAllMaster() {
    coinRateMastMap.clear();
    purchaseProductMastMap.clear();
    purchaseProductCommodityMastMap.clear();
    packPurchaseProductMastMap.clear();
    packPurchaseProductCommodityMastMap.clear();
    packPurchaseProductTermMastMap.clear();
}

void PurchaseProductInfo::AddCoinRateMastFromJson(const rapidjson::Value& json) {
    CoinRateMast::make(json, coinRateMastMap.filer());
}

void PurchaseProductInfo::AddPurchaseProductMastFromJson(const rapidjson::Value& json) {
    PurchaseProductMast::makeCustom(json, purchaseProductMastMap.filer());
}

void PurchaseProductInfo::AddPurchaseProductCommodityMastFromJson(const rapidjson::Value& json) {
    PurchaseProductCommodityMast::make(json, purchaseProductCommodityMastMap.filer());
}

void PurchaseProductInfo::AddPackPurchaseProductMastFromJson(const rapidjson::Value& json) {
    PackPurchaseProductMast::makeCustom(json, packPurchaseProductMastMap.filer());
}

void PurchaseProductInfo::AddPackPurchaseProductCommodityMastFromJson(const rapidjson::Value& json) {
    PackPurchaseProductCommodityMast::make(json, packPurchaseProductCommodityMastMap.filer());
}

void PurchaseProductInfo::AddPackPurchaseProductTermMastFromJson(const rapidjson::Value& json) {
    PackPurchaseProductTermMast::make(json, packPurchaseProductTermMastMap.filer());
}

std::vector<CoinRateMast*> PurchaseProductInfo::getCoinRateMastByType(int campaignType) const {
    return coinRateMastMap.select(
        [campaignType](const CoinRateMast& offer) { return offer.campaignType == campaignType; });
}

namespace {

// Summed wide and held at the int limits, so that absurd amounts cannot overflow.
int clampToInt(long long sum) {
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

int PurchaseProductInfo::getPurchaseProductAmount(int purchaseId, int commodityId) const {
    long long amount = 0;
    for (const auto& line : purchaseProductCommodityMastMap.get(purchaseId)) {
        if (line->commodityId == commodityId) amount += line->amount;
    }
    return clampToInt(amount);
}

int PurchaseProductInfo::getPurchaseProductTotalAmount(int purchaseId) const {
    long long amount = 0;
    for (const auto& line : purchaseProductCommodityMastMap.get(purchaseId)) amount += line->amount;
    return clampToInt(amount);
}

int PurchaseProductInfo::getPurchaseIdFromTier(int tier, int campaignType) const {
    for (const auto& [id, product] : purchaseProductMastMap) {
        if (product->tier == tier && product->campaignType == campaignType) return id;
    }
    return -1;
}

PackPurchaseProductMast* PurchaseProductInfo::getPackPurchaseProductMast(const std::string& packSaleId,
                                                                         int purchaseId) const {
    return packPurchaseProductMastMap.findFirst(
        purchaseId, [&](const PackPurchaseProductMast& pack) { return pack.packSaleId == packSaleId; });
}
