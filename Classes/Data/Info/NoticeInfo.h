// Notices, banners and login bonuses. Its master side: the reward of each day of each login bonus.
#pragma once

#include <cstdint>

#include "Data/Mast/LoginBonusRewardMast.h"
#include "Data/Mast/MastTable.h"

class NoticeInfo {
public:
    static NoticeInfo* getInstance();
    NoticeInfo() = default;
    NoticeInfo(const NoticeInfo&) = delete;
    NoticeInfo& operator=(const NoticeInfo&) = delete;

    void clearAllMaster() { loginBonusRewardMastMap.clear(); }
    void AddLoginBonusRewardMastFromJson(const rapidjson::Value& json) {
        LoginBonusRewardMast::make(json, loginBonusRewardMastMap.filer());
    }

    // The first row of the bonus for that login count, or null.
    LoginBonusRewardMast* getLoginBonusRewardMast(int loginBonusId, int day) const;
    // The row of the bonus with the smallest day above the count, or null.
    LoginBonusRewardMast* getNextLoginBonusRewardMast(int loginBonusId, int day) const;

    mast::ListTable<&LoginBonusRewardMast::loginBonusId> loginBonusRewardMastMap;

    // The announced start of a server maintenance (ms, 0 when none) and the minute step of the last
    // countdown notice shown (-1 when none), shared by every window.
    int64_t getMaintenanceNoticeTime() const { return maintenanceNoticeTime; }
    void setMaintenanceNoticeTime(int64_t ms) { maintenanceNoticeTime = ms; }
    void clearMaintenanceNoticeTime() {
        maintenanceNoticeTime = 0;
        maintenanceNoticeDispMin = -1;
    }
    int getMaintenanceNoticeDispMin() const { return maintenanceNoticeDispMin; }
    void setMaintenanceNoticeDispMin(int minutes) { maintenanceNoticeDispMin = minutes; }

private:
    int64_t maintenanceNoticeTime = 0;
    int maintenanceNoticeDispMin = -1;
};
