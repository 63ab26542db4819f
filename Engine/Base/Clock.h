// The one clock and the one random engine. Everything that reads time or draws a random number
// goes through these, so a test that sets both gets the same run twice.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Clock {
public:
    // Milliseconds since the epoch.
    static int64_t nowMs();
    // Real time (the default) follows the system clock; stepped time only moves when told.
    static void useRealTime();
    static void useSteppedTime(int64_t startMs);
    static bool isStepped();
    static void setNowMs(int64_t ms);
    static void advanceMs(int64_t ms);
};

class Random {
public:
    static constexpr int MAX = 2147483647;
    static void seed(uint32_t seed);
    // Uniform in 0 to MAX.
    static int next();
    // Uniform in lo to hi, both included.
    static int range(int lo, int hi);
    // Uniform in [0, 1).
    static float unit();
    static std::mt19937& engine();
};

}  // namespace engine
