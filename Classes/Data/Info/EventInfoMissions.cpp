// Area and all-area event missions: the player's progress, the one visible step of each chain of missions, the
// reward badges, the completion of an event map and the missions that count completed missions.
#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Util/TimeUnits.h"

namespace {

// Keeps the player's progress on area and all-area missions in two maps by mission id, and works
// out from them and the masters which missions to show, whether a reward is waiting and whether an
// area is finished. Both kinds share one record type and the same template helpers. Writers create
// a missing record through progressOf, while readers use findProgress and take a missing record as
// no progress. The clock matters just for all-area missions, whose groups open and close with
// their sub-events.
int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

}  // namespace

// A group can have several rows, each tied to a sub-event, and one running sub-event is enough. A
// row that fails is skipped and the search goes on.
bool EventInfo::isEventAllAreaMissionGroup(const std::string& eventId, int32_t eventAllAreaMissionGroup) const {
    const auto* rows = eventAllAreaMissionGroupOpenMastMap.find(eventId);
    if (rows == nullptr) return false;
    // Read once, so that all rows are judged at the same moment.
    const int64_t at = now();
    for (const auto& row : *rows) {
        if (row->eventAllAreaMissionGroup != eventAllAreaMissionGroup) continue;
        const EventData* sub = getEventData(eventId, row->eventSubId);
        // The start itself counts as open, since a start equal to now passes this test.
        if (sub == nullptr || sub->getStartDate() > at) continue;
        // The rewards can still be received for a day after the end.
        int64_t lastDay = 0;
        // An end date close to the largest int64 would overflow when the day is added, which is
        // undefined for signed numbers. The builtin reports that instead, and the sum is capped so
        // that such a row stays open.
        if (__builtin_add_overflow(sub->getEndDate(), DAY_MS, &lastDay)) lastDay = INT64_MAX;
        // With an end of 1000, the group is open at 1000 + DAY_MS and closed one millisecond
        // later.
        if (at <= lastDay) return true;
    }
    return false;
}

// ---- Progress ----

namespace {

using ProgressMap = std::map<int32_t, std::unique_ptr<EventAllAreaMissionData>>;

// Looks up without inserting. Reading with operator[] would leave a null entry behind, and the
// loops over the progress maps use their records without a null test.
EventAllAreaMissionData* findProgress(const ProgressMap& progress, int32_t id) {
    auto it = progress.find(id);
    return it == progress.end() ? nullptr : it->second.get();
}

EventAllAreaMissionData& progressOf(ProgressMap& progress, int32_t id) {
    // operator[] inserts a null pointer for a new id; the next line fills it at once, so no null
    // stays in the map.
    auto& record = progress[id];
    if (!record) record = std::make_unique<EventAllAreaMissionData>();
    return *record;
}

}  // namespace

void EventInfo::addEventAreaMissionData(int32_t eventAreaMissionId, int32_t currentCount, int32_t isReceivedReward,
                                        int32_t isJustAchieved) {
    // The given values overwrite the record; the count is a total, not an amount to add.
    progressOf(eventAreaMissionDataMap, eventAreaMissionId)
        .set(eventAreaMissionId, currentCount, isReceivedReward, isJustAchieved);
    if (isJustAchieved == 1) {
        // The text comes from the master of this id, so the masters have to be loaded before
        // progress that was just achieved is added.
        NoticeInfo::getInstance()->addAnnouncData(AnnounceData::MISSION,
                                                  eventAreaMissionMastMap.at(eventAreaMissionId).missionText);
    }
}

void EventInfo::addEventAllAreaMissionData(int32_t eventAllAreaMissionId, int32_t currentCount,
                                           int32_t isReceivedReward, int32_t isJustAchieved) {
    // Area and all-area missions have separate maps, so the same id may stand in both without a
    // clash.
    progressOf(eventAllAreaMissionDataMap, eventAllAreaMissionId)
        .set(eventAllAreaMissionId, currentCount, isReceivedReward, isJustAchieved);
    if (isJustAchieved == 1) {
        NoticeInfo::getInstance()->addAnnouncData(AnnounceData::MISSION,
                                                  eventAllAreaMissionMastMap.at(eventAllAreaMissionId).missionText);
    }
}

// Null means that no progress has been added for the mission. The map keeps ownership of the
// record.
EventAllAreaMissionData* EventInfo::getEventAreaMissionData(int32_t eventAreaMissionId) const {
    return findProgress(eventAreaMissionDataMap, eventAreaMissionId);
}

EventAllAreaMissionData* EventInfo::getEventAllAreaMissionData(int32_t eventAllAreaMissionId) const {
    return findProgress(eventAllAreaMissionDataMap, eventAllAreaMissionId);
}

// ---- The visible step of each chain ----

