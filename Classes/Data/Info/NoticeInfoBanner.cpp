// The banners the server publishes: news banners for the banner index and the map's pop-ups, the title screen's
// recommend banners, the gacha banners with the gacha window's carousel and a default banner under the server's
// address, the download of their pictures, and the notice request that fetches them once a day.
#include <algorithm>
#include <map>
#include <unordered_map>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Util/CommonUtil.h"

namespace {

// Every validity test below reads this one clock, so the dates the records carry have to be in
// milliseconds as well.
int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

// The sale banner of the carousel sorts before every banner the server numbers.
constexpr int SALE_BANNER_NO = 2147483647;

// Before the first record with a lower number, so that equal numbers keep their order of arrival.
template <class Record, class Number>
void insertByNumber(std::vector<std::unique_ptr<Record>>& list, std::unique_ptr<Record> record, Number numberOf) {
    // The list stays sorted from the highest number down. With 5 and 3 filed, a 4 stops at the 3
    // and goes in front of it, while a second 5 also stops at the 3 and so lands behind the first
    // 5. When no lower number exists, find_if gives end() and the record is appended. The number
    // is read before the record is moved away.
    const int number = numberOf(*record);
    auto at = std::find_if(list.begin(), list.end(), [&](const auto& other) { return numberOf(*other) < number; });
    list.insert(at, std::move(record));
}

int bannerNo(const BannerData& banner) {
    return banner.infoBannerNo;
}

int gachaBannerNo(const GachaBannerData& banner) {
    return banner.getGachaBannerNo();
}

}  // namespace

// ---- Records ----

void BannerData::set(int no, int lang, const std::string& banner, const std::string& text, const std::string& popUp,
                     const std::string& link, int64_t indexStart, int64_t indexEnd, int64_t popUpStart,
                     int64_t popUpEnd, int type) {
    infoBannerNo = no;
    langId = lang;
    bannerUrl = banner;
    bannerText = text;
    popUpUrl = popUp;
    linkUrl = link;
    indexStartDate = indexStart;
    indexEndDate = indexEnd;
    popUpStartDate = popUpStart;
    popUpEndDate = popUpEnd;
    bannerType = type;
    // Filling a record again also resets its flag, so nothing of an earlier use carries over.
    flag = false;
    // The local paths are derived here from the URLs just stored. Changing a URL later without
    // coming through here would leave its path pointing at the old picture.
    bannerPath = CommonUtil::urlToPath(bannerUrl);
    popUpPath = CommonUtil::urlToPath(popUpUrl);
}

bool BannerData::isValidIndexBanner() const {
    // The clock is read once so that both comparisons see the same moment. Both ends are
    // exclusive: with start 100 and end 200, the banner is valid from 101 to 199.
    const int64_t at = now();
    return indexStartDate < at && at < indexEndDate;
}

bool BannerData::isValidPopupBanner() const {
    const int64_t at = now();
    return popUpStartDate < at && at < popUpEndDate;
}

void GachaBannerData::set(int no, int type, int lang, const std::string& url, int64_t start, int64_t end) {
    setGachaBannerNo(no);
    setGachaType(type);
    setLangId(lang);
    setBannerUrl(url);
    setStartDate(start);
    setEndDate(end);
    setBannerPath(CommonUtil::urlToPath(url));
}

bool GachaBannerData::isValid() const {
    // Unlike the two tests above, the start counts as inside and the end as outside. Two gacha
    // banners running 100 to 200 and 200 to 300 therefore hand over at 200 without a gap or an
    // overlap.
    const int64_t at = now();
    return startDate <= at && at < endDate;
}

// ---- Filing ----

void NoticeInfo::clearBannerData() {
    // The index and pop-up lists hold bare pointers to records that bannerDataList owns, so they
    // are emptied along with it and before it. The recommend and gacha lists are left alone.
    indexBannerDataList.clear();
    popupBannerDataList.clear();
    bannerDataList.clear();
}

void NoticeInfo::addBannerData(int infoBannerNo, int langId, const std::string& bannerUrl,
                               const std::string& bannerText, const std::string& popUpUrl, const std::string& linkUrl,
                               int64_t indexStartDate, int64_t indexEndDate, int64_t popUpStartDate,
                               int64_t popUpEndDate, int bannerType) {
    auto banner = std::make_unique<BannerData>();
    banner->set(infoBannerNo, langId, bannerUrl, bannerText, popUpUrl, linkUrl, indexStartDate, indexEndDate,
                popUpStartDate, popUpEndDate, bannerType);
    // Only the owning list changes here. The banner reaches the index and pop-up lists with the
    // next makeBannerDataList.
    insertByNumber(bannerDataList, std::move(banner), bannerNo);
}

