// The event store's core: the event masters, the table of running events with the lookups by kind, the rewards
// already received, the event points and the reward and area-opening masters.
#include "Data/Info/EventInfo.h"

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/PlayerTypes.h"

namespace {

// The result is in milliseconds and activeOfType compares it directly with the start and end
// dates, so those must use the same unit.
int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

}  // namespace

EventInfo* EventInfo::getInstance() {
    return GameManager::getInstance()->getEventInfo();
}

EventInfo::EventInfo() {
    // Only a capacity hint; more than ten entries still fit.
    festPlayerMap.reserve(10);
}

EventInfo::~EventInfo() {
    clearAllMaster();
    clearEventDataList();
}

// Empties the master tables only; the running events stay until clearEventDataList. The reward
// rows belong to their table, so row pointers handed out by the lookups below must not be used
// after this.
void EventInfo::clearAllMaster() {
    eventMastMap.clear();
    eventRewardMastMap.clear();
    eventAreaOpenMastMap.clear();
    eventAreaMissionMastMap.clear();
    eventAllAreaMissionGroupOpenMastMap.clear();
    eventAllAreaMissionMastMap.clear();
    festDetailMastMap.clear();
    festBoostMipoMastMap.clear();
    festRankingRewardMastMap.clear();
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
    EventFesDetailMast::make(json, festDetailMastMap.filer());
}

void EventInfo::AddEventFesBoostMipoMastFromJson(const rapidjson::Value& json) {
    EventFesBoostMipoMast::make(json, festBoostMipoMastMap.filer());
}

void EventInfo::AddEventFesRankingRewardMastFromJson(const rapidjson::Value& json) {
    EventFesRankingRewardMast::make(json, festRankingRewardMastMap.filer());
}

// ---- The event table ----

void EventInfo::clearEventDataList() {
    // Destroys every EventData, so pointers returned by the getEventData forms or the active
    // lookups dangle from here on.
    eventDataMap.clear();
}

// Updates a known sub-event in place or appends a new one, so listing sub-events 1, 2 and then 2
// again leaves two entries, the second overwritten. A sub-event missing from a later listing is
// not removed; only clearEventDataList does that.
void EventInfo::addEventData(const std::string& eventId, int32_t eventSubId, int32_t type, int64_t startDate,
                             int64_t endDate, int32_t reOpenFlag, int32_t eventButtonFlag, int32_t point,
                             int32_t maxPoint, bool festRankingRewardNoticeFlag,
                             const std::vector<AlreadyGetIndex>& alreadyGetRewardList,
                             const std::vector<ExtInfo>& extInfoList) {
    // Creates an empty list when the event id is new, which the const lookups below never do.
    auto& list = eventDataMap[eventId];
    EventData* target = nullptr;
    for (const auto& sub : list) {
        if (sub->getEventSubId() == eventSubId) {
            target = sub.get();
            break;
        }
    }
    // The list may reallocate here, but it holds owning pointers, so the EventData objects
    // themselves don't move and pointers to them stay valid.
    if (target == nullptr) target = list.emplace_back(std::make_unique<EventData>()).get();
    target->set(eventId, eventSubId, type, startDate, endDate, reOpenFlag, eventButtonFlag, point, maxPoint,
                festRankingRewardNoticeFlag, alreadyGetRewardList, extInfoList);
}

const std::vector<std::unique_ptr<EventData>>* EventInfo::getEventData(const std::string& eventId) const {
    auto it = eventDataMap.find(eventId);
    return it == eventDataMap.end() ? nullptr : &it->second;
}

// Null covers both an unknown event and an unknown sub-event. The object stays owned by the table.
EventData* EventInfo::getEventData(const std::string& eventId, int32_t eventSubId) const {
    const auto* list = getEventData(eventId);
    if (list == nullptr) return nullptr;
    for (const auto& sub : *list) {
        if (sub->getEventSubId() == eventSubId) return sub.get();
    }
    return nullptr;
}

