// One running sub-event as the server lists it: its fields, the rewards already received in each reward box,
// and the extra values of its stages.
#include "Data/Info/EventData.h"

// Fills, searches and resets one sub-event. A fill replaces the whole state and copies both lists,
// so rewards recorded locally since the previous fill are lost unless the new list holds them. The
// lookups scan the lists in order, and adding a received reward relies on such a scan.
void EventData::set(const std::string& newEventId, int32_t newEventSubId, int32_t newType, int64_t newStartDate,
                    int64_t newEndDate, int32_t newReOpenFlag, int32_t newEventButtonFlag, int32_t newPoint,
                    int32_t newMaxPoint, bool newFestRankingRewardNoticeFlag,
                    const std::vector<AlreadyGetIndex>& newAlreadyGetRewardList,
                    const std::vector<ExtInfo>& newExtInfoList) {
    setEventId(newEventId);
    setEventSubId(newEventSubId);
    setType(newType);
    setStartDate(newStartDate);
    setEndDate(newEndDate);
    setReOpenFlag(newReOpenFlag);
    setEventButtonFlag(newEventButtonFlag);
    setPoint(newPoint);
    setMaxPoint(newMaxPoint);
    setFestRankingRewardNoticeFlag(newFestRankingRewardNoticeFlag ? 1 : 0);
    alreadyGetRewardList = newAlreadyGetRewardList;
    extInfoList = newExtInfoList;
}

std::vector<AlreadyGetIndex> EventData::getAlreadyGetIndexList(int32_t rewardBoxId) const {
    std::vector<AlreadyGetIndex> box;
    for (const AlreadyGetIndex& got : alreadyGetRewardList) {
        if (got.getRewardBoxId() == rewardBoxId) box.push_back(got);
    }
    return box;
}

// The pointer refers into extInfoList, which the next set reassigns, so use it at once and don't
// keep it.
const ExtInfo* EventData::getExtInfo(int32_t eventStageId) const {
    for (const ExtInfo& info : extInfoList) {
        if (info.getEventStageId() == eventStageId) return &info;
    }
    return nullptr;
}

bool EventData::hasAlreadyItem(int32_t rewardBoxId, int32_t index) const {
    for (const AlreadyGetIndex& got : alreadyGetRewardList) {
        if (got.getRewardBoxId() == rewardBoxId && got.getIndex() == index) return true;
    }
    return false;
}

void EventData::addAlreadyItem(int32_t rewardBoxId, int32_t index) {
    // EventInfo compares the length of this list with the number of reward rows, so a repeated
    // pair would make a box look fuller than it is: adding box 2, index 1 twice still counts once.
    if (!hasAlreadyItem(rewardBoxId, index)) alreadyGetRewardList.emplace_back(rewardBoxId, index);
}

void EventData::clear() {
    eventId.clear();
    eventSubId = type = reOpenFlag = eventButtonFlag = point = maxPoint = festRankingRewardNoticeFlag = 0;
    startDate = endDate = 0;
    alreadyGetRewardList.clear();
}
