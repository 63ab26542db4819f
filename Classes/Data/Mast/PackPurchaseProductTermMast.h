// The term and limit of a pack sale.
#pragma once

#include "Data/Mast/MastRecord.h"

// Builds the row of a pack sale's term from a column list; packSaleId is text, as in
// PackPurchaseProductMast, and both dates need 64-bit variables wherever they are copied.
#define MIPO_PACK_PURCHASE_PRODUCT_TERM_MAST_COLUMNS(F) \
    F(std::string, packSaleId)                          \
    F(int64_t, startDate)                               \
    F(int64_t, endDate)                                 \
    F(int, limitCount)

class PackPurchaseProductTermMast {
public:
    MIPO_MAST_RECORD(PackPurchaseProductTermMast, "MastPackPurchaseProductTerm",
                     MIPO_PACK_PURCHASE_PRODUCT_TERM_MAST_COLUMNS)
    MIPO_MAST_MAKE(PackPurchaseProductTermMast)
};
