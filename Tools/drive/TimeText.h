// Dates and durations as scripts write them, on the engine's millisecond clock (UTC).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace drive {

// "+90s", "+5m", "+1h30m", "+2d", "+250ms"; the plus is required.
std::optional<int64_t> parseDuration(const std::string& text);
// "2026-04-01", "2026-04-01T12:00" or "2026-04-01T12:00:30", in UTC.
std::optional<int64_t> parseDateUtc(const std::string& text);
std::string formatDateUtc(int64_t ms);

}  // namespace drive