// Sub-events are searched in the order they were first added, so when two share a type the later
// one is never returned.
EventData* EventInfo::firstOfType(const std::string& eventId, int32_t type) const {
    const auto* list = getEventData(eventId);
    if (list == nullptr) return nullptr;
    for (const auto& sub : *list) {
        if (sub->getType() == type) return sub.get();
    }
    return nullptr;
}

// The argument's type picks the overload: EventData::DOJO searches for type 16, while a plain int
// 16 searches for the sub-event whose id is 16.
EventData* EventInfo::getEventData(const std::string& eventId, EventData::EEventType type) const {
    return firstOfType(eventId, type);
}

EventData* EventInfo::activeOfType(int32_t type) const {
    // Read once, so that all sub-events are judged against the same instant.
    const int64_t at = now();
    for (const auto& [id, list] : eventDataMap) {
        for (const auto& sub : list) {
            // Both bounds are exclusive: with start 1000 and end 2000 the sub-event is active from
            // 1001 to 1999. The search stops at the first match across all events.
            if (sub->getType() == type && sub->getStartDate() < at && at < sub->getEndDate()) return sub.get();
        }
    }
    return nullptr;
}

EventData* EventInfo::getActiveFestEventData() const {
    return activeOfType(EventData::RANKING_FEST);
}

EventData* EventInfo::getActiveDojoEventData() const {
    return activeOfType(EventData::DOJO);
}

// Asks only whether such a sub-event is listed; the dates are not checked, so one that has ended
// or not yet begun counts too. The two checks below work the same way.
bool EventInfo::isPointEvent(const std::string& eventId) const {
    return firstOfType(eventId, EventData::POINT) != nullptr;
}

bool EventInfo::isRankingFest(const std::string& eventId) const {
    return firstOfType(eventId, EventData::RANKING_FEST) != nullptr;
}

bool EventInfo::isDojo(const std::string& eventId) const {
    return firstOfType(eventId, EventData::DOJO) != nullptr;
}

// ---- Received rewards ----

bool EventInfo::isAlreadyItem(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId,
                              int32_t index) const {
    const auto* list = getEventData(eventId);
    if (list == nullptr) return false;
    for (const auto& sub : *list) {
        if (sub->getEventSubId() == eventSubId && sub->hasAlreadyItem(rewardBoxId, index)) return true;
    }
    return false;
}

// Records a reward locally, without waiting for a new listing. An unknown event or sub-event is
// ignored rather than created, and a repeated pair adds nothing.
void EventInfo::addAlreadyItem(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index) {
    auto it = eventDataMap.find(eventId);
    if (it == eventDataMap.end()) return;
    for (const auto& sub : it->second) {
        if (sub->getEventSubId() == eventSubId) sub->addAlreadyItem(rewardBoxId, index);
    }
}

// Compares totals over all sub-events and boxes, not individual rewards: with 12 reward rows, 7
// received in one sub-event and 5 in another make the event complete. An event without a reward
// table or without running data is never complete.
bool EventInfo::isEventComplete(const std::string& eventId) const {
    const auto* rewards = eventRewardMastMap.find(eventId);
    const auto* list = getEventData(eventId);
    if (rewards == nullptr || list == nullptr) return false;
    size_t received = 0;
    for (const auto& sub : *list) received += sub->getAlreadyGetIndexList().size();
    return received >= rewards->size();
}

// Tells whether a reward is waiting: true at the first reward row whose points are reached and
// whose index is not yet received. Only the four mission types below are examined.
bool EventInfo::isExistGetItem(const std::string& eventId) const {
    if (eventId.empty()) return false;
    const auto* rewards = eventRewardMastMap.find(eventId);
    const auto* list = getEventData(eventId);
    if (rewards == nullptr || list == nullptr) return false;
    for (const auto& sub : *list) {
        const int32_t type = sub->getType();
        if (type != EventData::MISSION && type != EventData::MISSION_MAX_POINT &&
            type != EventData::FEST_POINT_MISSION && type != EventData::FEST_POINT_MISSION_2) {
            continue;
        }
        // MISSION_MAX_POINT is measured by the maximum point value, the other three types by the
        // current points.
        const int32_t points = type == EventData::MISSION_MAX_POINT ? sub->getMaxPoint() : sub->getPoint();
        for (const auto& row : *rewards) {
            // Reaching the threshold exactly is enough: a row needing 100 points qualifies at 100
            // and is skipped at 99.
            if (row->eventSubId != sub->getEventSubId() || row->needPoint > points) continue;
            // Only the index tells a received reward here, whatever its box.
            bool received = false;
            for (const AlreadyGetIndex& got : sub->getAlreadyGetIndexList()) {
                if (got.getIndex() == row->index) received = true;
            }
            if (!received) return true;
        }
    }
    return false;
}

