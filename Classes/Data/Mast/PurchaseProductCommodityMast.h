// One content line of a product.
#pragma once

#include "Data/Mast/MastRecord.h"

// Builds the row of one product content line from a column list; unlike the pack's content line,
// it carries no order and no paramId.
#define MIPO_PURCHASE_PRODUCT_COMMODITY_MAST_COLUMNS(F) \
    F(int, purchaseId)                                  \
    F(int, commodityId)                                 \
    F(int, amount)

class PurchaseProductCommodityMast {
public:
    MIPO_MAST_RECORD(PurchaseProductCommodityMast, "MastPurchaseProductCommodity",
                     MIPO_PURCHASE_PRODUCT_COMMODITY_MAST_COLUMNS)
    MIPO_MAST_MAKE(PurchaseProductCommodityMast)
};
