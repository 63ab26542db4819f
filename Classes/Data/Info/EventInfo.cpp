#include "Data/Info/EventInfo.h"

#include "App/GameManager.h"

namespace {

constexpr int64_t ONE_DAY_MS = 86'400'000;
// A fest this close to its end counts as ended.
constexpr int64_t FEST_END_MARGIN_MS = 1000;

// a - b, held at the int64 limits.
int64_t saturatingSub(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) return b < 0 ? INT64_MAX : INT64_MIN;
    return result;
}

}  // namespace

EventInfo* EventInfo::getInstance() {
    return GameManager::getInstance()->getEventInfo();
}

void EventInfo::clearAllMaster() {
    eventMastMap.clear();
    eventAreaOpenMastMap.clear();
    eventAreaMissionMastMap.clear();
    eventRewardMastMap.clear();
    eventAllAreaMissionGroupOpenMastMap.clear();
    eventAllAreaMissionMastMap.clear();
    eventFesDetailMastMap.clear();
    eventFesBoostMipoMastMap.clear();
    eventFesRankingRewardMastMap.clear();
}

void EventInfo::AddEventMastFromJson(const rapidjson::Value& json) {
    EventMast::makeCustom(json, eventMastMap.filer());
}

void EventInfo::AddEventAreaOpenMastFromJson(const rapidjson::Value& json) {
    EventAreaOpenMast::make(json, eventAreaOpenMastMap.filer());
}

void EventInfo::AddEventAreaMissionMastFromJson(const rapidjson::Value& json) {
    EventAreaMissionMast::make(json, eventAreaMissionMastMap.filer());
}

void EventInfo::AddEventRewardMastFromJson(const rapidjson::Value& json) {
    EventRewardMast::make(json, eventRewardMastMap.filer());
}

void EventInfo::AddEventAllAreaMissionGroupOpenMastFromJson(const rapidjson::Value& json) {
    EventAllAreaMissionGroupOpenMast::make(json, eventAllAreaMissionGroupOpenMastMap.filer());
}

void EventInfo::AddEventAllAreaMissionMastFromJson(const rapidjson::Value& json) {
    EventAllAreaMissionMast::make(json, eventAllAreaMissionMastMap.filer());
}

void EventInfo::AddEventFesDetailMastFromJson(const rapidjson::Value& json) {
    EventFesDetailMast::make(json, eventFesDetailMastMap.filer());
}

void EventInfo::AddEventFesBoostMipoMastFromJson(const rapidjson::Value& json) {
    EventFesBoostMipoMast::make(json, eventFesBoostMipoMastMap.filer());
}

void EventInfo::AddEventFesRankingRewardMastFromJson(const rapidjson::Value& json) {
    EventFesRankingRewardMast::make(json, eventFesRankingRewardMastMap.filer());
}

EventAreaOpenMast* EventInfo::getEventAreaOpenMast(const std::string& eventId, int eventSubId) const {
    return eventAreaOpenMastMap.findFirst(eventId, [&](const auto& row) { return row.eventSubId == eventSubId; });
}

bool EventInfo::isEventAllAreaMissionGroup(const std::string& eventId, int group,
                                           const SubEventPeriod& periodOf) const {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    for (const auto& row : eventAllAreaMissionGroupOpenMastMap.get(eventId)) {
        if (row->eventAllAreaMissionGroup != group) continue;
        const std::optional<Period> period = periodOf(row->eventSubId);
        if (period && period->startDate <= now && saturatingSub(now, ONE_DAY_MS) <= period->endDate) return true;
    }
    return false;
}

EventFesDetailMast* EventInfo::getFestDetailMast(const std::string& eventId, int n) const {
    const auto& terms = eventFesDetailMastMap.get(eventId);
    const size_t index = n <= 0 ? 0 : static_cast<size_t>(n) - 1;
    return index < terms.size() ? terms[index].get() : nullptr;
}

int EventInfo::findCurrentFestTerm(const std::string& eventId, int64_t festEndDate) const {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    if (saturatingSub(festEndDate, now) < FEST_END_MARGIN_MS) return -1;
    const auto& terms = eventFesDetailMastMap.get(eventId);
    for (size_t i = 0; i < terms.size(); ++i) {
        const int64_t end = i + 1 < terms.size() ? terms[i + 1]->startDate : festEndDate;
        if (terms[i]->startDate <= now && now <= end) return static_cast<int>(i);
    }
    return -1;
}

EventFesDetailMast* EventInfo::getCurrentFestDetailMast(const std::string& eventId, int64_t festEndDate) const {
    const int term = findCurrentFestTerm(eventId, festEndDate);
    return term < 0 ? nullptr : eventFesDetailMastMap.get(eventId)[term].get();
}

int EventInfo::getFestTermId(const std::string& eventId, int64_t festEndDate) const {
    const EventFesDetailMast* term = getCurrentFestDetailMast(eventId, festEndDate);
    return term == nullptr ? NO_FEST_TERM : term->fesTermId;
}

int64_t EventInfo::getCurrentTermEndDate(const std::string& eventId, int64_t festEndDate) const {
    const int term = findCurrentFestTerm(eventId, festEndDate);
    if (term < 0) return 0;
    const auto& terms = eventFesDetailMastMap.get(eventId);
    return static_cast<size_t>(term) + 1 < terms.size() ? terms[term + 1]->startDate : festEndDate;
}

void EventInfo::setFestDetailStartDate(const std::string& eventId, int n, int64_t startDate) {
    const auto& terms = eventFesDetailMastMap.get(eventId);
    if (n >= 1 && static_cast<size_t>(n) <= terms.size()) terms[n - 1]->startDate = startDate;
}

std::vector<EventFesRankingRewardMast*> EventInfo::getFestRankingRewardMastList(const std::string& eventId,
                                                                                int rewardType, int fesTermId,
                                                                                int rankDispOrder) const {
    return eventFesRankingRewardMastMap.select(eventId, [&](const auto& row) {
        return row.rewardType == rewardType && row.fesTermId == fesTermId && row.rankDispOrder == rankDispOrder;
    });
}

int EventInfo::getFestMipoBoost(const std::string& eventId, int boostId) const {
    const EventFesBoostMipoMast* boost =
        eventFesBoostMipoMastMap.findFirst(eventId, [&](const auto& row) { return row.boostId == boostId; });
    return boost == nullptr ? 0 : boost->mipoId;
}
