// The stage store of the normal maps. Its master side: the stages and, per stage, missions, rewards, set-up rows,
// walls, refill gimmicks, rule changes and the refill adjustment.
#pragma once

#include <vector>

#include "Data/Info/StageTables.h"
#include "Data/Mast/StageMast.h"

class StageInfo : public StageTables {
public:
    static StageInfo* getInstance();
    StageInfo() = default;
    StageInfo(const StageInfo&) = delete;
    StageInfo& operator=(const StageInfo&) = delete;

    void clearAllMaster();
    void AddStageMastFromJson(const rapidjson::Value& json);
    void AddStageMissionMastFromJson(const rapidjson::Value& json);
    void AddStageRewardMastFromJson(const rapidjson::Value& json);
    void AddStageSetMastFromJson(const rapidjson::Value& json);
    void AddStageSetWallMastFromJson(const rapidjson::Value& json);
    void AddStageAddGimmickMastFromJson(const rapidjson::Value& json);
    void AddStageRuleChangeMastFromJson(const rapidjson::Value& json);
    void AddStageAdjustMastFromJson(const rapidjson::Value& json);

    StageMast* getStageMast(int stageId) const { return stageMastMap.find(stageId); }
    // The stages of a map in ascending stageId.
    std::vector<StageMast*> getStageMastList(int mapId) const;
    // The stage whose id is one higher, or null.
    StageMast* getNextStageMast(int stageId) const;
    // Whether every stage of this stage's map carries the player's flag (star 3), so its great flag may be played
    // for; throws std::out_of_range for a stage without a master.
    bool isChallengeableGreatFlag(int stageId) const;

    mast::SingleTable<&StageMast::stageId> stageMastMap;
};