namespace {

// The two overloads let visibleSteps ask for the id without knowing which kind of master it
// handles.
int32_t idOf(const EventAreaMissionMast& mission) {
    return mission.eventAreaMissionId;
}

int32_t idOf(const EventAllAreaMissionMast& mission) {
    return mission.eventAllAreaMissionId;
}

// Steps of one chain agree in type, target and addInfo, and differ in what they ask for.
bool sameChain(const EventAreaMissionMast& a, const EventAreaMissionMast& b) {
    return a.missionType == b.missionType && a.targetId == b.targetId && a.addInfo == b.addInfo;
}

// The group is part of the chain here, so a step of one group cannot hide a step of another with
// the same target.
bool sameChain(const EventAllAreaMissionMast& a, const EventAllAreaMissionMast& b) {
    return a.missionType == b.missionType && a.targetId == b.targetId && a.addInfo == b.addInfo &&
           a.eventAllAreaMissionGroup == b.eventAllAreaMissionGroup;
}

// Of two steps of one chain the easier is shown: the lower targetScore for score chains, else the lower count.
template <class Mast>
bool isEasier(const Mast& candidate, const Mast& listed) {
    if (candidate.missionType == EventInfo::MISSION_TYPE_TARGET_SCORE)
        return candidate.targetScore < listed.targetScore;
    // The comparison is strict, so of two equal steps the one already listed stays.
    return candidate.count < listed.count;
}

// One step per chain from the candidates, in ascending id. An achieved step stays listed beside the next one.
template <class Mast, class Table, class Candidate>
std::vector<Mast*> visibleSteps(const Table& masters, const ProgressMap& progress, Candidate isCandidate) {
    std::vector<Mast*> steps;
    for (const auto& entry : masters) {
        // A named copy: lambdas may not capture structured bindings on every compiler this builds with.
        const auto& mission = entry.second;
        if (!isCandidate(*mission)) continue;
        // Looks for a listed step of the same chain that is still unfinished; an achieved step
        // does not match, so the next one is added beside it. Take ids 1, 2, 3 with counts 5, 10,
        // 20 and progress 5 on id 1. Step 1 is listed, step 2 finds no unfinished step and is
        // added, and step 3 meets step 2, is not easier and is dropped. The result is 1, 2.
        auto match = std::find_if(steps.begin(), steps.end(), [&](const Mast* listed) {
            if (!sameChain(*listed, *mission)) return false;
            const EventAllAreaMissionData* record = findProgress(progress, idOf(*listed));
            // Whether a step is finished is judged by count in score chains too; targetScore just
            // decides which step is easier.
            return record == nullptr || record->getCurrentCount() < listed->count;
        });
        if (match == steps.end()) {
            steps.push_back(mission.get());
        } else if (isEasier(*mission, **match)) {
            // The harder step is removed and the easier one appended, not put in its place, which
            // keeps the ids ascending. If 1 and 2 are listed and 3 replaces 1, the list becomes 2,
            // 3.
            steps.erase(match);
            steps.push_back(mission.get());
        }
    }
    return steps;
}

}  // namespace

std::vector<EventAreaMissionMast*> EventInfo::getEventAreaMissionMast(const std::string& eventId,
                                                                      int32_t eventSubId) const {
    // Missions carry a map id and not a sub-event, so the sub-event's open row is needed to get
    // from one to the other. Without a row the list is empty.
    const EventAreaOpenMast* open = getEventAreaOpenMast(eventId, eventSubId);
    if (open == nullptr) return {};
    const int32_t mapId = open->mapId;
    return visibleSteps<EventAreaMissionMast>(eventAreaMissionMastMap, eventAreaMissionDataMap,
                                              [mapId](const EventAreaMissionMast& m) { return m.areaMapId == mapId; });
}

std::vector<EventAllAreaMissionMast*> EventInfo::getEventAllAreaMissionMast(const std::string& eventId) const {
    // Membership depends on the clock through the group test, so two calls can give different
    // lists with no new data between them.
    return visibleSteps<EventAllAreaMissionMast>(
        eventAllAreaMissionMastMap, eventAllAreaMissionDataMap, [&](const EventAllAreaMissionMast& m) {
            return isEventAllAreaMissionGroup(eventId, m.eventAllAreaMissionGroup);
        });
}

// ---- Missions that count completed missions ----

namespace {

// A mission without progress yet starts at n, and no announcement is made for it.
void countUp(ProgressMap& progress, int32_t id, int32_t n) {
    // An existing record just has its count raised; its received flag stays.
    if (EventAllAreaMissionData* record = findProgress(progress, id)) {
        record->setCurrentCount(record->getCurrentCount() + n);
    } else {
        progressOf(progress, id).set(id, n, 0, 0);
    }
}

}  // namespace

