// A completed step of an event's tutorial, recorded at once and logged on the server.
#include "Data/Info/EventTutorialInfo.h"
#include "Net/HttpInfo.h"

void EventTutorialInfo::reqSetTutorialLog(const std::string& lastEventId, int eventTutorialId) {
    constexpr int LOG_COMPLETED = 2;
    addPlayerTutorialLog(lastEventId, eventTutorialId);
    HttpInfo::getInstance()->reqSetEventTutorialLog(nullptr, eventTutorialId, LOG_COMPLETED);
}
