// Area and all-area event missions: the player's progress, the one visible step of each chain of missions, the
// reward badges, the completion of an event map and the missions that count completed missions.
#include "App/GameManager.h"
#include "Data/Info/EventInfo.h"

namespace {

constexpr int64_t ONE_DAY_MS = 86'400'000;

int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

}  // namespace

bool EventInfo::isEventAllAreaMissionGroup(const std::string& eventId, int32_t eventAllAreaMissionGroup) const {
    const auto* rows = eventAllAreaMissionGroupOpenMastMap.find(eventId);
    if (rows == nullptr) return false;
    const int64_t at = now();
    for (const auto& row : *rows) {
        if (row->eventAllAreaMissionGroup != eventAllAreaMissionGroup) continue;
        const EventData* sub = getEventData(eventId, row->eventSubId);
        if (sub == nullptr || sub->getStartDate() > at) continue;
        // The rewards can still be received for a day after the end.
        int64_t lastDay = 0;
        if (__builtin_add_overflow(sub->getEndDate(), ONE_DAY_MS, &lastDay)) lastDay = INT64_MAX;
        if (at <= lastDay) return true;
    }
    return false;
}
