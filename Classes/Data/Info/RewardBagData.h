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

    virtual int32_t getRewardCommodityId() const { return commodityId; }
    virtual void setRewardCommodityId(int32_t id) { commodityId = id; }
    virtual int32_t getRewardParamId() const { return paramId; }
    virtual void setRewardParamId(int32_t id) { paramId = id; }
    virtual int32_t getRewardAmount() const { return amount; }
    virtual void setRewardAmount(int32_t count) { amount = count; }

    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};
