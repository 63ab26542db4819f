// The product catalogue: the shop masters read in, the coin offers of a campaign, what a product holds, the
// offers of a shop and the pack type of each, and the pack sales with their terms and valid periods.
#include "Data/Info/PurchaseProductInfo.h"

#include <algorithm>
#include <climits>

#include "Core/GameManager.h"
#include "Data/Info/GameInfo.h"
#include "Engine/Base/Log.h"
#include "Util/CommonUtil.h"

PurchaseProductInfo* PurchaseProductInfo::getInstance() {
    return GameManager::getInstance()->getPurchaseProductInfo();
}

// The sales in packSaleDataList are not masters and stay. Until the masters are read again a sale
// may therefore find no product, which isPcakSaleEvent skips.
void PurchaseProductInfo::clearAllMaster() {
    coinRateMastMap.clear();
    purchaseProductMastMap.clear();
    purchaseProductCommodityMastMap.clear();
    packPurchaseProductMastMap.clear();
    packPurchaseProductCommodityMastMap.clear();
    packPurchaseProductTermMastMap.clear();
}

void PurchaseProductInfo::AddCoinRateMastFromJson(const rapidjson::Value& json) {
    CoinRateMast::make(json, coinRateMastMap.filer());
}

// Products and packs are read with makeCustom, the other four masters with make.
void PurchaseProductInfo::AddPurchaseProductMastFromJson(const rapidjson::Value& json) {
    PurchaseProductMast::makeCustom(json, purchaseProductMastMap.filer());
}

void PurchaseProductInfo::AddPurchaseProductCommodityMastFromJson(const rapidjson::Value& json) {
    PurchaseProductCommodityMast::make(json, purchaseProductCommodityMastMap.filer());
}

void PurchaseProductInfo::AddPackPurchaseProductMastFromJson(const rapidjson::Value& json) {
    PackPurchaseProductMast::makeCustom(json, packPurchaseProductMastMap.filer());
}

void PurchaseProductInfo::AddPackPurchaseProductCommodityMastFromJson(const rapidjson::Value& json) {
    PackPurchaseProductCommodityMast::make(json, packPurchaseProductCommodityMastMap.filer());
}

void PurchaseProductInfo::AddPackPurchaseProductTermMastFromJson(const rapidjson::Value& json) {
    PackPurchaseProductTermMast::make(json, packPurchaseProductTermMastMap.filer());
}

// The order of this result matters, because getCoinRateMastByIndex picks from it by position.
std::vector<CoinRateMast*> PurchaseProductInfo::getCoinRateMastByType(ECoinRateCampaignType campaignType) const {
    return coinRateMastMap.select(
        [campaignType](const CoinRateMast& offer) { return offer.campaignType == static_cast<int>(campaignType); });
}

