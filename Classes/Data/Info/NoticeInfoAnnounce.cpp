// The notices that every window shows over its content: how near the next maintenance is, the queue of ticker
// lines with the sale texts already announced, and the localized texts of sales about to end.
#include <algorithm>
#include <cstdio>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Util/CommonUtil.h"

namespace {

constexpr int64_t MINUTE_MS = 60'000;
// Ticker lines are cut to this many characters, and to the longer limit in English.
constexpr int TICKER_LIMIT = 29;
constexpr int TICKER_LIMIT_ENGLISH = 50;
constexpr const char* ELLIPSIS = "\u2026";

// The localized format of `key` filled with the hours left.
std::string saleText(const char* key, int hours) {
    std::string format = getLocalizedString(key);
    const int size = std::snprintf(nullptr, 0, format.c_str(), hours);
    if (size < 0) return format;
    std::string text(static_cast<size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), hours);
    text.resize(static_cast<size_t>(size));
    return text;
}

const char* motionOf(int type) {
    switch (type) {
        case AnnounceData::MISSION:
            return "anm_announce_mission";
        case AnnounceData::SALE:
            return "anm_announce_sale";
        case AnnounceData::NEWS:
            return "anm_announce_news";
        default:
            return "";
    }
}

}  // namespace

// ---- Maintenance ----

bool NoticeInfo::isMaintenance(int minutes) const {
    if (maintenanceNoticeTime < 1) return false;
    // The span is an int, as the windows pass it.
    const int span = static_cast<int>(static_cast<uint32_t>(minutes) * static_cast<uint32_t>(MINUTE_MS));
    const int64_t ahead = maintenanceNoticeTime - GameManager::getInstance()->getRealCurrentTimeInMillisec();
    return 0 < ahead && ahead <= span;
}

bool NoticeInfo::isMaintenanceWithin3min() const {
    return isMaintenance(3);
}

bool NoticeInfo::isMaintenanceWithCommodityId(int commodityId) const {
    switch (static_cast<ECommodityId>(commodityId)) {
        case COMMODITY_ENDLESS_CLOVER_60:
            return isMaintenance(60);
        case COMMODITY_ENDLESS_CLOVER_30:
            return isMaintenance(30);
        default:
            return false;
    }
}

// ---- Ticker ----

void NoticeInfo::addAnnouncData(int type, const std::string& text) {
    const int limit = LocalizedManager::getInstance()->getCurrentLanguage() == LocalizedManager::LANGUAGE_ENGLISH
                          ? TICKER_LIMIT_ENGLISH
                          : TICKER_LIMIT;
    std::string message = text;
    if (CommonUtil::getCountUTF8String(text) > limit) message = CommonUtil::createUTF8SubString(text, limit) + ELLIPSIS;
    if (type == AnnounceData::SALE) {
        // A sale text is announced once; its hours make each step of one sale a text of its own.
        if (isExistAnnouncedSaleText(text)) return;
        announcedSaleTextList.push_back(text);
    }
    announceDataList.push_back(std::make_unique<AnnounceData>(type, std::move(message), motionOf(type)));
}

bool NoticeInfo::isExistAnnouncedSaleText(const std::string& text) const {
    return std::find(announcedSaleTextList.begin(), announcedSaleTextList.end(), text) != announcedSaleTextList.end();
}

AnnounceData* NoticeInfo::getFrontAnnouncData() const {
    return announceDataList.empty() ? nullptr : announceDataList.front().get();
}

void NoticeInfo::popAnnouncData() {
    if (announceDataList.empty()) return;
    // The window that took the line with getFrontAnnouncData owns it now.
    static_cast<void>(announceDataList.front().release());
    announceDataList.pop_front();
}

void NoticeInfo::addAnnouncement(AnnounceData* data) {
    if (data != nullptr) announcementDataList.emplace_back(data);
}

void NoticeInfo::removeAnnouncement() {
    if (!announcementDataList.empty()) announcementDataList.erase(announcementDataList.begin());
}

void NoticeInfo::clearAnnouncementDataList() {
    announcementDataList.clear();
}

void NoticeInfo::clearAnnounceDataList() {
    announceDataList.clear();
}

namespace {

template <class Container>
std::vector<AnnounceData*> pointersOf(const Container& owned) {
    std::vector<AnnounceData*> list;
    list.reserve(owned.size());
    for (const auto& record : owned) list.push_back(record.get());
    return list;
}

}  // namespace

std::vector<AnnounceData*> NoticeInfo::getAnnouncementDataList() const {
    return pointersOf(announcementDataList);
}

std::vector<AnnounceData*> NoticeInfo::getAnnounceDataList() const {
    return pointersOf(announceDataList);
}

// ---- Sale texts ----

std::string NoticeInfo::getAnnounceSaleText(int saleTarget, int campaignType, int hours) const {
    using Target = SaleEventData::TargetType;
    struct Row {
        Target target;
        int campaignType;  // -1 for any
        const char* key;
    };
    // The key of the ruby gacha is spelt as the texts have it.
    static const Row rows[] = {
        {Target::RUBY_SHOP, 1, "LS_TEXT_ANNOUNCE_SALE_RUBY"},
        {Target::COIN_SHOP, 1, "LS_TEXT_ANNOUNCE_SALE_COIN"},
        {Target::CLOVER, 1, "LS_TEXT_ANNOUNCE_SALE_CLOVER5"},
        {Target::CLOVER, 2, "LS_TEXT_ANNOUNCE_SALE_CLOVER1h"},
        {Target::CLOVER, 0, "LS_TEXT_ANNOUNCE_SALE_CLOVERSHOP"},
        {Target::CONTINUE, -1, "LS_TEXT_ANNOUNCE_SALE_CONTINUE"},
        {Target::BEFORE_ITEM, -1, "LS_TEXT_ANNOUNCE_SALE_START_ITEM"},
        {Target::GAME_ITEM, -1, "LS_TEXT_ANNOUNCE_SALE_PUZZLE_ITEM"},
        {Target::COIN_GACHA, -1, "LS_TEXT_ANNOUNCE_SALE_POBBINKA_GACHA"},
        {Target::RUBY_GACHA, -1, "LS_TEXT_ANNOUNCE_SALE_MIPOGAMI_GAChA"},
        {Target::POINT_GACHA, -1, "LS_TEXT_ANNOUNCE_SALE_OMAKE_GACHA"},
        {Target::BOX_GACHA, -1, "LS_TEXT_ANNOUNCE_SALE_MIPOMIPO_KUJI"},
    };
    for (const Row& row : rows) {
        if (static_cast<int>(row.target) == saleTarget && (row.campaignType < 0 || row.campaignType == campaignType)) {
            return saleText(row.key, hours);
        }
    }
    return {};
}

std::string NoticeInfo::getAnnouncePackSaleText(const std::string& packSaleId, int hours) const {
    static const std::pair<const char*, const char*> kinds[] = {
        {"EventPack", "LS_TEXT_ANNOUNCE_PACK_SALE_EVENT"},
        {"StagePack", "LS_TEXT_ANNOUNCE_PACK_SALE_STAGE"},
        {"ScorePack", "LS_TEXT_ANNOUNCE_PACK_SALE_SCORE"},
        {"CoinPack", "LS_TEXT_ANNOUNCE_PACK_SALE_COIN"},
    };
    for (const auto& [part, key] : kinds) {
        if (packSaleId.find(part) != std::string::npos) return saleText(key, hours);
    }
    return {};
}

std::string NoticeInfo::getAnnounceLimitSaleText(int hours) const {
    return saleText("LS_TEXT_ANNOUNCE_LIMIT_SALE_MIPO", hours);
}
