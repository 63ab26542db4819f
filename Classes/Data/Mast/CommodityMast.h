// The price of one commodity and the list it belongs to.
#pragma once

#include "Data/Mast/MastRecord.h"

// Keeps price and discountPrice as separate columns, with no choice between them made here.
#define MIPO_COMMODITY_MAST_COLUMNS(F) \
    F(int, commodityId)                \
    F(int, type)                       \
    F(std::string, name)               \
    F(int, number)                     \
    F(int, priceType)                  \
    F(int, price)                      \
    F(int, discountPrice)              \
    F(int, saleTarget)                 \
    F(std::string, note)

class CommodityMast {
public:
    // A name or note that is not a JSON string is logged and stays empty; numbers are not turned
    // into text.
    MIPO_MAST_RECORD(CommodityMast, "MastCommodity", MIPO_COMMODITY_MAST_COLUMNS)
    MIPO_MAST_MAKE(CommodityMast)
};
