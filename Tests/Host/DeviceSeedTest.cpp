// The desktop start's seed: the draws after it are not the engine's fixed sequence, nor the same twice.
#include <gtest/gtest.h>

#include <array>

#include "DeviceSeed.h"
#include "Engine/Base/Clock.h"

namespace {

std::array<int, 4> firstDraws() {
    std::array<int, 4> draws{};
    for (int& draw : draws) draw = engine::Random::next();
    return draws;
}

TEST(DeviceSeedTest, EachStartDrawsItsOwnSequence) {
    engine::Random::seed(5489u);
    const std::array<int, 4> fixed = firstDraws();

    engine::Random::seed(5489u);
    seedRandomFromDevice();
    const std::array<int, 4> first = firstDraws();
    EXPECT_NE(first, fixed);

    seedRandomFromDevice();
    EXPECT_NE(firstDraws(), first);

    // The tests after this one keep the engine's own start.
    engine::Random::seed(5489u);
}

}  // namespace
