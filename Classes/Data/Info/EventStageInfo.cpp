// The event stage store: the event stage tables read under the normal stage names, the stage copies of the open
// event, whether an event stage is open, and the player's records on event stages.
#include "Data/Info/EventStageInfo.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Util/CommonUtil.h"

namespace {

// The event tables name the stage and the mission differently from the normal ones.
template <class R, class Table>
void readEventTable(const rapidjson::Value& json, const char* table, Table& into) {
    // Each pair gives the normal name first and the event table's name second, so a row with
    // eventStageId 501 is filed as a normal record of stage 501.
    mast::readTable<R>(json, table, into.filer(),
                       {{"stageId", "eventStageId"}, {"stageMissionId", "eventStageMissionId"}});
}

// Makes a normal stage record from an event stage, with eventStageId in the place of stageId, so
// it can be read like any other stage. The opening delays are not passed on, so whether a stage is
// open has to be settled from the EventStageMast before copying.
std::unique_ptr<StageMast> stageOf(const EventStageMast& e) {
    auto stage = std::make_unique<StageMast>();
    // The arguments are matched by position alone, so their order must follow StageMast::set.
    stage->set(e.eventStageId, e.stageNumber, e.mapId, e.boardId, e.mipoGroupId, e.mipoTypeCount, e.moveCount,
               e.turnMode, e.difficulty, e.starScore1, e.starScore2, e.starScore3, e.starScore4, e.itemScoreup,
               e.itemRainbow, e.itemDrumset, e.itemMovesup, e.itemHandbell, e.itemSnowtamb, e.itemXylophone);
    return stage;
}

}  // namespace

EventStageInfo* EventStageInfo::getInstance() {
    return GameManager::getInstance()->getEventStageInfo();
}

void EventStageInfo::clearAllMaster() {
    eventStageMastMap.clear();
    clearStageTables();
    activeStageMastMap.clear();
    // The flag tells whether stages were left out of activeStageMastMap, so it is reset together
    // with that map. The player's records are not masters and stay.
    closedStage = false;
}

void EventStageInfo::AddEventStageMastFromJson(const rapidjson::Value& json) {
    EventStageMast::make(json, eventStageMastMap.filer());
}

void EventStageInfo::addEventStageInfoFromJson(const rapidjson::Value& json) {
    // Fills the masters only; activeStageMastMap stays as it was until applyValidEventId is
    // called.
    AddEventStageMastFromJson(json);
    readEventTable<StageAdjustMast>(json, "MastEventStageAdjust", stageAdjustMastMap);
    readEventTable<StageMissionMast>(json, "MastEventStageMission", stageMissionMastMap);
    readEventTable<StageRewardMast>(json, "MastEventStageReward", stageRewardMastMap);
    readEventTable<StageSetMast>(json, "MastEventStageSet", stageSetMastMap);
    readEventTable<StageSetWallMast>(json, "MastEventStageSetWall", stageSetWallMastMap);
    readEventTable<StageAddGimmickMast>(json, "MastEventStageAddGimmick", stageAddGimmickMastMap);
    readEventTable<StageRuleChangeMast>(json, "MastEventStageRuleChange", stageRuleChangeMastMap);
}

// Rebuilds the open stages of one event from the masters, so the masters have to be loaded first.
// The caller supplies the start of each sub-event through startOf, and an empty optional skips
// that sub-event.
void EventStageInfo::applyValidEventId(const std::string& eventId, const SubEventStart& startOf) {
    activeStageMastMap.clear();
    closedStage = false;
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    for (const auto& area : EventInfo::getInstance()->eventAreaOpenMastMap.get(eventId)) {
        const std::optional<int64_t> start = startOf(area->eventSubId);
        // A sub-event that has not started, or starts at this very moment, is passed over without
        // setting closedStage.
        if (!start || *start >= now) continue;
        for (const auto& [id, stage] : eventStageMastMap) {
            if (stage->mapId != area->mapId) continue;
            if (CommonUtil::isOpenDelay(*start, stage->openDelayDay, stage->openDelayHour)) {
                activeStageMastMap.file(stageOf(*stage));
            } else {
                // Remembers that the event has a stage still waiting for its delay. With one stage
                // open and one waiting, the first is filed and the flag becomes true, which
                // isLastStageAtSameMap relies on.
                closedStage = true;
            }
        }
    }
}

