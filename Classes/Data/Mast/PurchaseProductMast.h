// One product offer of the ruby shop and the sales.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_PURCHASE_PRODUCT_MAST_COLUMNS(F) \
    F(int, purchaseId)                        \
    F(std::string, productId)                 \
    F(int, osType)                            \
    F(int, tier)                              \
    F(int, displayYen)                        \
    F(int, shopType)                          \
    F(int, campaignType)                      \
    F(int, originalYen)                       \
    F(int, valid)

class PurchaseProductMast {
public:
    MIPO_MAST_RECORD(PurchaseProductMast, "MastPurchaseProduct", MIPO_PURCHASE_PRODUCT_MAST_COLUMNS)
    // Reads the table like make, completing or dropping rows as this table needs.
    static void makeCustom(const rapidjson::Value& json, const ::mast::Sink<PurchaseProductMast>& callback);
};
