// The event tutorial store: each event's tutorial rows, their copies for the open event that event maps look
// steps up in, and the log of the event tutorials the player has seen.
#include "Data/Info/EventTutorialInfo.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/GameData.h"

// Rows loaded from JSON stay grouped by event id in three list tables, and applying an event turns
// its rows into the plain tutorial shapes that step lookups use. applyValidEventId judges from the
// clock and the area-open rows whether the event is running and hands the answer to
// applyEventTutorials. The master rows must be loaded before an event is applied, and after a
// reload the event must be applied again to get its copies back. The log of seen steps is separate
// state, which neither clearing the masters nor applying an event touches.
EventTutorialInfo* EventTutorialInfo::getInstance() {
    return GameManager::getInstance()->getEventTutorialInfo();
}

void EventTutorialInfo::clearAllMaster() {
    eventTutorialMastMap.clear();
    eventTutorialTextMastMap.clear();
    eventTutorialStageSetMastMap.clear();
    clearSteps();
}

void EventTutorialInfo::AddEventTutorialMastFromJson(const rapidjson::Value& json) {
    EventTutorialMast::make(json, eventTutorialMastMap.filer());
}

void EventTutorialInfo::AddEventTutorialTextMastFromJson(const rapidjson::Value& json) {
    EventTutorialTextMast::make(json, eventTutorialTextMastMap.filer());
}

void EventTutorialInfo::AddEventTutorialStageSetMastFromJson(const rapidjson::Value& json) {
    EventTutorialStageSetMast::make(json, eventTutorialStageSetMastMap.filer());
}

void EventTutorialInfo::applyEventTutorials(const std::string& eventId, bool subEventOpen) {
    clearSteps();
    // The clearing above comes before this test, so a closed event ends up with no steps instead
    // of those of the event applied earlier.
    if (!subEventOpen) return;
    for (const auto& row : eventTutorialMastMap.get(eventId)) {
        auto step = std::make_unique<TutorialMast>();
        step->set(row->eventTutorialId, row->type, row->trigger, row->stage, row->nextId);
        tutorialMastMap.file(std::move(step));
    }
    // Balloons and boards carry the same eventTutorialId as their step, which ties the copies
    // together now that the event id is dropped.
    for (const auto& row : eventTutorialTextMastMap.get(eventId)) {
        auto balloon = std::make_unique<TutorialTextMast>();
        balloon->set(row->eventTutorialId, row->seq, row->text, row->animeType, row->mipogamiType, row->type,
                     row->focusScaleX, row->focusScaleY, row->mipogamiPositionX, row->mipogamiPositionY);
        tutorialTextMastMap.file(std::move(balloon));
    }
    for (const auto& row : eventTutorialStageSetMastMap.get(eventId)) {
        auto cell = std::make_unique<TutorialStageSetMast>();
        cell->set(row->eventTutorialId, row->gimmickId, row->mipoIndex, row->bossId, row->value, row->leftIndex,
                  row->rightIndex, row->type);
        tutorialStageSetMastMap.file(std::move(cell));
    }
}

void EventTutorialInfo::applyValidEventId(const std::string& eventId) {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    const EventInfo* events = EventInfo::getInstance();
    const auto& rows = events->eventAreaOpenMastMap.get(eventId);
    // One running sub-event is enough. With start 1000 and end 2000, the times 1001 to 1999 count
    // as open; a sub-event missing from the event list counts as closed.
    const bool open = std::any_of(rows.begin(), rows.end(), [&](const auto& row) {
        const EventData* sub = events->getEventData(eventId, row->eventSubId);
        return sub != nullptr && sub->getStartDate() < now && now < sub->getEndDate();
    });
    applyEventTutorials(eventId, open);
}

// The fest test looks at the event last played, not at the event whose copies are loaded.
TutorialMast* EventTutorialInfo::getTutorialMast(int trigger, int stage) const {
    return getTutorialMast(trigger, stage,
                           EventInfo::getInstance()->isRankingFest(GameData::getInstance()->getLastEventId()));
}

void EventTutorialInfo::addPlayerTutorialLog(const std::string& eventId, int eventTutorialId) {
    eventTutorialLogMap[eventId].push_back(eventTutorialId);
}

bool EventTutorialInfo::containTutorialLog(const std::string& lastEventId, int eventTutorialId) const {
    // Using find instead of operator[] creates no empty log for an event that is merely asked
    // about.
    const auto log = eventTutorialLogMap.find(lastEventId);
    return log != eventTutorialLogMap.end() &&
           std::find(log->second.begin(), log->second.end(), eventTutorialId) != log->second.end();
}

bool EventTutorialInfo::containTutorialLog(int eventTutorialId) const {
    return containTutorialLog(GameManager::getInstance()->getGameData()->getLastEventId(), eventTutorialId);
}
