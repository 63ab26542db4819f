// The tutorial store. Its master side: the steps of the normal maps with their balloons and boards, and the garden
// materials counted as received during the garden tutorial.
#pragma once

#include "Data/Info/TutorialSteps.h"
#include "Data/Mast/TutorialSendGardeningMaterialMast.h"

class TutorialInfo : public TutorialSteps {
public:
    static TutorialInfo* getInstance();
    TutorialInfo() = default;
    TutorialInfo(const TutorialInfo&) = delete;
    TutorialInfo& operator=(const TutorialInfo&) = delete;

    void clearAllMaster();
    void AddTutorialMastFromJson(const rapidjson::Value& json);
    void AddTutorialTextMastFromJson(const rapidjson::Value& json);
    void AddTutorialStageSetMastFromJson(const rapidjson::Value& json);
    void AddTutorialSendGardeningMaterialMastFromJson(const rapidjson::Value& json);

    TutorialSendGardeningMaterialMast* getTutorialSendGardeningMaterialMast(int materialId) const {
        return tutorialSendGardeningMaterialMastMap.find(materialId);
    }

    mast::SingleTable<&TutorialSendGardeningMaterialMast::materialId> tutorialSendGardeningMaterialMastMap;
};