void EventInfo::addAreaMissionCompleteCount(const std::string& eventId, int32_t eventSubId, int32_t n) {
    const EventAreaOpenMast* open = getEventAreaOpenMast(eventId, eventSubId);
    // Without an open row the search runs for map 0.
    const int32_t mapId = open == nullptr ? 0 : open->mapId;
    for (const auto& [id, mission] : eventAreaMissionMastMap) {
        if (mission->missionType != MISSION_TYPE_COMPLETE_COUNT || mission->areaMapId != mapId) continue;
        countUp(eventAreaMissionDataMap, id, n);
        // Only the first counting mission of the map is raised, even if there are more.
        return;
    }
}

void EventInfo::addAllAreaMissionCompleteCount(const std::string& eventId, int32_t n) {
    for (const auto& [id, mission] : eventAllAreaMissionMastMap) {
        // The type is tested first, so the group lookup, which reads the clock and walks the rows,
        // runs just for counting missions.
        if (mission->missionType != MISSION_TYPE_COMPLETE_COUNT ||
            !isEventAllAreaMissionGroup(eventId, mission->eventAllAreaMissionGroup)) {
            continue;
        }
        countUp(eventAllAreaMissionDataMap, id, n);
        return;
    }
}

// ---- Badges and completion ----

bool EventInfo::isExistAreaMissionReward(const std::string& eventId) const {
    const EventData* area = firstOfType(eventId, EventData::AREA);
    if (area == nullptr) return false;
    const EventAreaOpenMast* open = getEventAreaOpenMast(eventId, area->getEventSubId());
    if (open == nullptr) return false;
    // Walks the progress records and not the visible steps, so each achieved step of the map with
    // an unclaimed reward counts. A mission without a record is not considered.
    for (const auto& [id, record] : eventAreaMissionDataMap) {
        // Expects a master for each id in the progress map.
        const EventAreaMissionMast& mission = eventAreaMissionMastMap.at(id);
        if (mission.areaMapId == open->mapId && record->getCurrentCount() >= mission.count &&
            record->getIsReceivedReward() == 0) {
            return true;
        }
    }
    return false;
}

bool EventInfo::isAreaMissionComplete(const std::string& eventId) const {
    const EventData* area = firstOfType(eventId, EventData::AREA);
    if (area == nullptr) return false;
    // An area without missions is not complete.
    const std::vector<EventAreaMissionMast*> missions = getEventAreaMissionMast(eventId, area->getEventSubId());
    // std::all_of is true for an empty range, so without this line an area with no missions would
    // pass.
    if (missions.empty()) return false;
    // Looking at the visible steps is enough when ids rise with counts: once a step is achieved
    // the next one is listed too, so a chain passes only after the reward of its last step is
    // received.
    return std::all_of(missions.begin(), missions.end(), [this](const EventAreaMissionMast* mission) {
        const EventAllAreaMissionData* record = getEventAreaMissionData(mission->eventAreaMissionId);
        return record != nullptr && record->getIsReceivedReward() != 0;
    });
}

bool EventInfo::isExistAllAreaMissionReward(const std::string& eventId) const {
    // One sub-event of these three types is enough to go on.
    if (firstOfType(eventId, EventData::ALL_AREA_MISSION) == nullptr &&
        firstOfType(eventId, EventData::ALL_AREA_MISSION_2) == nullptr &&
        firstOfType(eventId, EventData::ALL_AREA_MISSION_3) == nullptr) {
        return false;
    }
    for (const auto& [id, record] : eventAllAreaMissionDataMap) {
        const EventAllAreaMissionMast& mission = eventAllAreaMissionMastMap.at(id);
        // The group test comes last because it costs the most. It also drops rewards whose
        // sub-event ended more than a day ago.
        if (record->getIsReceivedReward() == 0 && record->getCurrentCount() >= mission.count &&
            isEventAllAreaMissionGroup(eventId, mission.eventAllAreaMissionGroup)) {
            return true;
        }
    }
    return false;
}

// ---- Copies in the shape of normal area missions ----

std::vector<AreaMissionMast*> EventInfo::getEventAreaMission(int32_t areaMapId) {
    // The returned pointers refer to copies held in areaMissionMastMap. This clear drops the
    // copies of the previous call, so a caller must not keep an earlier result across a new call.
    areaMissionMastMap.clear();
    for (const auto& [id, mission] : eventAreaMissionMastMap) {
        if (mission->areaMapId != areaMapId) continue;
        auto copy = std::make_unique<AreaMissionMast>();
        // The event mission's id takes the place of the normal mission's id, and addInfo is not
        // passed on.
        copy->set(mission->eventAreaMissionId, mission->missionText, mission->missionType, mission->areaMapId,
                  mission->targetId, mission->targetScore, mission->count, mission->rewardCommodityId,
                  mission->rewardAmount);
        areaMissionMastMap.file(std::move(copy));
    }
    return areaMissionMastMap.select([](const AreaMissionMast&) { return true; });
}
