// The price list's lookups: the commodities of one kind in list order, a commodity's slot in its kind, and
// whether the player's rubies, coins or gacha points pay for a buy or a gacha draw, with or without the discount.
#include "Data/Info/CommodityInfo.h"

#include <algorithm>

#include "Core/GameManager.h"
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
    // A master that is not the catalogue's own gets the slot past the last, which no caller fills.
    const std::vector<CommodityMast*> sameType = getCommodityMastVec(static_cast<ECommodityType>(commodity->type));
    return int(std::find(sameType.begin(), sameType.end(), commodity) - sameType.begin());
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
