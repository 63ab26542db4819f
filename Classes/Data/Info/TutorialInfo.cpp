#include "Data/Info/TutorialInfo.h"

#include "App/GameManager.h"

TutorialInfo* TutorialInfo::getInstance() {
    return GameManager::getInstance()->getTutorialInfo();
}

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