bool EventInfo::isRewardBoxComplete(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId) const {
    const std::vector<EventRewardMast*> rows = getEventRewardMastFromRewardBoxId(eventId, eventSubId, rewardBoxId);
    // Only the first point sub-event counts, whatever sub-event was asked about.
    const EventData* point = firstOfType(eventId, EventData::POINT);
    if (point == nullptr) return false;
    // A box without reward rows counts as complete, since zero received is not less than zero
    // rows.
    return point->getAlreadyGetIndexList(rewardBoxId).size() >= rows.size();
}

// ---- Event points ----

bool EventInfo::isEventPointCommodityId(const std::string& eventId, int commodityId) const {
    return commodityId == COMMODITY_EVENT_POINT;
}

// Decides whether a gift of event points can be taken, without changing the points. The refusal
// must come first, because the limit check reads the point sub-event, which may be null.
int EventInfo::checkGetEventPointResultCode(const std::string& eventId, int commodityId, int amount) const {
    const EventData* point = firstOfType(eventId, EventData::POINT);
    if (point == nullptr || commodityId != COMMODITY_EVENT_POINT) {
        return static_cast<int>(EGiftResultCode::REFUSED_2);
    }
    // The sum is widened to 64 bits because two large ints could overflow: 2,000,000,000 plus
    // 500,000,000 doesn't fit in 32 bits. A total of exactly EVENT_POINT_MAX is still receivable.
    if (static_cast<int64_t>(point->getPoint()) + amount > EVENT_POINT_MAX) {
        return static_cast<int>(EGiftResultCode::OVER_LIMIT);
    }
    return static_cast<int>(EGiftResultCode::RECEIVABLE);
}

// ---- Reward and area masters ----

const std::vector<std::unique_ptr<EventRewardMast>>* EventInfo::getEventRewardMastList(
    const std::string& eventId) const {
    // Null when the event has no reward rows, so callers must check it before use, as
    // isEventComplete does. The list remains owned by the table.
    return eventRewardMastMap.find(eventId);
}

std::vector<EventRewardMast*> EventInfo::getEventRewardMastList(const std::string& eventId, int32_t eventSubId) const {
    return eventRewardMastMap.select(eventId, [&](const EventRewardMast& row) { return row.eventSubId == eventSubId; });
}

// The three numbers are matched together within the event; if several rows fit, the first is
// taken.
EventRewardMast* EventInfo::getEventRewardMast(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId,
                                               int32_t index) const {
    return eventRewardMastMap.findFirst(eventId, [&](const EventRewardMast& row) {
        return row.eventSubId == eventSubId && row.rewardBoxId == rewardBoxId && row.index == index;
    });
}

// The length of this result is the number of rewards isRewardBoxComplete expects to have been
// received.
std::vector<EventRewardMast*> EventInfo::getEventRewardMastFromRewardBoxId(const std::string& eventId,
                                                                           int32_t eventSubId,
                                                                           int32_t rewardBoxId) const {
    return eventRewardMastMap.select(eventId, [&](const EventRewardMast& row) {
        return row.eventSubId == eventSubId && row.rewardBoxId == rewardBoxId;
    });
}

// Returns the first row for the sub-event, even if the table holds more.
EventAreaOpenMast* EventInfo::getEventAreaOpenMast(const std::string& eventId, int32_t eventSubId) const {
    return eventAreaOpenMastMap.findFirst(eventId,
                                          [&](const EventAreaOpenMast& row) { return row.eventSubId == eventSubId; });
}
