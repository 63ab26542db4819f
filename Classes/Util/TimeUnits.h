// Lengths of time in milliseconds, the unit of every date and clock the game reads.
#pragma once

#include <cstdint>

constexpr int64_t MINUTE_MS = 60'000;
constexpr int64_t HOUR_MS = 60 * MINUTE_MS;
constexpr int64_t DAY_MS = 24 * HOUR_MS;
