// The reminders' scheduling: when the clovers will be full and when 30 hours will have passed, each held to the
// morning if it would fall in the night and the settings ask for it, and their cancelling on the game's return.
#include "Platform/LocalNotification.h"

#include <ctime>

#include "Core/ConfigData.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Clock.h"
#include "Engine/Platform/ActivityBridge.h"
#include "Platform/CommonPlatform.h"

void LocalNotification::registPush() {
    ConfigData* config = ConfigData::getInstance();
    if (!config->getLocalPush()) return;
    const bool nightShift = config->getLocalManner();
    registCloverMax(nightShift);
    registMipokoro30H(nightShift);
}

std::optional<int> LocalNotification::cloverMaxDelay(int clover, int64_t toNextClover) {
    // Exactly full needs no reminder. Above full, as after a present, no clover is counted beyond the next one,
    // whose wait the player data reports as none, so the reminder comes at once.
    if (clover == CLOVER_FULL) return std::nullopt;
    const int64_t later = clover < CLOVER_FULL ? int64_t{CLOVER_FULL - 1 - clover} * CLOVER_RECOVERY_SECONDS : 0;
    return static_cast<int>(toNextClover + later);
}

void LocalNotification::registCloverMax(bool nightShift) {
    cancel(CLOVER_MAX);
    GameManager* game = GameManager::getInstance();
    if (game->getMyPlayerId().empty()) return;
    PlayerData* player = game->getMyPlayerData();
    const std::optional<int> due = cloverMaxDelay(player->getClover(), player->getRemainingTimeBeforeRecoveryClover());
    if (!due) return;
    int delay = *due;
    if (nightShift) delay = getNightShiftTime(delay);
    show(getLocalizedString("LS_MSG_NOTIFICATION_CLOVER_MAX"), delay, CLOVER_MAX);
}

void LocalNotification::registMipokoro30H(bool nightShift) {
    cancel(MIPOKORO_30H);
    if (GameManager::getInstance()->getMyPlayerData()->myMipoCount == 0) return;
    int delay = MIPOKORO_SECONDS;
    if (nightShift) delay = getNightShiftTime(delay);
    show(getLocalizedString("LS_MSG_NOTIFICATION_MIPOKORO30H"), delay, MIPOKORO_30H);
}

void LocalNotification::cancelPush() {
    cancel(CLOVER_MAX);
    cancel(MIPOKORO_30H);
}

void LocalNotification::cancel(int id) {
    engine::ActivityBridge::callStatic(CommonPlatform::getClassName(), "cancelLocalNotification", {id});
}

void LocalNotification::show(const std::string& text, int seconds, int id) {
    engine::ActivityBridge::callStatic(CommonPlatform::getClassName(), "showLocalNotification", {text, seconds, id});
}

int LocalNotification::getNightShiftTime(int seconds) {
    return nightShiftAt(engine::Clock::nowMs() / 1000, seconds);
}

int LocalNotification::nightShiftAt(int64_t now, int seconds) {
    const std::time_t due = static_cast<std::time_t>(now + seconds);
    std::tm local{};
    localtime_r(&due, &local);
    if (local.tm_hour >= NIGHT_END_HOUR) return seconds;
    local.tm_hour = NIGHT_END_HOUR;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<int>(static_cast<int64_t>(std::mktime(&local)) - now);
}
