// One content line of a pack.
#pragma once

#include "Data/Mast/MastRecord.h"

// Builds the row of one pack content line from a column list; purchaseId has the same type here as
// in PackPurchaseProductMast, so rows of both tables can be matched on it directly.
#define MIPO_PACK_PURCHASE_PRODUCT_COMMODITY_MAST_COLUMNS(F) \
    F(int, purchaseId)                                       \
    F(int, order)                                            \
    F(int, commodityId)                                      \
    F(int, amount)                                           \
    F(int, paramId)

class PackPurchaseProductCommodityMast {
public:
    MIPO_MAST_RECORD(PackPurchaseProductCommodityMast, "MastPackPurchaseProductCommodity",
                     MIPO_PACK_PURCHASE_PRODUCT_COMMODITY_MAST_COLUMNS)
    MIPO_MAST_MAKE(PackPurchaseProductCommodityMast)
};
