// The campaigns of the normal area map: rainbow-flag challenge, map-pouch and offer-wall periods, the challenge
// stage, the pouches on stages.
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"

namespace {

// Stores the campaign periods in lists and the pouches of stages in maps by stage id. Adding a
// sequence number or stage that is already there overwrites its record in place, so pointers
// handed out earlier see the new values until the list is cleared. Which period is running is not
// stored but worked out from the clock on each call, so a getter can start or stop returning a
// period with no new data.
int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

// The first period in list order whose span holds now, both bounds included.
template <class Record>
Record* runningPeriod(const std::vector<std::unique_ptr<Record>>& periods) {
    const int64_t at = now();
    // Where periods overlap, the one added first wins: of 100 to 200 and 150 to 300, the first is
    // returned at 180 and the second at 201.
    for (const auto& period : periods) {
        if (period->getStartDate() <= at && at <= period->getEndDate()) return period.get();
    }
    return nullptr;
}

// The record with that sequence number, appended cleared when there is none; a period keeps its place.
template <class Record, class Seq>
Record& periodOf(std::vector<std::unique_ptr<Record>>& periods, Seq seqOf, int64_t seq) {
    for (const auto& period : periods) {
        // The getter comes in as a member pointer because each period type names its sequence
        // number differently.
        if ((period.get()->*seqOf)() == seq) return *period;
    }
    // The reference stays valid when the list grows later, since the vector moves its unique_ptrs
    // and not the records.
    return *periods.emplace_back(std::make_unique<Record>());
}

template <class Record>
Record& stageRecordOf(std::map<int32_t, std::unique_ptr<Record>>& table, int32_t stageId) {
    auto& record = table[stageId];
    // operator[] has just inserted a null pointer for a new stage; it must be filled before the
    // return dereferences it.
    if (!record) record = std::make_unique<Record>();
    return *record;
}

template <class Record>
Record* findStageRecord(const std::map<int32_t, std::unique_ptr<Record>>& table, int32_t stageId) {
    auto it = table.find(stageId);
    return it == table.end() ? nullptr : it->second.get();
}

}  // namespace

// ---- Rainbow-flag challenge ----

void EventInfo::addEventRainbowFlagData(int64_t rainbowFlagEventSeq, int64_t startDate, int64_t endDate,
                                        int32_t stageCnt) {
    // The number is passed twice: the first finds the record, the second is stored in it. A newly
    // appended record holds 0 until set writes the number, and could not be found again without
    // it.
    periodOf(rainbowFlagEventDataList, &EventRainbowFlagData::getRainbowFlagEventSeq, rainbowFlagEventSeq)
        .set(rainbowFlagEventSeq, startDate, endDate, stageCnt);
}

void EventInfo::clearEventRainbowFlagDataList() {
    // Destroys the records, so a period pointer obtained before must not be used afterwards.
    rainbowFlagEventDataList.clear();
}

EventRainbowFlagData* EventInfo::getRainbowFlagEventData() const {
    return runningPeriod(rainbowFlagEventDataList);
}

EventRainbowFlagData* EventInfo::getNextRainbowFlagEventData(const EventRainbowFlagData* period) const {
    if (period == nullptr) return nullptr;
    // The first later start in list order is returned, which is the nearest one as long as the
    // periods were added in order of start. The strict comparison keeps the given period itself
    // out.
    for (const auto& next : rainbowFlagEventDataList) {
        if (next->getStartDate() > period->getStartDate()) return next.get();
    }
    return nullptr;
}

void EventInfo::addEventRainbowFlagChallengeData(int32_t stageId, bool clearFlag) {
    // The map holds one challenge stage at a time. The clear also lets a new flag for the same
    // stage take effect, as emplace does not overwrite an existing key.
    rainbowFlagChallengeMap.clear();
    rainbowFlagChallengeMap.emplace(stageId, clearFlag);
}

// ---- Map pouch ----

void EventInfo::addMapPouchData(int64_t mapPouchEventSeq, int32_t eventType, int64_t startDate, int64_t endDate) {
    periodOf(mapPouchDataList, &MapPouchData::getMapPouchEventSeq, mapPouchEventSeq)
        .set(mapPouchEventSeq, eventType, startDate, endDate);
}

void EventInfo::clearMapPouchDataList() {
    mapPouchDataList.clear();
}

MapPouchData* EventInfo::getMapPouchData() const {
    return runningPeriod(mapPouchDataList);
}

MapPouchData* EventInfo::getMapPouchData(int64_t mapPouchEventSeq) const {
    // Finds the period by number whether or not it is running, unlike the overload without an
    // argument.
    for (const auto& period : mapPouchDataList) {
        if (period->getMapPouchEventSeq() == mapPouchEventSeq) return period.get();
    }
    return nullptr;
}

void EventInfo::addMapPouchStageData(int64_t mapPouchEventSeq, int32_t stageId, int64_t limitDate, bool receivedFlag,
                                     const PouchRewardList& rewardList) {
    // The key is the stage alone, so a pouch of another period on the same stage replaces the one
    // held.
    stageRecordOf(mapPouchStageDataMap, stageId).set(mapPouchEventSeq, stageId, limitDate, receivedFlag, rewardList);
}

MapPouchStageData* EventInfo::getMapPouchStageDataList(int32_t stageId) const {
    return findStageRecord(mapPouchStageDataMap, stageId);
}

void EventInfo::addMapPouchGetData(int64_t mapPouchEventSeq, int32_t stageId, const PouchRewardList& rewardList) {
    // What was taken is kept apart from the pouch on the stage, whose receivedFlag is not touched
    // here.
    stageRecordOf(mapPouchGetDataMap, stageId).set(mapPouchEventSeq, stageId, rewardList);
}

MapPouchGetData* EventInfo::getMapPouchGetData(int32_t stageId) const {
    return findStageRecord(mapPouchGetDataMap, stageId);
}

// ---- Offer wall ----

void EventInfo::addOfferWallEventData(int64_t offerWallEventSeq, int64_t startDate, int64_t endDate) {
    periodOf(offerWallEventDataList, &OfferWallEventData::getOfferWallEventSeq, offerWallEventSeq)
        .set(offerWallEventSeq, startDate, endDate);
}

OfferWallEventData* EventInfo::getOfferWallEventData() const {
    return runningPeriod(offerWallEventDataList);
}
