// End dates as texts in the player's language, read on the UTC+9 calendar.
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Util/CommonUtil.h"

namespace {

// Indexed with tm_mon - 1, since getTime counts months from 1: month 5 takes entry 4, "May ",
// whose trailing blank keeps it four characters long like the others.
const char* const MONTHS[] = {"Jan.", "Feb.", "Mar.", "Apr.", "May ", "Jun.",
                              "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
// Starts with Sunday because tm_wday is 0 on Sunday; the entries are text keys, looked up before
// use.
const char* const WEEKDAY_KEYS[] = {"LS_TEXT_SUNDAY",   "LS_TEXT_MONDAY", "LS_TEXT_TUESDAY", "LS_TEXT_WEDNESDAY",
                                    "LS_TEXT_THURSDAY", "LS_TEXT_FRIDAY", "LS_TEXT_SATURDAY"};

}  // namespace

// Adds nine hours (32400 s) and then reads the fields as UTC, so the device's own time zone has no
// effect: ms 0 gives 1970-01-01 09:00 with tm_mon 1 and tm_year 1970. With month and year shifted
// this way, the result no longer fits mktime or strftime.
struct tm CommonUtil::getTime(const int64_t& ms) {
    time_t t = time_t(ms / 1000 + 32400);
    struct tm fields {};
    gmtime_r(&t, &fields);
    fields.tm_mon += 1;
    fields.tm_year += 1900;
    return fields;
}

std::string CommonUtil::getEndDateText(const int64_t& endMs) {
    struct tm t = getTime(endMs);
    std::string format = getLocalizedString("LS_TEXT_FORMAT_END_DATE");
    std::string text;
    if (LocalizedManager::getInstance()->getCurrentLanguage() == LocalizedManager::LANGUAGE_ENGLISH) {
        // The arguments follow the order of the English format, month name first and no weekday; a
        // changed text must keep that order and those types.
        text = printed(format.c_str(), MONTHS[t.tm_mon - 1], t.tm_mday, t.tm_year, t.tm_hour, t.tm_min);
    } else {
        std::string weekday = getLocalizedString(WEEKDAY_KEYS[t.tm_wday]);
        text = printed(format.c_str(), t.tm_year, t.tm_mon, t.tm_mday, weekday.c_str(), t.tm_hour, t.tm_min);
    }
    return text;
}

std::string CommonUtil::getDojoEndDateText(const int64_t& endMs) {
    struct tm t = getTime(endMs);
    std::string format = getLocalizedString("LS_TEXT_FORMAT_END_DATE_DOJO");
    std::string text;
    if (LocalizedManager::getInstance()->getCurrentLanguage() == LocalizedManager::LANGUAGE_ENGLISH) {
        text = printed(format.c_str(), MONTHS[t.tm_mon - 1], t.tm_mday, t.tm_hour, t.tm_min);
    } else {
        text = printed(format.c_str(), t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min);
    }
    return text;
}
