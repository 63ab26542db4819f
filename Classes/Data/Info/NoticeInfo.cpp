// The notice store's core: login bonuses and their day rewards, the players overtaken on a stage or in score,
// the special shops' open conditions, the badge counts and the pack sales to announce.
#include "Data/Info/NoticeInfo.h"

#include "Core/GameManager.h"
#include "Data/Info/PurchaseProductInfo.h"

// Keeps what the server last reported as records owned by this store, and hands them out as raw
// pointers that last until the matching clear or replacement. Login bonuses and stage overtakes
// pile up in lists, while the score overtake is a single slot and shops and badges are keyed maps.
// Pack news is not stored state but is worked out anew on each call from the sales in
// PurchaseProductInfo.
NoticeInfo* NoticeInfo::getInstance() {
    return GameManager::getInstance()->getNoticeInfo();
}

NoticeInfo::~NoticeInfo() {
    clearAllData();
    clearAllMaster();
}

// Runs from the constructor and the destructor as well, so each step has to work on lists that are
// already empty.
void NoticeInfo::clearAllData() {
    lastNoticeRequestTime = 0;
    clearLoginBonusDataList();
    clearMaintenanceNoticeTime();
    clearBannerData();
    clearGachaBannerData();
    clearRecommendBannerData();
    clearOverTakeData();
    clearKotobukiShopDataMap();
    clearAnnouncementDataList();
    clearAnnounceDataList();
}

// The flag falls together with the list, so it cannot report a granted bonus whose record is gone.
void NoticeInfo::clearLoginBonusDataList() {
    loginBonusDataList.clear();
    loginBonusGetFlag = 0;
}

void NoticeInfo::addLoginBonusData(int loginBonusId, int loginBonusType, int loginCount, uint64_t beginDate,
                                   uint64_t endDate, int resourceId) {
    loginBonusDataList.push_back(std::make_unique<LoginBonusData>());
    loginBonusDataList.back()->set(loginBonusId, loginBonusType, loginCount, beginDate, endDate, resourceId);
}

LoginBonusData* NoticeInfo::getLoginBonusData(int loginBonusId) const {
    for (const auto& bonus : loginBonusDataList)
        if (bonus->loginBonusId == loginBonusId) return bonus.get();
    return nullptr;
}

LoginBonusRewardMast* NoticeInfo::getLoginBonusRewardMast(int loginBonusId, int day) const {
    return loginBonusRewardMastMap.findFirst(loginBonusId,
                                             [day](const LoginBonusRewardMast& reward) { return reward.day == day; });
}

// Rows need not be sorted by day, so the whole line is scanned. For day 3 and rows of days 7, 3
// and 5, 7 is taken, 3 is passed over and 5 replaces 7. Past the last day the result is null.
LoginBonusRewardMast* NoticeInfo::getNextLoginBonusRewardMast(int loginBonusId, int day) const {
    LoginBonusRewardMast* next = nullptr;
    for (const auto& reward : loginBonusRewardMastMap.get(loginBonusId)) {
        if (reward->day > day && (next == nullptr || reward->day < next->day)) next = reward.get();
    }
    return next;
}

// A new result destroys the previous record, so a pointer from getScoreOvertakeData must not be
// kept across this call.
void NoticeInfo::setScoreOvertakeData(int rank, const std::string& playerId, int score, int rewardCoin) {
    scoreOvertakeData = std::make_unique<ScoreOvertakeData>();
    scoreOvertakeData->set(rank, playerId, score, rewardCoin);
}

void NoticeInfo::addStageOvertakeData(int stageId, const std::string& playerId, int rewardCoin) {
    stageOvertakeDataList.push_back(std::make_unique<StageOvertakeData>());
    stageOvertakeDataList.back()->set(stageId, playerId, rewardCoin);
}

// Brag records stay in their own list: getStageOvertakeData does not find them and their coins are
// not part of getStageOvertakeTotalReward.
void NoticeInfo::addStageOvertakeBragData(int stageId, const std::string& playerId, int rewardCoin) {
    stageOvertakeBragDataList.push_back(std::make_unique<StageOvertakeData>());
    stageOvertakeBragDataList.back()->set(stageId, playerId, rewardCoin);
}

StageOvertakeData* NoticeInfo::getStageOvertakeData(const std::string& playerId) const {
    for (const auto& record : stageOvertakeDataList)
        if (record->getPlayerId() == playerId) return record.get();
    return nullptr;
}

bool NoticeInfo::isStageOvertakeBragData(int stageId) const {
    for (const auto& record : stageOvertakeBragDataList)
        if (record->getStageId() == stageId) return true;
    return false;
}

int NoticeInfo::getStageOvertakeTotalReward() const {
    int total = 0;
    for (const auto& record : stageOvertakeDataList) total += record->getRewardCoin();
    return total;
}

void NoticeInfo::clearOverTakeData() {
    clearScoreOverTakeData();
    clearStageOverTakeData();
    clearStageOverTakeBragData();
    worldRecordUpdateFlg = false;
}

void NoticeInfo::setKotobukiShopData(int shopType, int openCondition) {
    // A known shop type keeps its record and only gets the new condition, so pointers to it stay
    // valid.
    auto& record = kotobukiShopDataMap[shopType];
    if (!record) record = std::make_unique<KotobukiShopData>();
    record->setShopType(shopType);
    record->setOpenCondition(openCondition);
}

NoticeInfo::KotobukiShopData* NoticeInfo::getKotobukiShopData(int shopType) const {
    auto it = kotobukiShopDataMap.find(shopType);
    return it == kotobukiShopDataMap.end() ? nullptr : it->second.get();
}

bool NoticeInfo::setBadgeCount(BADGE_ID id, int count) {
    // A new id starts at 0, so a first count of 0 reports no change, a first count of 3 does, and
    // a second 3 does not.
    int& stored = badgeCountMap[id];
    const bool changed = stored != count;
    stored = count;
    return changed;
}

int NoticeInfo::getBadgeCount(BADGE_ID id) {
    // Reading an unknown id stores a 0 for it, which is why this method is not const.
    return badgeCountMap[id];
}

// The returned reference is to the member list, which the next call empties and refills; copy it
// to keep a result.
const std::vector<int>& NoticeInfo::getPackNewsList() {
    packNewsList.clear();
    const PurchaseProductInfo* products = PurchaseProductInfo::getInstance();
    // Read once, so that all sales are judged against the same moment.
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    for (const auto& sale : products->packSaleDataList) {
        if (!products->getPurchaseProductMast(sale->getPurchaseId())) continue;
        // With a limit of 2, one purchase still leaves the sale in the news and the second takes
        // it out.
        if (sale->getLimitCount() < 1 || sale->getBuyCount() >= sale->getLimitCount()) continue;
        if (sale->getStartDate() < now && now < sale->getEndDate()) packNewsList.push_back(sale->getPurchaseId());
    }
    return packNewsList;
}
