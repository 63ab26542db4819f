#include "Data/Info/NoticeInfo.h"

#include "App/GameManager.h"

NoticeInfo* NoticeInfo::getInstance() {
    return GameManager::getInstance()->getNoticeInfo();
}

LoginBonusRewardMast* NoticeInfo::getLoginBonusRewardMast(int loginBonusId, int day) const {
    return loginBonusRewardMastMap.findFirst(loginBonusId,
                                             [day](const LoginBonusRewardMast& reward) { return reward.day == day; });
}

LoginBonusRewardMast* NoticeInfo::getNextLoginBonusRewardMast(int loginBonusId, int day) const {
    LoginBonusRewardMast* next = nullptr;
    for (const auto& reward : loginBonusRewardMastMap.get(loginBonusId)) {
        if (reward->day > day && (next == nullptr || reward->day < next->day)) next = reward.get();
    }
    return next;
}

void NoticeInfo::setScoreOvertakeData(int rank, const std::string& playerId, int score, int rewardCoin) {
    scoreOvertakeData = std::make_unique<ScoreOvertakeData>();
    scoreOvertakeData->set(rank, playerId, score, rewardCoin);
}

void NoticeInfo::addStageOvertakeData(int stageId, const std::string& playerId, int rewardCoin) {
    stageOvertakeDataList.push_back(std::make_unique<StageOvertakeData>());
    stageOvertakeDataList.back()->set(stageId, playerId, rewardCoin);
}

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
    int& stored = badgeCountMap[id];
    const bool changed = stored != count;
    stored = count;
    return changed;
}

int NoticeInfo::getBadgeCount(BADGE_ID id) {
    return badgeCountMap[id];
}
