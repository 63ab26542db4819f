// Dates by the days-from-civil rule, so that no time zone of the machine leaks in.
#include "Tools/drive/TimeText.h"

#include <cstdio>

namespace drive {

namespace {

// Converts between the text of dates and durations and int64 milliseconds, counted from 1970-01-01
// UTC for dates. parseDateUtc checks the fields before daysFromCivil turns them into a day number,
// while formatDateUtc splits a clock value into day and time and hands the day to civilFromDays,
// the inverse. parseDuration stands apart and sums number and unit pairs. Both parsers answer
// nullopt for text they don't accept, and nothing here keeps state between calls.
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so a leap day comes last: January 1970 belongs to year 1969
    // here.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // March 1 is day 0, January 1 day 306 and February 29 day 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives era 4 and doe 135080, so 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + int64_t(doe) - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Division truncates toward zero, so the shift by 146096 rounds negative days down and keeps
    // doe within 0 to 146096.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Indexes the table with m - 1, so the caller must have checked that m is 1 to 12.
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

}  // namespace

std::optional<int64_t> parseDuration(const std::string& text) {
    if (text.size() < 3 || text[0] != '+') return std::nullopt;
    int64_t total = 0;
    size_t i = 1;
    while (i < text.size()) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
        int64_t value = 0;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            value = value * 10 + (text[i++] - '0');
            // Checked after each digit, so value cannot overflow however long the number is.
            if (value > 1'000'000'000) return std::nullopt;
        }
        if (i >= text.size()) return std::nullopt;
        int64_t unit = 0;
        // Tested before the single letters, or "+250ms" would read as 250 minutes followed by a
        // stray s.
        if (text.compare(i, 2, "ms") == 0) {
            unit = 1;
            i += 2;
        } else {
            switch (text[i++]) {
                case 's':
                    unit = 1000;
                    break;
                case 'm':
                    unit = 60'000;
                    break;
                case 'h':
                    unit = 3'600'000;
                    break;
                case 'd':
                    unit = 86'400'000;
                    break;
                default:
                    return std::nullopt;
            }
        }
        // Parts add up in any order: "+1h30m" is 3600000 + 1800000 = 5400000.
        total += value * unit;
    }
    return total;
}

std::optional<int64_t> parseDateUtc(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3 || used != 10) return std::nullopt;
    if (text.size() > 10) {
        int more = 0;
        if (std::sscanf(text.c_str() + 10, "T%2d:%2d%n", &h, &mi, &more) != 2 || more != 6) return std::nullopt;
        size_t rest = 10 + size_t(more);
        if (rest < text.size()) {
            int secs = 0;
            if (std::sscanf(text.c_str() + rest, ":%2d%n", &s, &secs) != 1 || secs != 3 || rest + 3 != text.size())
                return std::nullopt;
        }
    }
    // The month is tested first, which keeps daysInMonth inside its table.
    if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // %2d also takes a sign, so "T-1:30" gets this far with h = -1.
    if (h < 0 || mi < 0 || s < 0) return std::nullopt;
    return ((daysFromCivil(y, unsigned(mo), unsigned(d)) * 24 + h) * 60 + mi) * 60'000 + int64_t(s) * 1000;
}

std::string formatDateUtc(int64_t ms) {
    // Rounds down before 1970 too: -1 ms becomes second -1, day -1 and 86399 seconds into it, thus
    // 1969-12-31T23:59:59.
    int64_t seconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    int64_t inDay = seconds - days * 86400;
    int y, m, d;
    civilFromDays(days, y, m, d);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d, int(inDay / 3600), int(inDay / 60 % 60),
                  int(inDay % 60));
    return text;
}

}  // namespace drive
