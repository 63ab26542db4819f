// Stored keys and the day boundaries built on the server-corrected clock.
#include "Core/UserDefaultKey.h"

#include <ctime>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/GachaInfo.h"
#include "Engine/Platform/UserDefault.h"
#include "Util/CommonUtil.h"

namespace {

// Reads and writes small display marks and settings in the engine's UserDefault store, and builds
// the keys they are filed under. Each writer and its matching reader build their key from the same
// format and id, so changing one alone would make stored marks unreachable. Most marks are plain
// flags, but a box gacha stores its end date, so its mark lapses with time. Day boundaries and
// that expiry use GameManager's clock.
engine::UserDefault* store() {
    return engine::UserDefault::getInstance();
}

// The start of the current UTC+9 day shifted by 32400 s, plus `add`.
std::string dayBoundary(int64_t add) {
    // The 9 hours are added first so that the UTC fields from gmtime_r give the UTC+9 date.
    int64_t shifted = GameManager::getInstance()->getRealCurrentTimeInMillisec() / 1000 + 32400;
    time_t t = time_t(shifted);
    struct tm fields {};
    gmtime_r(&t, &fields);
    fields.tm_sec = fields.tm_min = fields.tm_hour = 0;
    // Clock 100000 s shifts to 132400, whose midnight is 86400; tomorrow's add of 54000 gives
    // 140400.
    return std::to_string(CommonUtil::my_timegm(&fields) + add);
}

}  // namespace

std::string UserDefaultKey::idKey(const std::string& format, int id) {
    // The format must take exactly one int.
    return printed(format.c_str(), id);
}

std::string UserDefaultKey::getShopPackNotRedisplayKey(int64_t id) {
    // The cast matches %lld where int64_t is a plain long.
    return printed("shop_pack_not_redisplay_%lld", static_cast<long long>(id));
}

std::string UserDefaultKey::getTomorrowStringInSec() {
    return dayBoundary(86400 - 32400);
}

std::string UserDefaultKey::get3DaysLeftStringInSec() {
    return dayBoundary(3 * 86400 - 32400);
}

void UserDefaultKey::displayNewlyMipo(int mipoId) {
    store()->setBoolForKey(idKey(NEWLY_MIPO_DISPLAY_FMT, mipoId), true);
}

bool UserDefaultKey::isAlreadyDisplayedMipo(int mipoId) {
    return store()->getBoolForKey(idKey(NEWLY_MIPO_DISPLAY_FMT, mipoId), false);
}

void UserDefaultKey::displayNewlyBg(int bgId) {
    if (bgId > 0) store()->setBoolForKey(idKey(NEWLY_BG_DISPLAY_FMT, bgId), true);
}

bool UserDefaultKey::isAlreadyDisplayedBg(int bgId) {
    // Ids of 0 or below count as displayed, since displayNewlyBg stores nothing for them.
    return bgId <= 0 || store()->getBoolForKey(idKey(NEWLY_BG_DISPLAY_FMT, bgId), false);
}

void UserDefaultKey::displayNewlyGachaMipo(int mipoId) {
    store()->setBoolForKey(idKey(NEWLY_GACHA_MIPO_DISPLAY_FMT, mipoId), true);
}

bool UserDefaultKey::isAlreadyDisplayedGachaMipo(int mipoId) {
    return store()->getBoolForKey(idKey(NEWLY_GACHA_MIPO_DISPLAY_FMT, mipoId), false);
}

void UserDefaultKey::displayNewlyDisplayBoxGacha(const int& gachaId) {
    const GachaMast* gacha = GameManager::getInstance()->getGachaInfo()->getGachaMast(gachaId);
    if (!gacha) return;  // only gachas on sale are marked
    store()->setStringForKey(idKey(NEWLY_BOX_GACHA_DISPLAY_FMT, gachaId), std::to_string(gacha->endDate));
}

bool UserDefaultKey::isNewlyDisplayBoxGacha(const int& gachaId) {
    // Without a mark, "0" gives false; a stored date gives true until it passes.
    std::string stored = store()->getStringForKey(idKey(NEWLY_BOX_GACHA_DISPLAY_FMT, gachaId), "0");
    int64_t endDate = 0;
    try {
        // std::stoll throws on text without a number and on overflow.
        endDate = std::stoll(stored);
    } catch (const std::exception&) {
        endDate = 0;
    }
    // The end date is in milliseconds, like the clock it is compared with.
    return endDate > GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

void UserDefaultKey::setTutorialSkipAll() {
    store()->setBoolForKey(TUTORIAL_SKIP_ALL, true);
}

bool UserDefaultKey::isTutorialSkipAll() {
    return store()->getBoolForKey(TUTORIAL_SKIP_ALL, false);
}

void UserDefaultKey::deleteSmartValue() {
    // Only these fixed keys go; marks stored per id remain.
    for (const std::string* key : {&UPDATE_ASK_KEY, &FIRST_TIME_KEY, &TITLE_MOVIE_ENABLE_SKIP, &REVIEW_GUIDE_DISPLAY,
                                   &KOTOBUKI_EVENT_DISPLAY, &TUTORIAL_SKIP_ALL, &UNLOCK_MAP_VIDEO}) {
        store()->deleteValueForKey(*key);
    }
}