void NoticeInfo::addRecommendBannerData(int recommendBannerNo, int langId, const std::string& bannerUrl,
                                        const std::string& linkUrl, int64_t indexStartDate, int64_t indexEndDate) {
    auto banner = std::make_unique<BannerData>();
    // Recommend banners reuse the news record and are judged by its index dates. With both pop-up
    // dates at 0, isValidPopupBanner can never hold for them.
    banner->set(recommendBannerNo, langId, bannerUrl, "", "", linkUrl, indexStartDate, indexEndDate, 0, 0, 0);
    insertByNumber(recommendBannerDataList, std::move(banner), bannerNo);
}

void NoticeInfo::addGachaBannerData(int gachaBannerNo, int gachaType, int langId, const std::string& bannerUrl,
                                    int64_t startDate, int64_t endDate) {
    auto banner = std::make_unique<GachaBannerData>();
    banner->set(gachaBannerNo, gachaType, langId, bannerUrl, startDate, endDate);
    // The parameter gachaBannerNo hides the function of the same name, so the leading :: is needed
    // to reach the function.
    insertByNumber(gachaBannerDataList, std::move(banner), ::gachaBannerNo);
}

void NoticeInfo::makeBannerDataList() {
    // Both lists are a snapshot by the clock at this call: a banner that opens or ends later shows
    // up only after another call. They keep the descending order of bannerDataList, and one banner
    // may stand in both.
    indexBannerDataList.clear();
    for (const auto& banner : bannerDataList) {
        if (banner->isValidIndexBanner()) indexBannerDataList.push_back(banner.get());
    }
    popupBannerDataList.clear();
    for (const auto& banner : bannerDataList) {
        if (banner->isValidPopupBanner()) popupBannerDataList.push_back(banner.get());
    }
}

// ---- Lookups ----

BannerData* NoticeInfo::getBannerDataFromBannerPath(const std::string& path) const {
    // Searches all news banners, whether or not their dates are open. If several share a path, the
    // one with the highest number wins, as it comes first.
    for (const auto& banner : bannerDataList) {
        if (banner->bannerPath == path) return banner.get();
    }
    return nullptr;
}

BannerData* NoticeInfo::getBannerDataFromBannerKeyward(const std::string& keyword) const {
    for (const auto& banner : bannerDataList) {
        // A partial match on the local path is enough, so a short keyword can fit several banners;
        // the first in number order is returned.
        if (banner->bannerPath.find(keyword) != std::string::npos) return banner.get();
    }
    return nullptr;
}

BannerData* NoticeInfo::getBannerDataFromKeyward(const std::string& keyword) const {
    for (const auto& banner : bannerDataList) {
        // This one searches the pop-up's URL, not the banner's path as the lookup above does.
        if (banner->popUpUrl.find(keyword) != std::string::npos) return banner.get();
    }
    return nullptr;
}

std::vector<BannerData*> NoticeInfo::getValidRecommendBannerList() const {
    // Worked out anew at each call, so the result follows the clock. The pointers still belong to
    // recommendBannerDataList.
    std::vector<BannerData*> valid;
    for (const auto& banner : recommendBannerDataList) {
        if (banner->isValidIndexBanner()) valid.push_back(banner.get());
    }
    return valid;
}

GachaBannerData* NoticeInfo::getGachaBannerData() const {
    // The list runs from high to low, so the first open banner is the one with the highest number.
    // Null means that none is open now.
    for (const auto& banner : gachaBannerDataList) {
        if (banner->isValid()) return banner.get();
    }
    return nullptr;
}

std::vector<GachaBannerData*> NoticeInfo::getGachaBannerDataList() const {
    std::vector<GachaBannerData*> valid;
    for (const auto& banner : gachaBannerDataList) {
        if (banner->isValid()) valid.push_back(banner.get());
    }
    return valid;
}

// ---- The default gacha banner ----

std::string NoticeInfo::getDefaultGachaBannerUrl(bool large) {
    // The address depends on the language set at the moment of the call, and so do the record and
    // the downloads built from it.
    const int langId = LocalizedManager::getLangId();
    // The first language's pictures sit in the folder itself, the others in one named by their code.
    const std::string language =
        langId == 1 ? "" : LocalizedManager::getLanguageCode(LocalizedManager::getLanguage(langId)) + "/";
    return GameInfo::getServerUrl() + "/rq7/notice/ev_banner/other/" + language +
           (large ? "bn_other_gachaget_news_l.png" : "bn_other_gachaget_news_s.png");
}

void NoticeInfo::setDefaultGachaBannerData() {
    // The default banner lives outside gachaBannerDataList. With start and end both 0 its isValid
    // is never true, so it has to be used directly and not through the validity test. It takes the
    // small picture.
    defaultGachaBannerData.set(0, 0, LocalizedManager::getLangId(), getDefaultGachaBannerUrl(false), 0, 0);
}

// ---- Pictures ----

