#include "Data/Info/CommodityInfo.h"

#include "App/GameManager.h"
#include "Data/Info/PlayerData.h"

CommodityInfo* CommodityInfo::getInstance() {
    return GameManager::getInstance()->getCommodityInfo();
}

std::vector<CommodityMast*> CommodityInfo::getCommodityMastVec(ECommodityType type) const {
    return commodityMastMap.select(
        [type](const CommodityMast& commodity) { return commodity.type == static_cast<int>(type); });
}

int CommodityInfo::getCommodityIndexInType(const CommodityMast* commodity) const {
    if (!commodity) return -1;
    std::vector<CommodityMast*> sameType = getCommodityMastVec(static_cast<ECommodityType>(commodity->type));
    for (size_t i = 0; i < sameType.size(); ++i)
        if (sameType[i]->commodityId == commodity->commodityId) return int(i);
    return -1;
}

namespace {

int64_t unitPrice(const CommodityMast& commodity, bool useDiscount) {
    return useDiscount ? commodity.discountPrice : commodity.price;
}

}  // namespace

bool CommodityInfo::checkBuyCommodity(int commodityId, bool useDiscount) const {
    const CommodityMast* commodity = commodityMastMap.find(commodityId);
    if (commodity == nullptr) return false;
    const PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    const int64_t price = unitPrice(*commodity, useDiscount);
    switch (static_cast<EPriceType>(commodity->priceType)) {
        case EPriceType::COIN:
            return player->GetCoin() >= price;
        case EPriceType::RUBY:
            return player->GetRuby() >= price;
        default:
            return false;
    }
}

bool CommodityInfo::checkBuyGacha(int commodityId, bool useDiscount, bool tenDraws) const {
    const CommodityMast* commodity = commodityMastMap.find(commodityId);
    if (commodity == nullptr) return false;
    const PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    const int64_t price = unitPrice(*commodity, useDiscount) * (tenDraws ? 10 : 1);
    switch (static_cast<EPriceType>(commodity->priceType)) {
        case EPriceType::RUBY:
            return player->GetRuby() >= price;
        case EPriceType::COIN:
            return player->GetCoin() >= price;
        case EPriceType::GACHA_POINT:
            return player->GetGachaPoint() >= price;
        default:
            return false;
    }
}
