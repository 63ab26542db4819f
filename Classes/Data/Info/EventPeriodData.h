// The timed campaigns of the normal area map: rainbow-flag challenge, map-pouch and offer-wall periods, and the
// pouches placed on and taken from stages. A period runs from its startDate to its endDate, both included.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Data/Info/DataFields.h"

// A pouch's goods: (commodityId, rewardCount) pairs.
using PouchRewardList = std::vector<std::pair<int32_t, int32_t>>;

// Each row gives a field's type, its name in the accessors, its member name and its starting
// value. The class below expands the list twice, once for the accessors and once for the private
// members, so a row added here yields both. The class's set and clear are written by hand and have
// to be extended along with it.
#define MIPO_RAINBOW_FLAG_FIELDS(F)                         \
    F(int64_t, RainbowFlagEventSeq, rainbowFlagEventSeq, 0) \
    F(int64_t, StartDate, startDate, 0)                     \
    F(int64_t, EndDate, endDate, 0)                         \
    F(int32_t, StageCnt, stageCnt, 0)

// One period of the rainbow-flag challenge. EventInfo finds it by its sequence number when it is
// added again, and by its dates when it looks for the running or the next one.
class EventRainbowFlagData {
public:
    virtual ~EventRainbowFlagData() = default;
    MIPO_RAINBOW_FLAG_FIELDS(MIPO_DATA_ACCESSORS)
    void set(int64_t seq, int64_t start, int64_t end, int32_t count) {
        setRainbowFlagEventSeq(seq);
        setStartDate(start);
        setEndDate(end);
        setStageCnt(count);
    }
    // Goes through set with the same zeros that the field list gives as starting values, so a
    // cleared record equals a new one.
    void clear() { set(0, 0, 0, 0); }

private:
    MIPO_RAINBOW_FLAG_FIELDS(MIPO_DATA_MEMBER)
};

// EventType sits between the number and the dates, and set takes its arguments in that order. All
// are integers that convert into one another, so the compiler may not catch a swapped pair.
#define MIPO_MAP_POUCH_FIELDS(F)                      \
    F(int64_t, MapPouchEventSeq, mapPouchEventSeq, 0) \
    F(int32_t, EventType, eventType, 0)               \
    F(int64_t, StartDate, startDate, 0)               \
    F(int64_t, EndDate, endDate, 0)

// A period of map pouches. It holds just the time span and the kind; the pouches themselves are
// kept per stage in MapPouchStageData and refer back by mapPouchEventSeq.
class MapPouchData {
public:
    // The map draws the pouches of this kind in their second look.
    static constexpr int32_t EVENT_TYPE_SECOND_LOOK = 2;

    virtual ~MapPouchData() = default;
    MIPO_MAP_POUCH_FIELDS(MIPO_DATA_ACCESSORS)
    void set(int64_t seq, int32_t kind, int64_t start, int64_t end) {
        setMapPouchEventSeq(seq);
        setEventType(kind);
        setStartDate(start);
        setEndDate(end);
    }
    void clear() { set(0, 0, 0, 0); }

private:
    MIPO_MAP_POUCH_FIELDS(MIPO_DATA_MEMBER)
};

// The goods are not a row of this list, so they get no accessors; set and clear handle rewardList
// separately.
#define MIPO_MAP_POUCH_STAGE_FIELDS(F)                \
    F(int64_t, MapPouchEventSeq, mapPouchEventSeq, 0) \
    F(int32_t, StageId, stageId, 0)                   \
    F(int64_t, LimitDate, limitDate, 0)               \
    F(bool, ReceivedFlag, receivedFlag, false)

// A pouch placed on a stage. Its limitDate is its own value, separate from the end date of the
// period it belongs to.
class MapPouchStageData {
public:
    virtual ~MapPouchStageData() = default;
    MIPO_MAP_POUCH_STAGE_FIELDS(MIPO_DATA_ACCESSORS)
    void set(int64_t seq, int32_t stage, int64_t limit, bool received, const PouchRewardList& rewards) {
        setMapPouchEventSeq(seq);
        setStageId(stage);
        setLimitDate(limit);
        setReceivedFlag(received);
        // Copies the whole list over the old one, so goods from an earlier set do not pile up.
        rewardList = rewards;
    }
    // The empty braces become an empty PouchRewardList, which the assignment in set then copies
    // over the old goods.
    void clear() { set(0, 0, 0, false, {}); }

    // Public and without accessors, so whoever holds the record can read and change it directly.
    PouchRewardList rewardList;

private:
    MIPO_MAP_POUCH_STAGE_FIELDS(MIPO_DATA_MEMBER)
};

#define MIPO_MAP_POUCH_GET_FIELDS(F)                  \
    F(int64_t, MapPouchEventSeq, mapPouchEventSeq, 0) \
    F(int32_t, StageId, stageId, 0)

// What was taken from a stage's pouch. It needs neither limit nor received flag, as the record
// itself stands for the taking.
class MapPouchGetData {
public:
    virtual ~MapPouchGetData() = default;
    MIPO_MAP_POUCH_GET_FIELDS(MIPO_DATA_ACCESSORS)
    void set(int64_t seq, int32_t stage, const PouchRewardList& rewards) {
        setMapPouchEventSeq(seq);
        setStageId(stage);
        rewardList = rewards;
    }
    // Sequence number 0 and an empty list are also the state of a record that was never set.
    void clear() { set(0, 0, {}); }

    PouchRewardList rewardList;

private:
    MIPO_MAP_POUCH_GET_FIELDS(MIPO_DATA_MEMBER)
};

// The shortest of the period lists: a number and the two dates, without a kind or a stage count.
#define MIPO_OFFER_WALL_FIELDS(F)                       \
    F(int64_t, OfferWallEventSeq, offerWallEventSeq, 0) \
    F(int64_t, StartDate, startDate, 0)                 \
    F(int64_t, EndDate, endDate, 0)

// An offer-wall period. The three period classes share no base but offer the same getStartDate and
// getEndDate, which is what the running-period search relies on.
class OfferWallEventData {
public:
    virtual ~OfferWallEventData() = default;
    MIPO_OFFER_WALL_FIELDS(MIPO_DATA_ACCESSORS)
    void set(int64_t seq, int64_t start, int64_t end) {
        setOfferWallEventSeq(seq);
        setStartDate(start);
        setEndDate(end);
    }
    void clear() { set(0, 0, 0); }

private:
    MIPO_OFFER_WALL_FIELDS(MIPO_DATA_MEMBER)
};
