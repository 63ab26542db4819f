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