void NoticeInfo::downloadBannerPng(const std::function<void(bool)>& callback) {
    // Keyed by URL, so a picture that several banners share is requested once.
    std::unordered_map<std::string, std::string> pictures;
    // Valid or not, every banner's pictures; a URL met twice keeps the last path written for it.
    for (const auto& banner : bannerDataList) {
        pictures[banner->bannerUrl] = banner->bannerPath;
        pictures[banner->popUpUrl] = banner->popUpPath;
    }
    // Both sizes are fetched, though the default record itself names only the small one.
    for (bool large : {false, true}) {
        const std::string url = getDefaultGachaBannerUrl(large);
        pictures[url] = CommonUtil::urlToPath(url);
    }
    // A failed picture is skipped; pictures already on the device are not fetched again.
    CommonUtil::downloadFile(pictures, callback, true);
}

// ---- The gacha window's carousel ----

void NoticeInfo::makeGachaBannerLoopData(int gachaType, bool firstSaleOpen, bool secondSaleOpen) {
    // One entry per picture: a URL shared by several banners ends with the last of them, the lowest number.
    std::map<std::string, std::unique_ptr<GachaBannerLoopData>> byUrl;
    // Creates the entry at the first use of a URL and returns the same one afterwards, so a later
    // set overwrites the earlier banner's values.
    const auto entryOf = [&byUrl](const std::string& url) -> GachaBannerLoopData& {
        auto& entry = byUrl[url];
        if (!entry) entry = std::make_unique<GachaBannerLoopData>();
        return *entry;
    };
    // Only banners open now come through, highest number first. If numbers 7 and 4 share a URL, 7
    // is written first and 4 replaces it.
    for (const GachaBannerData* banner : getGachaBannerDataList()) {
        if (banner->getGachaType() != gachaType) continue;
        entryOf(banner->getBannerUrl())
            .set(banner->getGachaBannerNo(), banner->getBannerUrl(), banner->getBannerPath());
    }
    // The mipogami machine shows the coin-gacha sale and the pobbin machine the ruby-gacha sale, as the flags say.
    using Target = SaleEventData::TargetType;
    // Stays null when the machine's flag is off, the type is neither 1 nor 2, or no such sale is
    // open; the carousel then holds the gacha banners alone.
    const SaleEventData* sale = nullptr;
    if (gachaType == 1 && firstSaleOpen) {
        sale = GameInfo::getInstance()->getOpenSaleEventData(static_cast<int>(Target::COIN_GACHA));
    } else if (gachaType == 2 && secondSaleOpen) {
        sale = GameInfo::getInstance()->getOpenSaleEventData(static_cast<int>(Target::RUBY_GACHA));
    }
    // Done after the banners on purpose: if the sale shares a URL with one of them, its entry
    // takes the sale's number and moves to the front.
    if (sale != nullptr) {
        entryOf(sale->getBannerUrl())
            .set(SALE_BANNER_NO, sale->getBannerUrl(), CommonUtil::urlToPath(sale->getBannerUrl()));
    }
    // The old entries are destroyed here, so pointers handed out by getGachaBannerLoopData before
    // this call must not be kept.
    gachaBannerLoopDataList.clear();
    for (const auto& [url, entry] : byUrl) {
        addGachaBannerLoopData(entry->getGachaBannerNo(), entry->getBannerUrl(), entry->getBannerPath());
    }
    sortGachaBannerLoopData();
}

void NoticeInfo::addGachaBannerLoopData(int gachaBannerNo, const std::string& bannerUrl,
                                        const std::string& bannerPath) {
    // Appends without looking at the number; the order is right only after sortGachaBannerLoopData
    // has run.
    gachaBannerLoopDataList.emplace_back(std::make_unique<GachaBannerLoopData>())
        ->set(gachaBannerNo, bannerUrl, bannerPath);
}

void NoticeInfo::sortGachaBannerLoopData() {
    // Highest number first. Entries with equal numbers stay in the order they were added, which
    // from makeGachaBannerLoopData is the order of their URLs.
    std::stable_sort(gachaBannerLoopDataList.begin(), gachaBannerLoopDataList.end(),
                     [](const auto& a, const auto& b) { return a->getGachaBannerNo() > b->getGachaBannerNo(); });
}

GachaBannerLoopData* NoticeInfo::getGachaBannerLoopData() const {
    // After sorting, the front is the sale's banner if there is one, otherwise the highest number.
    return gachaBannerLoopDataList.empty() ? nullptr : gachaBannerLoopDataList.front().get();
}

GachaBannerLoopData* NoticeInfo::getGachaBannerLoopData(int index) const {
    // An index outside the list gives null: with three entries, 0 to 2 are accepted.
    if (index < 0 || static_cast<size_t>(index) >= gachaBannerLoopDataList.size()) return nullptr;
    return gachaBannerLoopDataList[index].get();
}
