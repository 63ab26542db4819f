// A product offered in a pack sale. Filed by purchaseId, its second column.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_PACK_PURCHASE_PRODUCT_MAST_COLUMNS(F) \
    F(std::string, packSaleId)                     \
    F(int, purchaseId)                             \
    F(std::string, eventId)                        \
    F(int, osType)

class PackPurchaseProductMast {
public:
    MIPO_MAST_RECORD(PackPurchaseProductMast, "MastPackPurchaseProduct", MIPO_PACK_PURCHASE_PRODUCT_MAST_COLUMNS)
    // Reads the table like make, completing or dropping rows as this table needs.
    static void makeCustom(const rapidjson::Value& json, const ::mast::Sink<PackPurchaseProductMast>& callback);
};
