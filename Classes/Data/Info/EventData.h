// The running events as the server lists them: one EventData per sub-event, with the rewards already received
// and the per-stage extra values, and the reward record that reward lists and pop-ups show.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Info/DataFields.h"

// One reward already received from a sub-event.
class AlreadyGetIndex {
public:
    AlreadyGetIndex() = default;
    AlreadyGetIndex(int32_t box, int32_t at) : rewardBoxId(box), index(at) {}
    virtual ~AlreadyGetIndex() = default;
    AlreadyGetIndex(const AlreadyGetIndex&) = default;
    AlreadyGetIndex& operator=(const AlreadyGetIndex&) = default;

    virtual int32_t getRewardBoxId() const { return rewardBoxId; }
    virtual void setRewardBoxId(int32_t value) { rewardBoxId = value; }
    virtual int32_t getIndex() const { return index; }
    virtual void setIndex(int32_t value) { index = value; }

private:
    int32_t rewardBoxId = 0;
    int32_t index = 0;
};

// A per-stage extra value of an event.
class ExtInfo {
public:
    ExtInfo() = default;
    ExtInfo(int32_t stage, int32_t v) : eventStageId(stage), value(v) {}
    virtual ~ExtInfo() = default;
    ExtInfo(const ExtInfo&) = default;
    ExtInfo& operator=(const ExtInfo&) = default;

    virtual int32_t getEventStageId() const { return eventStageId; }
    virtual int32_t getValue() const { return value; }
    virtual void setValue(int32_t v) { value = v; }

private:
    int32_t eventStageId = 0;
    int32_t value = 0;
};

// One granted reward.
class RewardData {
public:
    RewardData() = default;
    RewardData(int32_t commodity, int32_t param, int32_t count)
        : commodityId(commodity), paramId(param), amount(count) {}
    virtual int32_t getCommodityId() const { return commodityId; }
    virtual void setCommodityId(int32_t value) { commodityId = value; }
    virtual int32_t getParamId() const { return paramId; }
    virtual void setParamId(int32_t value) { paramId = value; }
    virtual int32_t getAmount() const { return amount; }
    virtual void setAmount(int32_t value) { amount = value; }
    virtual ~RewardData() = default;
    RewardData(const RewardData&) = default;
    RewardData& operator=(const RewardData&) = default;

private:
    int32_t commodityId = 0;
    int32_t paramId = 0;
    int32_t amount = 0;
};

#define MIPO_EVENT_DATA_FIELDS(F)                   \
    F(std::string, EventId, eventId, {})            \
    F(int32_t, EventSubId, eventSubId, 0)           \
    F(int32_t, Type, type, 0)                       \
    F(int64_t, StartDate, startDate, 0)             \
    F(int64_t, EndDate, endDate, 0)                 \
    F(int32_t, ReOpenFlag, reOpenFlag, 0)           \
    F(int32_t, EventButtonFlag, eventButtonFlag, 0) \
    F(int32_t, Point, point, 0)                     \
    F(int32_t, MaxPoint, maxPoint, 0)               \
    F(int32_t, FestRankingRewardNoticeFlag, festRankingRewardNoticeFlag, 0)

// One sub-event of a running event.
class EventData {
public:
    // The kinds of sub-event.
    enum EEventType : int32_t {
        AREA = 1,
        MISSION = 2,
        MISSION_MAX_POINT = 3,
        POINT = 4,
        ALL_AREA_MISSION = 6,
        REWARD_BAG = 8,
        ALL_AREA_MISSION_2 = 9,
        RANKING_FEST = 11,
        FEST_POINT_MISSION = 12,
        FEST_POINT_MISSION_2 = 13,
        ALL_AREA_MISSION_3 = 15,
        DOJO = 16,
    };

    MIPO_EVENT_DATA_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~EventData() = default;

    void set(const std::string& newEventId, int32_t newEventSubId, int32_t newType, int64_t newStartDate,
             int64_t newEndDate, int32_t newReOpenFlag, int32_t newEventButtonFlag, int32_t newPoint,
             int32_t newMaxPoint, bool newFestRankingRewardNoticeFlag,
             const std::vector<AlreadyGetIndex>& newAlreadyGetRewardList, const std::vector<ExtInfo>& newExtInfoList);

    const std::vector<AlreadyGetIndex>& getAlreadyGetIndexList() const { return alreadyGetRewardList; }
    const std::vector<ExtInfo>& getExtInfoList() const { return extInfoList; }
    // Copies of the received rewards of one reward box, in list order.
    std::vector<AlreadyGetIndex> getAlreadyGetIndexList(int32_t rewardBoxId) const;
    // The first extra value of the stage, or null.
    const ExtInfo* getExtInfo(int32_t eventStageId) const;
    // Appends the pair unless it is already there.
    void addAlreadyItem(int32_t rewardBoxId, int32_t index);
    bool hasAlreadyItem(int32_t rewardBoxId, int32_t index) const;
    // Empties the id, zeroes the numbers and forgets the received rewards; the extra values stay.
    void clear();

private:
    MIPO_EVENT_DATA_FIELDS(MIPO_DATA_MEMBER)
    std::vector<AlreadyGetIndex> alreadyGetRewardList;
    std::vector<ExtInfo> extInfoList;
};
