// The event tutorial store. Its master side: each event's tutorial steps, balloons and boards, and the copies of one
// event's rows in the normal shapes, which event maps look steps up in.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Data/Info/EventInfo.h"
#include "Data/Info/TutorialSteps.h"
#include "Data/Mast/EventTutorialMast.h"
#include "Data/Mast/EventTutorialStageSetMast.h"
#include "Data/Mast/EventTutorialTextMast.h"

class EventTutorialInfo : public TutorialSteps {
public:
    static EventTutorialInfo* getInstance();
    EventTutorialInfo() = default;
    EventTutorialInfo(const EventTutorialInfo&) = delete;
    EventTutorialInfo& operator=(const EventTutorialInfo&) = delete;

    // Also deletes the copies, which are made from these rows.
    void clearAllMaster();
    void AddEventTutorialMastFromJson(const rapidjson::Value& json);
    void AddEventTutorialTextMastFromJson(const rapidjson::Value& json);
    void AddEventTutorialStageSetMastFromJson(const rapidjson::Value& json);

    // Deletes the current copies and, while one of the event's sub-events is open, copies that event's rows: ids
    // from eventTutorialId (of equal ids the first step stays), the other columns in order.
    void applyEventTutorials(const std::string& eventId, bool subEventOpen);
    // The event map calls this when it opens: the event is open while one of its area-open rows names a sub-event
    // of the event list with start < now < end, both strict; an event without area-open rows gets no copies.
    void applyValidEventId(const std::string& eventId);

    using TutorialSteps::getTutorialMast;
    // No step starts while the event last played is a ranking fest.
    TutorialMast* getTutorialMast(int trigger, int stage) const;
    TutorialMast* getTutorialMast(int trigger, int stage, bool lastEventIsRankingFest) const {
        return lastEventIsRankingFest ? nullptr : TutorialSteps::getTutorialMast(trigger, stage);
    }

    void addPlayerTutorialLog(const std::string& eventId, int eventTutorialId);
    // Whether the id is in the log of the event last played; false when that event has no log.
    bool containTutorialLog(const std::string& lastEventId, int eventTutorialId) const;
    bool isCompletedTutorial(const std::string& lastEventId, int eventTutorialId) const {
        return containTutorialLog(lastEventId, eventTutorialId);
    }
    // The same for the event last played (GameData::getLastEventId).
    bool containTutorialLog(int eventTutorialId) const;
    bool isCompletedTutorial(int eventTutorialId) const { return containTutorialLog(eventTutorialId); }
    // Records a completed step of the event last played at once and tells the server, whose answer changes
    // nothing; off an event map nothing is sent.
    void reqSetTutorialLog(const std::string& lastEventId, int eventTutorialId);

    mast::ListTable<&EventTutorialMast::eventId> eventTutorialMastMap;
    mast::ListTable<&EventTutorialTextMast::eventId> eventTutorialTextMastMap;
    mast::ListTable<&EventTutorialStageSetMast::eventId> eventTutorialStageSetMastMap;
    // Completed event tutorial ids per event, in the order recorded; a master reload leaves them.
    std::map<std::string, std::vector<int32_t>> eventTutorialLogMap;
};
