// The stage store of event maps. Its master side: the event stages and their missions, rewards, set-up rows, walls,
// refill gimmicks, rule changes and adjustments, which use the normal stage record classes, and the stage copies
// of the open event, made from the event stages whose open delay has passed.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <memory>
#include <vector>

#include "Data/Info/PlayerData.h"
#include "Data/Info/StageTables.h"
#include "Data/Mast/EventStageMast.h"

class EventStageInfo : public StageTables {
public:
    // The start of a sub-event of the event asked about; none when the event list has no such sub-event.
    using SubEventStart = std::function<std::optional<int64_t>(int eventSubId)>;

    static EventStageInfo* getInstance();
    EventStageInfo() = default;
    EventStageInfo(const EventStageInfo&) = delete;
    EventStageInfo& operator=(const EventStageInfo&) = delete;

    // Also deletes the stage copies of the open event.
    void clearAllMaster();
    // Reads "MastEventStage" and the seven tables beside it, whose rows name the stage "eventStageId" and the
    // mission "eventStageMissionId"; those land in stageId and stageMissionId.
    void addEventStageInfoFromJson(const rapidjson::Value& json);
    void AddEventStageMastFromJson(const rapidjson::Value& json);
    // The open stages are built by applyValidEventId alone; these two are kept for the callers that ask.
    void clearAllData() {}

    // Rebuilds the stage copies of an event: for each area the event opens whose sub-event started before now,
    // every event stage of that area's map whose delay has passed becomes a StageMast under its event stage id;
    // a stage still closed sets hasClosedStage.
    void applyValidEventId(const std::string& eventId, const SubEventStart& startOf);
    // The same with the starts of the event list's sub-events.
    void applyValidEventId(const std::string& eventId);

    EventStageMast* getEventStageMast(int eventStageId) const { return eventStageMastMap.find(eventStageId); }
    // A stage copy of the open event, or null.
    StageMast* getStageMast(int stageId) const { return activeStageMastMap.find(stageId); }
    bool hasClosedStage() const { return closedStage; }
    // Whether the stage's delay from the start of the event's area sub-event has passed; false for an unknown one.
    bool isOpenStage(const std::string& eventId, int eventStageId) const;
    bool getInvalidEventStage() const { return closedStage; }
    void setInvalidEventStage(bool invalid) { closedStage = invalid; }

    // The open stage after this one; for 0 the first open stage.
    StageMast* getNextStageMast(int stageId) const;
    // False while a stage of the event is still closed.
    bool isLastStageAtSameMap(int stageId) const;

    // The player's records of event stages, one per stage.
    PlayerStageData* addPlayerStageData(int eventStageId, int score, int star, int continueCount);
    PlayerStageData* getPlayerStageData(int eventStageId) const;
    PlayerStageData* getPlayerClearedStageData(int eventStageId) const;
    // Progress counts only the stages open now.
    void updateStageId();
    void clearStageId() {
        progressStageId = 1;
        clearedStageId = 0;
    }
    bool isUnlockedStage(int eventStageId) const { return progressStageId >= eventStageId; }
    bool isClearedStage(int eventStageId) const { return clearedStageId >= eventStageId; }
    int getProgressStageId() const { return progressStageId; }
    int getClearedStageId() const { return clearedStageId; }
    // Every event stage of the map, open or not, carries the flag.
    bool isFlagCompleted(int mapId) const;

    mast::SingleTable<&EventStageMast::eventStageId> eventStageMastMap;
    mast::SingleTable<&StageMast::stageId> activeStageMastMap;

private:
    const mast::SingleTable<&StageMast::stageId>& stageMasts() const override { return activeStageMastMap; }

    bool closedStage = false;
    std::vector<std::unique_ptr<PlayerStageData>> playerStageDataList;
    int progressStageId = 1;
    int clearedStageId = 0;
};
