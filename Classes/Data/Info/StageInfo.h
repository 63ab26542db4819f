// The stage store of the normal maps. Its master side: the stages and, per stage, missions, rewards, set-up rows,
// walls, refill gimmicks, rule changes and the refill adjustment.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "Data/Info/OvertakeData.h"
#include "Data/Info/SimplePlayerData.h"
#include "Data/Info/StageTables.h"
#include "Data/Mast/StageMast.h"

// A period in which the rewards of a stage are multiplied.
class StageRewardEventData {
public:
    virtual int64_t getStageRewardEventSeq() const { return stageRewardEventSeq; }
    virtual void setStageRewardEventSeq(int64_t value) { stageRewardEventSeq = value; }
    virtual int64_t getStartDate() const { return startDate; }
    virtual void setStartDate(int64_t value) { startDate = value; }
    virtual int64_t getEndDate() const { return endDate; }
    virtual void setEndDate(int64_t value) { endDate = value; }
    virtual int getRewardType() const { return rewardType; }
    virtual void setRewardType(int value) { rewardType = value; }
    virtual int getCommodityId() const { return commodityId; }
    virtual void setCommodityId(int value) { commodityId = value; }
    // The stage dialog shows a badge for 2 and 3.
    virtual int getTimesCount() const { return timesCount; }
    virtual void setTimesCount(int value) { timesCount = value; }
    virtual ~StageRewardEventData() = default;

private:
    int64_t stageRewardEventSeq = 0;
    int64_t startDate = 0;
    int64_t endDate = 0;
    int rewardType = 0;
    int commodityId = 0;
    int timesCount = 0;
};

// What the piece lotting reads of the stage in play.
struct LottingPlay {
    struct Mission {
        int gimmickId = 0;
        int mipoId = 0;
        int phase = 0;
    };
    // On an event map that is not a ranking fest the event stage tables answer.
    bool useEventTables = false;
    int missionPhase = 0;
    // Taps registered so far in this play.
    int tapCount = 0;
    // The tap count of the stage rule.
    int ruleTapCount = 0;
    std::vector<Mission> missions;
};

class StageInfo : public StageTables {
public:
    static StageInfo* getInstance();
    StageInfo() = default;
    ~StageInfo() override = default;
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
    // The stage whose id is one higher, or null.
    StageMast* getNextStageMast(int stageId) const;
    // Whether every stage of this stage's map carries the player's flag (star 3), so its great flag may be played
    // for; throws std::out_of_range for a stage without a master.
    bool isChallengeableGreatFlag(int stageId) const;

    // True when the next stage is missing or lies on another map; the stage itself must be in the table.
    bool isLastStageAtSameMap(int stageId) const;

    // The stage in hand.
    virtual int getCurrentStageId() { return currentStageId; }
    virtual void setCurrentStageId(int stageId) { currentStageId = stageId; }
    virtual int64_t getStagePlaySeq() { return stagePlaySeq; }
    virtual void setStagePlaySeq(int64_t seq) { stagePlaySeq = seq; }
    virtual std::vector<int> getAppearMipoId() { return appearMipoIdList; }
    virtual std::vector<int> getAddMipoIdsAtTap() { return addMipoIdsAtTap; }
    virtual std::vector<int> getMissionMipoId() { return missionMipoIdList; }
    virtual std::vector<int> getUseBeforeItem() { return useBeforeItemList; }
    virtual void setUseBeforeItem(const std::vector<int>& items) { useBeforeItemList = items; }
    virtual int getMipoNum() { return mipoNum; }

    // Piece lotting for the play. The stage dialog prepares it, the stage-play answer fills it, the board draws.
    void initPrepareData(int stageId);
    // The server's lotted ids; walking-piece missions take theirs off the end.
    void setLottedMipoId(const std::vector<int>& lotted);
    void setAdjustStatus(bool flag) { adjustFlag = flag; }
    // 999 draws a random piece; an index outside the list gives the last lotted id.
    int getLottedMipoId(int index);
    int getRandomLottedMipoId();
    // Raises the kind count and rebuilds the refill pool, open mission pieces first.
    void constructAddMipoIdsAtTap(int add);
    bool isAdjustLottedMipo() const;
    // The stage in play comes from GameData unless a source is installed.
    using LottingPlaySource = std::function<LottingPlay()>;
    void setLottingPlaySource(LottingPlaySource source) { lottingPlaySource = std::move(source); }

    // Stage-reward events by seq.
    void addStageRewardEventData(const int64_t& seq, const int64_t& startDate, const int64_t& endDate,
                                 const int& rewardType, const int& commodityId, const int& timesCount);
    // The first event, by seq, whose period holds now (both ends count).
    StageRewardEventData* getValidStageRewardEventData() const;
    void clearStageRewardEventDataMap() { stageRewardEventDataMap.clear(); }

    // Rewards of the last stage result: commodity id to total amount.
    void addStageReward(const int& commodityId, const int& amount) { stageRewardList[commodityId] += amount; }
    void clearStageRewardList() { stageRewardList.clear(); }

    // The score ranking of the stage last asked for, normal or event.
    void addFriendRanking(const std::string& playerId, int score, int rank) {
        friendRankingList.emplace_back(std::make_unique<ScoreRankData>())->set(0, playerId, score, rank);
    }
    void cleaFriendRankingList() { friendRankingList.clear(); }
    // A friend removed: his row leaves the ranking.
    void deleteFriendRankingData(const std::string& playerId);
    void setWorldRecordPlayer(bool isMonthlyBest, const std::string& playerId, const std::string& userName,
                              int pictureId, int titleId, int score, int totalLoginDays, int stageId,
                              int stageFlagCount, int stageGreatFlagCount, int stageRainbowFlagCount,
                              int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                              const std::vector<int>& titleIdList) {
        (isMonthlyBest ? monthlyBestScorePlayer : worldRecordPlayer) = std::make_unique<WorldRecordPlayerData>(
            playerId, userName, pictureId, titleId, score, totalLoginDays, stageId, stageFlagCount, stageGreatFlagCount,
            stageRainbowFlagCount, myBackgroundMipoId, myMipoIdList, titleIdList);
    }
    void clearWorldRecordPlayer() {
        worldRecordPlayer.reset();
        monthlyBestScorePlayer.reset();
    }

    mast::SingleTable<&StageMast::stageId> stageMastMap;
    int worldRank = 0;
    std::vector<std::unique_ptr<ScoreRankData>> friendRankingList;
    std::unique_ptr<WorldRecordPlayerData> worldRecordPlayer;
    std::unique_ptr<WorldRecordPlayerData> monthlyBestScorePlayer;
    std::map<int64_t, std::unique_ptr<StageRewardEventData>> stageRewardEventDataMap;
    std::map<int, int> stageRewardList;

protected:
    int currentStageId = 0;
    int64_t stagePlaySeq = 0;
    std::vector<int> appearMipoIdList;
    std::vector<int> addMipoIdsAtTap;
    std::vector<int> missionMipoIdList;
    std::vector<int> useBeforeItemList;
    int mipoNum = 0;
    bool adjustFlag = false;

private:
    const mast::SingleTable<&StageMast::stageId>& stageMasts() const override { return stageMastMap; }
    LottingPlay lottingPlay() const;
    const StageTables& lottingTables(const LottingPlay& play) const;
    const StageMast* lottingStageMast(const LottingPlay& play) const;

    LottingPlaySource lottingPlaySource;
};
