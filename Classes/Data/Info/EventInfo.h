// The event store. Its master side: the events, the area each sub-event opens with its missions, the reward steps,
// the all-area missions and the groups that sub-events open, and the fests' terms, boosted pieces and ranking
// rewards. The running state of an event (its sub-events, dates and points) comes from the server's event list.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Data/Mast/EventAllAreaMissionGroupOpenMast.h"
#include "Data/Mast/EventAllAreaMissionMast.h"
#include "Data/Mast/EventAreaMissionMast.h"
#include "Data/Mast/EventAreaOpenMast.h"
#include "Data/Mast/EventFesBoostMipoMast.h"
#include "Data/Mast/EventFesDetailMast.h"
#include "Data/Mast/EventFesRankingRewardMast.h"
#include "Data/Mast/EventMast.h"
#include "Data/Mast/EventRewardMast.h"
#include "Data/Mast/MastTable.h"

class EventInfo {
public:
    // The period of one sub-event as the event list gives it, in milliseconds.
    struct Period {
        int64_t startDate = 0;
        int64_t endDate = 0;
    };
    // The period of a sub-event of the event asked about; none when the event list has no such sub-event.
    using SubEventPeriod = std::function<std::optional<Period>(int eventSubId)>;

    // The term number while no fest term runs.
    static constexpr int NO_FEST_TERM = 4;

    static EventInfo* getInstance();
    EventInfo() = default;
    EventInfo(const EventInfo&) = delete;
    EventInfo& operator=(const EventInfo&) = delete;

    void clearAllMaster();
    void AddEventMastFromJson(const rapidjson::Value& json);
    void AddEventAreaOpenMastFromJson(const rapidjson::Value& json);
    void AddEventAreaMissionMastFromJson(const rapidjson::Value& json);
    void AddEventRewardMastFromJson(const rapidjson::Value& json);
    void AddEventAllAreaMissionGroupOpenMastFromJson(const rapidjson::Value& json);
    void AddEventAllAreaMissionMastFromJson(const rapidjson::Value& json);
    void AddEventFesDetailMastFromJson(const rapidjson::Value& json);
    void AddEventFesBoostMipoMastFromJson(const rapidjson::Value& json);
    void AddEventFesRankingRewardMastFromJson(const rapidjson::Value& json);

    EventMast* getEventMast(const std::string& eventId) const { return eventMastMap.find(eventId); }
    // The first area-open row of the event for that sub-event, or null.
    EventAreaOpenMast* getEventAreaOpenMast(const std::string& eventId, int eventSubId) const;

    // A group is open while one of the event's rows names it with a sub-event whose start has come and whose end
    // is at most one day past: start <= now <= end + one day, so rewards can still be received.
    // TODO(EventInfo): isEventAllAreaMissionGroup(eventId, group) passes the periods of the event list.
    bool isEventAllAreaMissionGroup(const std::string& eventId, int group, const SubEventPeriod& periodOf) const;

    // Term n of a fest is its n-th row (the first for n <= 0); null with fewer rows.
    EventFesDetailMast* getFestDetailMast(const std::string& eventId, int n) const;
    // The running term of a fest that ends at `festEndDate`: the first row whose span, from its startDate to the
    // next row's (the fest's end for the last), holds now with both bounds; none once the end is under 1000 ms away.
    // TODO(EventInfo): the one-argument forms take the end of the fest's kind-11 sub-event from the event list.
    EventFesDetailMast* getCurrentFestDetailMast(const std::string& eventId, int64_t festEndDate) const;
    // The fesTermId of the running term, NO_FEST_TERM without one.
    int getFestTermId(const std::string& eventId, int64_t festEndDate) const;
    // The end of the running term, 0 without one.
    int64_t getCurrentTermEndDate(const std::string& eventId, int64_t festEndDate) const;
    // The event list may move the start of a fest's n-th term (by row position, whatever its fesTermId); the
    // record keeps it until the next master load. Nothing happens for a term that has no row.
    void setFestDetailStartDate(const std::string& eventId, int n, int64_t startDate);

    // The rewards of one rank set, in table order.
    std::vector<EventFesRankingRewardMast*> getFestRankingRewardMastList(const std::string& eventId, int rewardType,
                                                                         int fesTermId, int rankDispOrder) const;
    // The piece of the first row of a fest's boost slot, 0 without one.
    // TODO(EventInfo): getFestMipoBoost(boostId) asks this of the running fest.
    int getFestMipoBoost(const std::string& eventId, int boostId) const;

    mast::SingleTable<&EventMast::eventId> eventMastMap;
    mast::ListTable<&EventAreaOpenMast::eventId> eventAreaOpenMastMap;
    mast::SingleTable<&EventAreaMissionMast::eventAreaMissionId> eventAreaMissionMastMap;
    mast::ListTable<&EventRewardMast::eventId> eventRewardMastMap;
    mast::ListTable<&EventAllAreaMissionGroupOpenMast::eventId> eventAllAreaMissionGroupOpenMastMap;
    mast::SingleTable<&EventAllAreaMissionMast::eventAllAreaMissionId> eventAllAreaMissionMastMap;
    mast::ListTable<&EventFesDetailMast::eventId> eventFesDetailMastMap;
    mast::ListTable<&EventFesBoostMipoMast::eventId> eventFesBoostMipoMastMap;
    mast::ListTable<&EventFesRankingRewardMast::eventId> eventFesRankingRewardMastMap;

private:
    // The index of the running term's row, or -1.
    int findCurrentFestTerm(const std::string& eventId, int64_t festEndDate) const;
};
