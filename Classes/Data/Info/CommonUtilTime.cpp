// The game's calendar: the day of UTC+9, whatever the device's zone, read from the server-corrected clock.
#include <cstdlib>

#include "Core/GameManager.h"
#include "Util/CommonUtil.h"
#include "Util/DayMark.h"
#include "Util/TimeUnits.h"

namespace {

constexpr int64_t JST_OFFSET = 32400;

int64_t nowMs() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

struct tm utcFields(int64_t seconds) {
    time_t t = time_t(seconds);
    struct tm fields {};
    gmtime_r(&t, &fields);
    return fields;
}

// The epoch second of 23:59:59 UTC+9 of the day that is current now; 0 until first computed.
int64_t lastTimes = 0;

int64_t endOfToday() {
    struct tm fields = utcFields(nowMs() / 1000 + JST_OFFSET);
    fields.tm_sec = fields.tm_min = fields.tm_hour = 0;
    return CommonUtil::my_timegm(&fields) + 53999;
}

}  // namespace

int64_t CommonUtil::my_timegm(struct tm* fields) {
    // The C library's UTC conversion normalises the fields as the local one does, without touching "TZ".
    return int64_t(timegm(fields));
}

bool CommonUtil::isDateChanged(const int64_t& ms) {
    struct tm then = utcFields(ms / 1000 + JST_OFFSET);
    struct tm now = utcFields(nowMs() / 1000 + JST_OFFSET);
    return then.tm_mon != now.tm_mon || then.tm_mday != now.tm_mday || then.tm_year != now.tm_year;
}

int CommonUtil::getDaysElapsed(const int64_t& startMs, const int64_t&) {
    return int((nowMs() - startMs) / DAY_MS);
}

bool CommonUtil::isOpenDelay(const int64_t& startMs, int days, int hours) {
    if (days == 0 && hours == 0) return true;
    struct tm fields = utcFields(startMs / 1000 + JST_OFFSET);
    fields.tm_mday += days;
    fields.tm_hour += hours;
    return my_timegm(&fields) - JST_OFFSET < nowMs() / 1000;
}

void day_mark::forget() {
    lastTimes = 0;
}

int64_t CommonUtil::getLastTimes() {
    if (lastTimes == 0) lastTimes = endOfToday();
    return lastTimes;
}

void CommonUtil::updateLastTimes() {
    lastTimes = endOfToday();
}

int64_t CommonUtil::getTimeFormat(int64_t seconds) {
    return seconds / 3600 * 10000 + seconds % 3600 / 60 * 100 + seconds % 60;
}

int64_t CommonUtil::getTimeLeft(int64_t ms) {
    return getTimeFormat(ms / 1000 - nowMs() / 1000);
}

int64_t CommonUtil::getTimeLeft() {
    return getTimeFormat(getLastTimes() - nowMs() / 1000);
}

bool CommonUtil::isOverTheDay() {
    return getLastTimes() < nowMs() / 1000;
}

bool CommonUtil::isValidPeriod(const int64_t& startMs, const int64_t& endMs) {
    int64_t now = nowMs();
    return startMs <= now && now <= endMs;
}
