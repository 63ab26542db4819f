// The tutorial's start and completion, which log the tutorial with the server: a tutorial of the event map in
// play in the event's log, any other in the normal one.
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Base/Log.h"
#include "Net/HttpInfo.h"

void TutorialManager::startTutorial(int tutorialId) {
    GameManager* manager = GameManager::getInstance();
    setCurrent(manager->getTutorialMast(tutorialId));
    TutorialMast* start = manager->isEventMapInPlay() ? manager->getEventTutorialInfo()->getStartTutorial(tutorialId)
                                                      : manager->getTutorialInfo()->getStartTutorial(tutorialId);
    if (!start) {
        startedId_ = 0;
        return;
    }
    startedId_ = start->tutorialId;
    if (manager->isEventMapInPlay())
        HttpInfo::getInstance()->reqSetEventTutorialLog(nullptr, startedId_, LOG_STARTED);
    else
        HttpInfo::getInstance()->reqSetTutorialLog(nullptr, startedId_, LOG_STARTED);
    engine::log("TutorialManager::startTutorial %d", startedId_);
    if (current_ && current_->trigger != TRIGGER_PUZZLE) {
        events_.addOneTimeListener(GameEvent::TUTORIAL_END, [this](engine::EventCustom*) { complete(); });
    }
}

// A listener left waiting by a skip without an end hears the next tutorial's end too. By then that tutorial's
// own listener may have completed it already, and a second completion must not log a tutorial 0.
void TutorialManager::complete() {
    const int id = startedId_;
    if (id == 0) return;
    GameManager* manager = GameManager::getInstance();
    if (manager->isEventMapInPlay()) {
        manager->getEventTutorialInfo()->reqSetTutorialLog(manager->getGameData()->getLastEventId(), id);
    } else {
        manager->getTutorialInfo()->reqSetTutorialLog(id);
    }
    startedId_ = 0;
    EventManager::dispatch(GameEvent::TUTORIAL_COMPLETED, engine::Value(id));
}
