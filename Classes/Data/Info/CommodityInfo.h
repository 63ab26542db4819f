// The price list. Its master side: the price and list of every commodity bought with rubies, coins or gacha points.
#pragma once

#include <vector>

#include "Data/Mast/CommodityMast.h"
#include "Data/Mast/MastTable.h"

class CommodityInfo {
public:
    static CommodityInfo* getInstance();
    CommodityInfo() = default;
    CommodityInfo(const CommodityInfo&) = delete;
    CommodityInfo& operator=(const CommodityInfo&) = delete;

    void clearAllMaster() { commodityMastMap.clear(); }
    void AddCommodityMastFromJson(const rapidjson::Value& json) { CommodityMast::make(json, commodityMastMap.filer()); }

    CommodityMast* getCommodityMast(int commodityId) const { return commodityMastMap.find(commodityId); }
    // The commodities of one list (ECommodityType) in ascending commodityId; an item button's index is its position.
    std::vector<CommodityMast*> getCommodityMastVec(int type) const;

    mast::SingleTable<&CommodityMast::commodityId> commodityMastMap;
};
