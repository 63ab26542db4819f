// Reading the product offers: only the offers of this client's platform that are still valid are kept.
#include "Data/Mast/PurchaseProductMast.h"

#include "Core/GameManager.h"

void PurchaseProductMast::makeCustom(const rapidjson::Value& json, const ::mast::Sink<PurchaseProductMast>& callback) {
    // Only the offers of this client's platform that the server has not withdrawn.
    ::mast::readTable<PurchaseProductMast>(json, TABLE, callback, {},
                                           [](const rapidjson::Value&, PurchaseProductMast& product) {
                                               return product.osType == GameManager::OS_TYPE && product.valid != 0;
                                           });
}
