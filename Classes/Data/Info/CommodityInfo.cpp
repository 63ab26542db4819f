#include "Data/Info/CommodityInfo.h"

#include "App/GameManager.h"

CommodityInfo* CommodityInfo::getInstance() {
    return GameManager::getInstance()->getCommodityInfo();
}

std::vector<CommodityMast*> CommodityInfo::getCommodityMastVec(int type) const {
    return commodityMastMap.select([type](const CommodityMast& commodity) { return commodity.type == type; });
}
