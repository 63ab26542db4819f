/*
 * Keeps one process-wide clock, which either follows the system time plus an offset or stands
 * still until moved, and one generator behind every random draw.
 */
#include "Engine/Base/Clock.h"

#include <atomic>
#include <chrono>

namespace engine {

namespace {
std::atomic<bool> stepped{false};
std::atomic<int64_t> steppedNow{0};
std::atomic<int64_t> realOffset{0};

int64_t systemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t Clock::nowMs() {
    return stepped ? steppedNow.load() : systemMs() + realOffset.load();
}
void Clock::useRealTime() {
    stepped = false;
}
void Clock::useSteppedTime(int64_t startMs) {
    steppedNow = startMs;
    // Set after the start time, so a thread that sees stepped mode also sees that time.
    stepped = true;
}
bool Clock::isStepped() {
    return stepped;
}
void Clock::setNowMs(int64_t ms) {
    if (stepped) {
        steppedNow = ms;
    } else {
        // The clock keeps running from ms: at system time 1000, setting 5000 stores 4000, and 200
        // ms later it reads 5200.
        realOffset = ms - systemMs();
    }
}
void Clock::advanceMs(int64_t ms) {
    if (stepped) {
        steppedNow += ms;
    } else {
        realOffset += ms;
    }
}

std::mt19937& Random::engine() {
    static std::mt19937 generator(5489u);
    return generator;
}
void Random::seed(uint32_t seed) {
    engine().seed(seed);
}
int Random::next() {
    return std::uniform_int_distribution<int>(0, MAX)(engine());
}
int Random::range(int lo, int hi) {
    // An empty range draws nothing, so the sequence does not advance.
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine());
}
float Random::unit() {
    return std::uniform_real_distribution<float>(0.f, 1.f)(engine());
}

}  // namespace engine
