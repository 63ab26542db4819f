// One gacha: its machine, period and the commodities whose prices its draws cost.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_GACHA_MAST_COLUMNS(F) \
    F(int, gachaId)                \
    F(int, gachaType)              \
    F(int, gachaRateId)            \
    F(std::string, name)           \
    F(int64_t, beginDate)          \
    F(int64_t, endDate)            \
    F(int, normalCommodityId)      \
    F(int, gachapoCommodityId)     \
    F(int, firstCommodityId)       \
    F(int, limit)

class GachaMast {
public:
    MIPO_MAST_RECORD(GachaMast, "MastGacha", MIPO_GACHA_MAST_COLUMNS)
    MIPO_MAST_MAKE(GachaMast)
};
