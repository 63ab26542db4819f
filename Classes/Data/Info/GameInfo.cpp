// Game-wide data: the resource packs still to download for a language, the player titles, and the sales the
// server lists, with the one-time notice of the special shop's sale kept in the key-value store.
#include "Data/Info/GameInfo.h"

#include <algorithm>
#include <cstdlib>

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/UserDefaultKey.h"
#include "Engine/Platform/UserDefault.h"

GameInfo* GameInfo::getInstance() {
    return GameManager::getInstance()->gameInfo.get();
}

// Only master rows go; the sales stay, as clearSaleEventDataList handles them.
void GameInfo::clearAllMaster() {
    resourceMastList.clear();
    titleMastMap.clear();
}

// Packs for another platform or a newer client revision are dropped as they are read, so the other
// methods need not check for them.
void GameInfo::addResourceMastFromJson(const rapidjson::Value& json) {
    ResourceMast::make(json, [this](std::unique_ptr<ResourceMast> pack) {
        const bool ourPlatform = pack->osCode == 0 || pack->osCode == 2;
        if (ourPlatform && pack->clientRev <= GameManager::getRevisionNo()) resourceMastList.push_back(std::move(pack));
    });
    // The whole list is sorted again after each load, so rows added by several calls still end up
    // in one order: (3,1), (2,5), (2,0) becomes (2,0), (2,5), (3,1).
    std::stable_sort(resourceMastList.begin(), resourceMastList.end(), [](const auto& a, const auto& b) {
        return a->version != b->version ? a->version < b->version : a->langId < b->langId;
    });
}

void GameInfo::AddTitleMastFromJson(const rapidjson::Value& json) {
    TitleMast::make(json, titleMastMap.filer());
}

// Held records are compared by value, so they may be separate objects, but none may be null. The
// returned pointers still belong to resourceMastList and end with clearAllMaster.
std::vector<ResourceMast*> GameInfo::getNeedsResouceMastList(const std::vector<ResourceMast*>& held, int langId) const {
    std::vector<ResourceMast*> needed;
    for (const auto& pack : resourceMastList) {
        if (pack->langId != 0 && pack->langId != langId) continue;
        const bool isHeld = std::any_of(held.begin(), held.end(), [&](const ResourceMast* h) { return *h == *pack; });
        if (!isHeld) needed.push_back(pack.get());
    }
    return needed;
}

std::vector<ResourceMast*> GameInfo::getNeedsResouceMastList(const std::vector<ResourceMast*>& held) const {
    return getNeedsResouceMastList(held, LocalizedManager::getLangId());
}

bool GameInfo::isResourceMastExist(const ResourceMast& record) const {
    return std::any_of(resourceMastList.begin(), resourceMastList.end(),
                       [&](const auto& pack) { return *pack == record; });
}

namespace {

int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

// Stops at the first seq-0 record whatever its shop type, so callers that need a kotobuki sale
// check the type themselves.
SaleEventData* firstWithSeqZero(const std::vector<std::unique_ptr<SaleEventData>>& list) {
    for (const auto& sale : list)
        if (sale->getSeq() == 0) return sale.get();
    return nullptr;
}

}  // namespace

void SaleEventData::set(int newSeq, int64_t start, int64_t end, int target, int shop, int campaign,
                        const std::string& url) {
    setSeq(newSeq);
    setStartDate(start);
    setEndDate(end);
    setSaleTarget(target);
    setShopType(shop);
    setCampaignType(campaign);
    setBannerUrl(url);
}

// A seq already listed is overwritten in place, keeping its position and any pointer to it; a new
// seq is appended.
void GameInfo::addSaleEventData(const int& seq, const long& startDate, const long& endDate, const int& saleTarget,
                                const int& shopType, const int& campaignType, const std::string& bannerUrl) {
    SaleEventData* sale = getSaleEventData(seq);
    if (!sale) sale = saleEventList.emplace_back(std::make_unique<SaleEventData>()).get();
    sale->set(seq, startDate, endDate, saleTarget, shopType, campaignType, bannerUrl);
}

SaleEventData* GameInfo::getSaleEventData(const int& seq) const {
    for (const auto& sale : saleEventList)
        if (sale->getSeq() == seq) return sale.get();
    return nullptr;
}

// A kotobuki sale is passed over even when its target matches. When several sales are open, the
// earliest in the list wins.
SaleEventData* GameInfo::getOpenSaleEventData(const int& saleTarget) const {
    const int64_t t = now();
    for (const auto& sale : saleEventList) {
        if (sale->getSaleTarget() == saleTarget && sale->getShopType() != SaleEventData::SHOP_TYPE_KOTOBUKI &&
            sale->isOpenAt(t))
            return sale.get();
    }
    return nullptr;
}

SaleEventData* GameInfo::getKotobukiEventData() const {
    SaleEventData* sale = firstWithSeqZero(saleEventList);
    return sale && sale->getShopType() == SaleEventData::SHOP_TYPE_KOTOBUKI && sale->isOpenAt(now()) ? sale : nullptr;
}

// Frees the removed records, so pointers from the getters must not be kept across this call. A
// sale ending at 1000 is no longer open at 1000 but is removed only from 1001 on.
void GameInfo::closeSaleEventData() {
    const int64_t t = now();
    std::erase_if(saleEventList, [t](const std::unique_ptr<SaleEventData>& sale) {
        if (sale->getEndDate() >= t) return false;
        // Sent while the record still exists, since its fields are the arguments. The list is in
        // the middle of being erased, so listeners must not change it.
        EventManager::dispatchSaleEventCloseEvent(sale->getSeq(), sale->getStartDate(), sale->getEndDate(),
                                                  sale->getSaleTarget(), sale->getShopType(), sale->getCampaignType());
        return true;
    });
}

// Stored as decimal text; 0 means no notice has been recorded.
int64_t GameInfo::getKotobukiEventDisplay() const {
    const std::string text =
        engine::UserDefault::getInstance()->getStringForKey(UserDefaultKey::KOTOBUKI_EVENT_DISPLAY);
    return text.empty() ? 0 : std::strtoll(text.c_str(), nullptr, 10);
}

// Storing the end date rather than a flag ties the mark to one sale period. With no seq-0 sale, or
// one already over, the stored value is left as it is.
void GameInfo::setKotobukiEventDisplay(bool shown) {
    if (!shown) {
        engine::UserDefault::getInstance()->deleteValueForKey(UserDefaultKey::KOTOBUKI_EVENT_DISPLAY);
        return;
    }
    const SaleEventData* sale = firstWithSeqZero(saleEventList);
    if (sale && now() < sale->getEndDate())
        engine::UserDefault::getInstance()->setStringForKey(UserDefaultKey::KOTOBUKI_EVENT_DISPLAY,
                                                            std::to_string(sale->getEndDate()));
}

// Keeps the mark only while the open sale is the one it was set for. If 5000 is stored and the
// sale now ends at 7000, the mark is deleted and the notice becomes due again.
void GameInfo::checkKotobukiEventDisplay() {
    const SaleEventData* sale = getKotobukiEventData();
    const int64_t shown = getKotobukiEventDisplay();
    if (sale && shown >= now() && shown == sale->getEndDate()) return;
    engine::UserDefault::getInstance()->deleteValueForKey(UserDefaultKey::KOTOBUKI_EVENT_DISPLAY);
}

// The check must run first: it clears a mark left by an earlier sale, which would otherwise read
// as already shown and hide the new notice.
bool GameInfo::isKotobukiEventDisplay() {
    checkKotobukiEventDisplay();
    return getKotobukiEventDisplay() == 0 && getKotobukiEventData() != nullptr;
}
