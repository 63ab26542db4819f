// The board's written-out shuffle and capped pick, shared by the skills and the dead-end shuffle. The draw is
// written out rather than left to the standard library's distributions, so that one seed gives one order on
// every platform: capped picks and the move-front skill seed a new engine with 5489 at every use (the same board
// always gives the same pick), the other skills with the clock's whole seconds, and the dead-end shuffle with a
// draw of the stage's random engine.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "Engine/Base/Clock.h"

namespace skill_shuffle {

constexpr uint32_t FIXED_SEED = 5489;

inline uint32_t clockSeed() {
    return static_cast<uint32_t>(engine::Clock::nowMs() / 1000);
}

// A position from 0 to p inclusive: outputs at or above the largest multiple of p + 1 are drawn again.
inline size_t drawUpTo(std::mt19937& engine, size_t p) {
    const uint64_t range = static_cast<uint64_t>(p) + 1;
    const uint64_t scale = 0xFFFFFFFFull / range;
    uint64_t x;
    do {
        x = engine();
    } while (x >= scale * range);
    return static_cast<size_t>(x / scale);
}

template <typename T>
void shuffle(std::vector<T>& list, uint32_t seed) {
    std::mt19937 engine(seed);
    for (size_t p = 1; p < list.size(); ++p) std::swap(list[p], list[drawUpTo(engine, p)]);
}

// More elements than `count`: shuffled with the fixed seed and cut to `count`; otherwise left whole, in order.
template <typename T>
void cappedPick(std::vector<T>& list, int count) {
    const size_t keep = count < 0 ? 0 : static_cast<size_t>(count);
    if (list.size() <= keep) return;
    shuffle(list, FIXED_SEED);
    list.resize(keep);
}

}  // namespace skill_shuffle
