// Reading the pack-sale products: only the packs of this client's platform are kept.
#include "Data/Mast/PackPurchaseProductMast.h"

#include "Core/GameManager.h"

void PackPurchaseProductMast::makeCustom(const rapidjson::Value& json,
                                         const ::mast::Sink<PackPurchaseProductMast>& callback) {
    // Only the packs of this client's platform.
    ::mast::readTable<PackPurchaseProductMast>(
        json, TABLE, callback, {},
        [](const rapidjson::Value&, PackPurchaseProductMast& pack) { return pack.osType == GameManager::OS_TYPE; });
}
