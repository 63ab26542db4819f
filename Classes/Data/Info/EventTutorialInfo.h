// The event tutorial store. Its master side: each event's tutorial steps, balloons and boards, and the copies of one
// event's rows in the normal shapes, which event maps look steps up in.
#pragma once

#include <string>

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
    // TODO(EventInfo): applyValidEventId(eventId) passes whether a sub-event of the event is open now.
    void applyEventTutorials(const std::string& eventId, bool subEventOpen);

    mast::ListTable<&EventTutorialMast::eventId> eventTutorialMastMap;
    mast::ListTable<&EventTutorialTextMast::eventId> eventTutorialTextMastMap;
    mast::ListTable<&EventTutorialStageSetMast::eventId> eventTutorialStageSetMastMap;
};
