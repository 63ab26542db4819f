// One entry of a reward bag: what a stage's or an event treasure's bag holds, or what it gave.
#pragma once

#include <cstdint>

class RewardBagData {
public:
    RewardBagData() = default;
    RewardBagData(int32_t commodity, int32_t param, int32_t count)
        : commodityId(commodity), paramId(param), amount(count) {}
    virtual ~RewardBagData() = default;
    RewardBagData(const RewardBagData&) = default;
    RewardBagData& operator=(const RewardBagData&) = default;

    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};
