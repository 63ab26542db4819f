// The stage being played and the last stage chosen on each map kind: the map in play, the play's score, taps,
// coins and event points, the remaining count of every mission, continues, pre-stage items, stars and the target.
// The stage scene resets it at the start of a play; the board, the pieces and the stage window fill it; the
// stage-result request reads it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Core/CommodityId.h"
#include "Core/GimmickId.h"
#include "Data/Info/GameRule.h"
#include "Data/Info/MapInfo.h"

class GameData {
public:
    // The missions are keyed by their record, which lives in the rule for the whole play.
    struct ptr_less {
        bool operator()(const GameRuleMissionData* a, const GameRuleMissionData* b) const {
            return std::less<const GameRuleMissionData*>()(a, b);
        }
    };
    // The outcome of a play as the stage result reports it.
    enum EStagePlayResultType : int { FAILED = 0, CLEARED = 1, GIVE_UP = 2, RESTART = 3 };

    // The pieces fidget this often while the taps run short.
    static constexpr int SHORT_OF_TAPS_WAIT_PARAM = 30;

    static GameData* getInstance();
    GameData() = default;
    virtual ~GameData() = default;
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    virtual int64_t getStagePlaySeq() { return stagePlaySeq; }
    virtual void setStagePlaySeq(int64_t seq) { stagePlaySeq = seq; }
    virtual int getMaxTapCount() { return maxTapCount; }
    virtual int getResidualTapCountLog() { return residualTapCountLog; }
    virtual void setNextContinueMove(int moves) { nextContinueMove = moves; }
    virtual int getGardeningMaterialDropTapCount() { return gardeningMaterialDropTapCount; }
    virtual void setGardeningMaterialDropTapCount(int tap) { gardeningMaterialDropTapCount = tap; }
    virtual int getDropGardeningMaterialId() { return dropGardeningMaterialId; }
    virtual void setDropGardeningMaterialId(int materialId) { dropGardeningMaterialId = materialId; }
    virtual int getDropGardeningMaterialCount() { return dropGardeningMaterialCount; }
    virtual void setDropGardeningMaterialCount(int count) { dropGardeningMaterialCount = count; }
    virtual MapInfo::EMapType getLastMapType() { return lastMapType; }
    virtual void setLastMapType(MapInfo::EMapType type) { lastMapType = type; }
    virtual bool getIsTrialStage() { return isTrialStage; }
    virtual void setIsTrialStage(bool trial) { isTrialStage = trial; }
    virtual std::string getLastEventId() { return lastEventId; }
    virtual void setLastEventId(const std::string& eventId) { lastEventId = eventId; }
    virtual int getLastNormalStageId() { return lastNormalStageId; }
    virtual int getLastEventStageId() { return lastEventStageId; }
    void setLastEventStageId(int stageId) { lastEventStageId = stageId; }
    virtual int getLastDojoStageId() { return lastDojoStageId; }
    virtual int getLastNumStar() { return lastNumStar; }
    virtual bool getGreadFlagChallenge() { return greadFlagChallenge; }
    virtual bool getRainbowlagChallenge() { return rainbowlagChallenge; }
    virtual int getMissionPhase() { return missionPhase; }
    virtual int getContinueCount() { return continueCount; }
    virtual int getSkillCoin() { return skillCoin; }
    virtual int getGimmickCoin() { return gimmickCoin; }
    virtual int getGimmickWinningCount() { return gimmickWinningCount; }
    virtual int getEventPoint() { return eventPoint; }
    virtual int getLastEventPoint() { return lastEventPoint; }
    virtual std::string getKeepData() { return keepData; }
    virtual void setKeepData(const std::string& data) { keepData = data; }

    // Map context, set when the player data arrive.
    void init();
    void resetLastNumStar();
    void gameStartInit();
    bool isEventMap() const { return lastMapType == MapInfo::EVENT; }
    bool isDojoMap() const { return lastMapType == MapInfo::DOJO; }
    // The stage id of the map kind in play.
    int currentStageId() const;
    // What the stage tables need to know of the map in play.
    GameRule::PlayMap playMap() const;
    void clearGameData() { appearedMipottoMipoTypeCounts.clear(); }

