// The tutorial store: the tutorial masters read in, the steps completed, and the once-a-device milestone, reported
// by the first step completed while stage 19 is the highest cleared.
#include "Data/Info/TutorialInfo.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Platform/UserDefault.h"

TutorialInfo* TutorialInfo::getInstance() {
    return GameManager::getInstance()->getTutorialInfo();
}

// The inherited clearSteps empties the three step tables, so just the table this class adds is
// left to clear here.
void TutorialInfo::clearAllMaster() {
    clearSteps();
    tutorialSendGardeningMaterialMastMap.clear();
}

void TutorialInfo::AddTutorialMastFromJson(const rapidjson::Value& json) {
    TutorialMast::make(json, tutorialMastMap.filer());
}

void TutorialInfo::AddTutorialTextMastFromJson(const rapidjson::Value& json) {
    TutorialTextMast::make(json, tutorialTextMastMap.filer());
}

void TutorialInfo::AddTutorialStageSetMastFromJson(const rapidjson::Value& json) {
    TutorialStageSetMast::make(json, tutorialStageSetMastMap.filer());
}

void TutorialInfo::AddTutorialSendGardeningMaterialMastFromJson(const rapidjson::Value& json) {
    TutorialSendGardeningMaterialMast::make(json, tutorialSendGardeningMaterialMastMap.filer());
}

// User "abc" gets "abc_firstPassTutor". With another suffix the flags already stored would no
// longer be found, and the milestone could be reported a second time.
std::string TutorialInfo::firstPassTutorKey(const std::string& channelUserId) {
    return channelUserId + "_firstPassTutor";
}

bool TutorialInfo::isCompletedTutorial(int tutorialId) const {
    return std::find(completedTutorialList.begin(), completedTutorialList.end(), tutorialId) !=
           completedTutorialList.end();
}

// The step is recorded before the milestone test, so it counts as completed whichever value is
// returned.
bool TutorialInfo::reqSetTutorialLog(int tutorialId, const std::string& channelUserId, int clearedStageId) {
    completedTutorialList.push_back(tutorialId);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string key = firstPassTutorKey(channelUserId);
    // A missing flag reads as false, meaning not yet reported. With 18 or 20 cleared the flag
    // stays unset; with 19 the first call stores it and returns true, and the next returns false.
    if (store->getBoolForKey(key, false) || clearedStageId != FIRST_PASS_CLEARED_STAGE) return false;
    store->setBoolForKey(key, true);
    return true;
}
