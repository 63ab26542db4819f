// The price list. Its master side: the price and list of every commodity bought with rubies, coins or gacha points.
#pragma once

#include <vector>

#include "Data/Mast/CommodityMast.h"
#include "Data/Mast/MastTable.h"

// The list a commodity belongs to, its master's "type": the pre-stage and in-puzzle items, each with the
// free set that their tutorials hand out.
enum class ECommodityType : int {
    BEFORE_ITEM = 3,
    BEFORE_ITEM_TUTORIAL = 31,
    PUZZLE_ITEM = 4,
    PUZZLE_ITEM_TUTORIAL = 41,
};

class CommodityInfo {
public:
    // What a commodity's price is paid in.
    enum class EPriceType : int { RUBY = 0, COIN = 10, GACHA_POINT = 20 };

    static CommodityInfo* getInstance();
    CommodityInfo() = default;
    CommodityInfo(const CommodityInfo&) = delete;
    CommodityInfo& operator=(const CommodityInfo&) = delete;

    void clearAllMaster() { commodityMastMap.clear(); }
    void AddCommodityMastFromJson(const rapidjson::Value& json) { CommodityMast::make(json, commodityMastMap.filer()); }

    CommodityMast* getCommodityMast(int commodityId) const { return commodityMastMap.find(commodityId); }
    // The commodities of one list in ascending commodityId; an item button's index is its position.
    std::vector<CommodityMast*> getCommodityMastVec(ECommodityType type) const;
    // The commodity's position among those of its type, or -1.
    int getCommodityIndexInType(const CommodityMast* commodity) const;

    // Whether the player holds the price now: rubies or coins; a price in gacha points never buys a commodity.
    bool checkBuyCommodity(int commodityId, bool useDiscount) const;
    // Whether the player holds the price of one draw, or ten times the unit price for ten (the discount is per draw).
    bool checkBuyGacha(int commodityId, bool useDiscount, bool tenDraws) const;

    mast::SingleTable<&CommodityMast::commodityId> commodityMastMap;
};
