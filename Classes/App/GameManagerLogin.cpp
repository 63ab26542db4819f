// The root manager's part of the login: the token refresh, and what a trip to the background and back does.
// A return after more than a day refreshes the login before its day check.
#include "App/GameManager.h"
#include "Engine/Base/Log.h"
#include "Util/CommonUtil.h"

void GameManager::setLastSendTime() {
    lastSendTime = getRealCurrentTimeInMillisec();
}

void GameManager::reqRefreshToken(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::reqRefreshToken");
    // TODO(HttpInfo): HttpInfo::getInstance()->reqRefreshToken(callback, CLIENT_VERSION, masterVersion, OS_TYPE).
    (void)callback;
}

void GameManager::applicationDidEnterBackground() {
    if (myPlayerData) backgroundTime = getRealCurrentTimeInMillisec();
}

void GameManager::applicationWillEnterForeground() {
    if (!myPlayerData || backgroundTime < 1) {
        engine::log("[GameManager::applicationWillEnterForeground] myPlayerData is nullptr");
        return;
    }
    const int64_t away = getRealCurrentTimeInMillisec() - backgroundTime;
    backgroundTime = 0;
    engine::log("[GameManager::applicationWillEnterForeground] time = %lld", static_cast<long long>(away));
    // Sending the refresh moves the last send time to now, so the day is judged on the time read before it.
    const int64_t lastSend = lastSendTime;
    if (away <= SUSPEND_LIMIT) {
        checkDayChangedSince(lastSend);
        return;
    }
    reqRefreshToken([this, lastSend](HttpData*) { checkDayChangedSince(lastSend); });
}

void GameManager::checkDayChangedSince(int64_t lastSend) {
    if (!CommonUtil::isDateChanged(lastSend)) return;
    setShowNewsAtMap(1);
    // TODO(FriendInfo): FriendInfo::clearCloverSendData().
    CommonUtil::updateLastTimes();
}