void EventStageInfo::applyValidEventId(const std::string& eventId) {
    const EventInfo* events = EventInfo::getInstance();
    applyValidEventId(eventId, [&](int eventSubId) -> std::optional<int64_t> {
        const EventData* sub = events->getEventData(eventId, eventSubId);
        // A missing sub-event must give an empty optional and not 0, because 0 would pass as a
        // start long ago.
        if (sub == nullptr) return std::nullopt;
        return sub->getStartDate();
    });
}

bool EventStageInfo::isOpenStage(const std::string& eventId, int eventStageId) const {
    const EventData* area = EventInfo::getInstance()->getEventData(eventId, EventData::AREA);
    const EventStageMast* stage = eventStageMastMap.find(eventStageId);
    if (!area || !stage) return false;
    // Answered from the masters and not from activeStageMastMap, so the result does not depend on
    // applyValidEventId having run.
    return CommonUtil::isOpenDelay(area->getStartDate(), stage->openDelayDay, stage->openDelayHour);
}

StageMast* EventStageInfo::getNextStageMast(int stageId) const {
    // The next stage is the next id, and it has to be open. With 501 and 502 active, 501 gives 502
    // and 502 gives null.
    if (StageMast* next = activeStageMastMap.find(stageId + 1)) return next;
    // Stage 0 stands for nothing cleared yet. Event stage ids need not start at 1, so the first
    // active stage is taken: 0 gives 501.
    if (stageId == 0 && !activeStageMastMap.empty()) return activeStageMastMap.begin()->second.get();
    return nullptr;
}

bool EventStageInfo::isLastStageAtSameMap(int stageId) const {
    // While a stage still waits to open, no stage counts as the last.
    if (closedStage) return false;
    const StageMast* next = getNextStageMast(stageId);
    // The last stage has no open successor or one on another map. The id must exist in the
    // masters, as it is read with at.
    return next == nullptr || next->mapId != eventStageMastMap.at(stageId).mapId;
}

PlayerStageData* EventStageInfo::addPlayerStageData(int eventStageId, int score, int star, int continueCount) {
    PlayerStageData* record = getPlayerStageData(eventStageId);
    // An existing record is reused, so there is one per stage and pointers to it stay valid. All
    // values are then overwritten, even by a lower score.
    if (!record) record = playerStageDataList.emplace_back(std::make_unique<PlayerStageData>()).get();
    *record = PlayerStageData{eventStageId, score, star, continueCount};
    return record;
}

PlayerStageData* EventStageInfo::getPlayerStageData(int eventStageId) const {
    for (const auto& record : playerStageDataList)
        if (record->stageId == eventStageId) return record.get();
    return nullptr;
}

PlayerStageData* EventStageInfo::getPlayerClearedStageData(int eventStageId) const {
    for (const auto& record : playerStageDataList)
        if (record->stageId == eventStageId && record->star > 0) return record.get();
    return nullptr;
}

void EventStageInfo::updateStageId() {
    int cleared = 0;
    // Takes the highest cleared id among the active stages, so records from other events do not
    // count. applyValidEventId and the player's records must therefore be in place before this
    // call.
    for (const auto& record : playerStageDataList)
        if (record->star > 0 && activeStageMastMap.find(record->stageId)) cleared = std::max(cleared, record->stageId);
    clearedStageId = cleared;
    const StageMast* next = getNextStageMast(cleared);
    // With 501 to 503 active and 501 and 502 cleared, cleared is 502 and progress 503. Once 503 is
    // cleared there is no next stage and both are 503.
    progressStageId = next ? next->stageId : cleared;
}

bool EventStageInfo::isFlagCompleted(int mapId) const {
    for (const EventStageMast* stage :
         eventStageMastMap.select([mapId](const EventStageMast& row) { return row.mapId == mapId; })) {
        const PlayerStageData* record = getPlayerStageData(stage->eventStageId);
        // A stage without a record fails like one with fewer than 3 stars. Stages of the map that
        // are not open yet are tested too, since the loop runs over the masters.
        if (!record || record->star < 3) return false;
    }
    // Also reached for a map that has no stages.
    return true;
}