namespace {

// Summed wide and held at the int limits, so that absurd amounts cannot overflow.
int clampToInt(long long sum) {
    // A sum of 3000000000 becomes 2147483647. The explicit long long is needed because the limits
    // are ints and the template type could not be deduced from mixed arguments.
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

// A product can list the same commodity on several lines, so all matching lines are added up; with
// none the amount is 0.
int PurchaseProductInfo::getPurchaseProductAmount(int purchaseId, int commodityId) const {
    long long amount = 0;
    for (const auto& line : purchaseProductCommodityMastMap.get(purchaseId)) {
        if (line->commodityId == commodityId) amount += line->amount;
    }
    return clampToInt(amount);
}

// Adds up the lines of every commodity, so different kinds are counted together.
int PurchaseProductInfo::getPurchaseProductTotalAmount(int purchaseId) const {
    long long amount = 0;
    for (const auto& line : purchaseProductCommodityMastMap.get(purchaseId)) amount += line->amount;
    return clampToInt(amount);
}

// Both the tier and the campaign must match. The first match in map order wins, and -1 means there
// is none.
int PurchaseProductInfo::getPurchaseIdFromTier(int tier, int campaignType) const {
    for (const auto& [id, product] : purchaseProductMastMap) {
        if (product->tier == tier && product->campaignType == campaignType) return id;
    }
    return -1;
}

// Several packs can be filed under one purchase id, so the sale id tells them apart.
PackPurchaseProductMast* PurchaseProductInfo::getPackPurchaseProductMast(const std::string& packSaleId,
                                                                         int purchaseId) const {
    return packPurchaseProductMastMap.findFirst(
        purchaseId, [&](const PackPurchaseProductMast& pack) { return pack.packSaleId == packSaleId; });
}

// The index counts within the offers of the current campaign, so the same index can name another
// offer once a coin shop sale opens or closes. Without an open sale the normal offers are used.
CoinRateMast* PurchaseProductInfo::getCoinRateMastByIndex(int index) const {
    const SaleEventData* sale =
        GameInfo::getInstance()->getOpenSaleEventData(static_cast<int>(SaleEventData::TargetType::COIN_SHOP));
    const std::vector<CoinRateMast*> offers = getCoinRateMastByType(
        sale == nullptr ? ECoinRateCampaignType::NORMAL : static_cast<ECoinRateCampaignType>(sale->getCampaignType()));
    // at() throws std::out_of_range for an index past the end, also when the campaign has no
    // offers. A negative index turns into a huge size_t and throws as well.
    return offers.at(static_cast<size_t>(index));
}

std::vector<PurchaseProductMast*> PurchaseProductInfo::getPurchaseProductMastByType(int shopType,
                                                                                    int campaignType) const {
    std::vector<PurchaseProductMast*> list;
    for (const auto& [id, product] : purchaseProductMastMap) {
        // Matching the shop and campaign is not enough: a product whose id is missing from
        // SHOP_LIST_PURCHASE_IDS is passed over.
        const bool listed = std::find(std::begin(SHOP_LIST_PURCHASE_IDS), std::end(SHOP_LIST_PURCHASE_IDS),
                                      product->purchaseId) != std::end(SHOP_LIST_PURCHASE_IDS);
        if (product->shopType != shopType || product->campaignType != campaignType || !listed) continue;
        engine::log("PurchaseProductInfo::m_mapPurchaseProductMast  %d , %s, %d, %d, %d", product->purchaseId,
                    product->productId.c_str(), product->displayYen, 1, product->campaignType);
        list.push_back(product.get());
        // The first match ends the search, so the result holds one product at most and the 0 or 1
        // logged below is its size.
        break;
    }
    engine::log("PurchaseProductInfo::getPurchaseProductMastByType  %d", list.empty() ? 0 : 1);
    return list;
}

namespace {

// Indexed by EProductPackType.
constexpr const char* PACK_TYPE_NAMES[] = {"NormalPack0001", "NormalPack0002", "NormalPack0003", "BeginnerPack",
                                           "EventPack",      "CoinPack",       "StagePack",      "ScorePack"};

}  // namespace

// The type is read out of the sale id's text: a pack whose id contains "EventPack" matches entry 4
// and gets the enum value 4. The names and the enum must therefore keep the same order. A null
// product, one without packs, or ids containing none of the names give NONE.
EProductPackType PurchaseProductInfo::getPackType(const PurchaseProductMast* mast) const {
    if (mast == nullptr) return EProductPackType::NONE;
    for (const auto& pack : packPurchaseProductMastMap.get(mast->purchaseId)) {
        for (size_t kind = 0; kind < std::size(PACK_TYPE_NAMES); ++kind) {
            if (pack->packSaleId.find(PACK_TYPE_NAMES[kind]) != std::string::npos)
                return static_cast<EProductPackType>(kind);
        }
    }
    return EProductPackType::NONE;
}

// Terms are keyed by sale id, so the purchase id is first turned into one through its sale. The
// period is not checked, so a sale that has ended still leads to its terms; without a sale the
// result is null.
PackPurchaseProductTermMast* PurchaseProductInfo::getPackPurchaseProductTermMastFromPurchaseId(int purchaseId) const {
    const PackSaleData* sale = getPackSaleData(purchaseId);
    return sale == nullptr ? nullptr : packPurchaseProductTermMastMap.find(sale->getPackSaleId());
}

// The sale id identifies a sale: a known one is updated in place, a new one goes to the end of the
// list. The list holds pointers, so its growth does not move sales already handed out.
void PurchaseProductInfo::addPackSaleData(const std::string& packSaleId, int purchaseId, int64_t startDate,
                                          int64_t endDate, int buyCount, int limitCount) {
    PackSaleData* sale = getPackSaleData(packSaleId);
    if (sale == nullptr) sale = packSaleDataList.emplace_back(std::make_unique<PackSaleData>()).get();
    sale->set(packSaleId, purchaseId, startDate, endDate, buyCount, limitCount);
}

namespace {

// Gives the first match in the order the sales were added, or null. The list keeps ownership, so
// callers must not delete the result.
template <typename Match>
PackSaleData* findSale(const std::vector<std::unique_ptr<PackSaleData>>& list, Match match) {
    for (const auto& sale : list)
        if (match(*sale)) return sale.get();
    return nullptr;
}

bool inValidPeriod(const PackSaleData& sale) {
    return CommonUtil::isValidPeriod(sale.getStartDate(), sale.getEndDate());
}

}  // namespace

PackSaleData* PurchaseProductInfo::getPackSaleData(int purchaseId) const {
    return findSale(packSaleDataList, [&](const PackSaleData& sale) { return sale.getPurchaseId() == purchaseId; });
}

PackSaleData* PurchaseProductInfo::getPackSaleData(const std::string& packSaleId) const {
    return findSale(packSaleDataList, [&](const PackSaleData& sale) { return sale.getPackSaleId() == packSaleId; });
}

// The period is tested inside the search, so an ended sale does not hide a later one with the same
// purchase id. Filtering the result of getPackSaleData afterwards would miss that second sale.
PackSaleData* PurchaseProductInfo::getPackSaleDataForValidPeriod(int purchaseId) const {
    return findSale(packSaleDataList, [&](const PackSaleData& sale) {
        return sale.getPurchaseId() == purchaseId && inValidPeriod(sale);
    });
}

// addPackSaleData keeps one entry per sale id, so here the period test simply turns a closed sale
// into null.
PackSaleData* PurchaseProductInfo::getPackSaleDataForValidPeriod(const std::string& packSaleId) const {
    return findSale(packSaleDataList, [&](const PackSaleData& sale) {
        return sale.getPackSaleId() == packSaleId && inValidPeriod(sale);
    });
}

// True as soon as one event, coin, stage or score pack is on sale and the player can still buy it.
bool PurchaseProductInfo::isPcakSaleEvent() const {
    // Read once, so that all sales are measured against the same moment.
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    for (const auto& sale : packSaleDataList) {
        const PurchaseProductMast* product = purchaseProductMastMap.find(sale->getPurchaseId());
        if (product == nullptr) continue;
        const int kind = static_cast<int>(getPackType(product));
        // Relies on the event, coin, stage and score types being consecutive in the enum. Normal
        // and beginner packs fall outside the range, so their sales do not count.
        const bool limited =
            kind >= static_cast<int>(EProductPackType::EVENT) && kind <= static_cast<int>(EProductPackType::SCORE);
        // With a limit of 3, two purchases leave one to buy and three leave none. A limit of 0
        // counts as not buyable here, not as unlimited.
        const bool buyable = sale->getLimitCount() >= 1 && sale->getBuyCount() < sale->getLimitCount();
        // Both ends are exclusive: a sale from 1000 to 2000 counts from 1001 to 1999.
        if (limited && buyable && sale->getStartDate() < now && now < sale->getEndDate()) return true;
    }
    return false;
}