    // Score, taps and coins; each addition is logged as a per-step result.
    int addScore(int add);
    void addSkillCoin(int add);
    void addGimmickCoin(int add);
    void addGimmickWinningCount(int add) { gimmickWinningCount += add; }
    void registTap();

    // Missions.
    std::vector<const GameRuleMissionData*> getMipottoMipoTypeMissionDataList(int kind) const;
    // Hands out the walking-piece missions of one kind in rule order; null, with a debug event, once none is left.
    const GameRuleMissionData* getNextMipottoMipoTypeMissionData(int kind);
    // Throws std::out_of_range for a position outside the rule's list.
    int getMissionResidualCount(int index) const;
    int getMissionResidualCount(int gimmickId, int mipoId) const;
    const GameRuleMissionData* decrementMissionCount(int gimmickId, int mipoId, int phase);
    void decrementMipoCount(int mipoId);
    void decrementGimmickCount(int gimmickId);
    void decrementMipottoMipoTypeCount(int gimmickId, int mipoId);
    void decrementBossCount(int bossId);
    bool checkMipottoMipoTypeClear() const;
    // Once every mission is done this stays true until the next play starts.
    bool checkGameClear();
    bool checkPhaseClear() const;
    bool isBossMode() const { return rule.getMissionData(GIMMICK_BOSS, -1, 1) != nullptr; }

    // Stars and targets.
    int getStarNum() const { return getStarNum(score); }
    int getStarNum(int forScore) const;
    // Throws std::out_of_range when the needed star threshold is missing.
    int getTargetScore() const;

    // Continues.
    int getContinueCommodityId() const { return continueCount == 1 ? COMMODITY_CONTINUE_SECOND : COMMODITY_CONTINUE; }
    // Throws std::out_of_range without a master of commodity 201.
    int getContinueAddMoves(int recordContinues, bool stageCleared) const;

    // Pre-stage items, as the play log counts them.
    bool usePowerDrink() const { return useBeforeItem(301) || useBeforeItem(311); }
    bool useRainbow() const { return useBeforeItem(302) || useBeforeItem(312); }
    bool useLineCircle() const { return useBeforeItem(303) || useBeforeItem(313); }
    bool useMovePlus3() const { return useBeforeItem(304) || useBeforeItem(314); }
    bool useBeforeItem(int commodityId) const;
    int useBeforeItemCount(int first, int second) const;
    int usePowerDrinkCount() const { return useBeforeItemCount(301, 311); }
    int useMovePlus3Count() const { return useBeforeItemCount(304, 314); }

    int getWaitParam();

    // The digest sent with the stage result as "matchString".
    std::string getMatchString(EStagePlayResultType resultType) const;

    int score = 0;
    int64_t stagePlaySeq = 0;
    int tapCount = 0;
    int maxTapCount = 0;
    int residualTapCountLog = 0;
    int nextContinueMove = 0;
    int gardeningMaterialDropTapCount = 0;
    int dropGardeningMaterialId = 0;
    int dropGardeningMaterialCount = 0;
    MapInfo::EMapType lastMapType = MapInfo::NORMAL;
    bool isTrialStage = false;
    std::string lastEventId;
    int lastNormalStageId = 0;
    int lastEventStageId = 0;
    int lastDojoStageId = 0;
    int lastNumStar = 0;
    bool greadFlagChallenge = false;
    bool rainbowlagChallenge = false;
    int missionPhase = 0;
    int continueCount = 0;
    int skillCoin = 0;
    int gimmickCoin = 0;
    int gimmickWinningCount = 0;
    int eventPoint = 0;
    int lastEventPoint = 0;
    std::string keepData;
    GameRule rule;
    std::map<const GameRuleMissionData*, int, ptr_less> missionResidualCounts;
    std::map<int, int> appearedMipottoMipoTypeCounts;
    bool gameCleared = false;

private:
    // The star of the record of a stage: event-stage records on the event map, the player's otherwise.
    int recordStar(int stageId) const;
};
