// The tutorial store. Its master side: the steps of the normal maps with their balloons and boards, and the garden
// materials counted as received during the garden tutorial.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

    // The stored flag of the first-pass milestone of one channel user; the stage result reads the same key.
    static std::string firstPassTutorKey(const std::string& channelUserId);
    // The milestone is reported once per channel user on the device, by the first completed step recorded while
    // exactly stage 19 is the highest cleared.
    static constexpr int FIRST_PASS_CLEARED_STAGE = 19;

    bool isCompletedTutorial(int tutorialId) const;
    // Records a completed step at once; the server's answer changes nothing. Returns whether the first-pass
    // milestone is due now, in which case its flag is already stored.
    bool reqSetTutorialLog(int tutorialId, const std::string& channelUserId, int clearedStageId);
    // The same for the signed-in player, and the completion goes to the server and to the analytics.
    void reqSetTutorialLog(int tutorialId);

    mast::SingleTable<&TutorialSendGardeningMaterialMast::materialId> tutorialSendGardeningMaterialMastMap;
    // Ids of the completed steps in the order recorded, duplicates kept; each player-data answer rebuilds it from
    // "tutorialLog", and a master reload leaves it.
    std::vector<int32_t> completedTutorialList;
};
