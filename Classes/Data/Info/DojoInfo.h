// The dojo store: the dan levels and their rewards, the player's level and progress toward the next, the rankings
// of the current and the previous season with the players named in them, the certificates of past seasons, the
// reward of the last rank-up and the result of a finished season.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Data/Info/DataFields.h"
#include "Data/Mast/EventDojoLevelMast.h"
#include "Data/Mast/EventDojoLevelRewardMast.h"
#include "Data/Mast/MastTable.h"

class FriendData;

#define MIPO_DOJO_RANKING_FIELDS(F)        \
    F(std::string, PlayerId, playerId, {}) \
    F(int, Rank, rank, 0)                  \
    F(int, DojoLevel, dojoLevel, 0)

// One row of a season ranking.
class DojoRankingData {
public:
    MIPO_DOJO_RANKING_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~DojoRankingData() = default;

private:
    MIPO_DOJO_RANKING_FIELDS(MIPO_DATA_MEMBER)
};

#define MIPO_DOJO_RECORD_FIELDS(F)         \
    F(std::string, EventId, eventId, {})   \
    F(int, DojoLevel, dojoLevel, 0)        \
    F(std::string, UserName, userName, {}) \
    F(int, PictureId, pictureId, 0)        \
    F(int, TitleId, titleId, 0)            \
    F(int64_t, RecordDate, recordDate, 0)

// One past season: the data of a dojo certificate.
class DojoRecordData {
public:
    MIPO_DOJO_RECORD_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~DojoRecordData() = default;

private:
    MIPO_DOJO_RECORD_FIELDS(MIPO_DATA_MEMBER)
};

class DojoInfo {
public:
    // What getDojoPlayStatus answers.
    enum EDojoPlayStatus : int { NOT_DOJO = 0, CLOSED = 1, PLAYABLE = 2, TOP_LEVEL = 3 };
    static constexpr int DOJO_LEVEL_NONE = -1;
    static constexpr int DOJO_LEVEL_MAX = 99;

    struct DojoRankUpReward {
        int commodityId = 0;
        int amount = 0;
        int paramId = 0;
    };
    // The result of the last finished season; rank survives a clear.
    struct DojoSeasonFinishResult {
        bool flag = false;
        std::string eventId;
        int dojoLevel = 0;
        std::string userName;
        int pictureId = 0;
        int titleId = 0;
        int commodityId = 0;
        int amount = 0;
        int paramId = 0;
        int rank = 0;
    };

    static DojoInfo* getInstance();
    DojoInfo();
    virtual ~DojoInfo();
    DojoInfo(const DojoInfo&) = delete;
    DojoInfo& operator=(const DojoInfo&) = delete;

    void ClearAllMaster() {
        dojoLevelMastMap.clear();
        dojoLevelRewardMastMap.clear();
    }
    void AddEventDojoLevelMastFromJson(const rapidjson::Value& json) {
        EventDojoLevelMast::make(json, dojoLevelMastMap.filer());
    }
    void AddEventDojoLevelRewardMastFromJson(const rapidjson::Value& json) {
        EventDojoLevelRewardMast::make(json, dojoLevelRewardMastMap.filer());
    }
    EventDojoLevelRewardMast* getEventDojoLevelRewardMast(int level) const {
        return dojoLevelRewardMastMap.find(level);
    }

    // ---- Levels and status ----
    int getDojoPlayStatus(const std::string& eventId) const;
    // An unranked player gets 0 while the running dojo is playable.
    int getDojoLevel() const;
    int64_t getEndDate(const std::string& eventId) const;
    bool isMaxDojoRank() const { return dojoLevel == DOJO_LEVEL_MAX; }
    // A change of level, a fall included, but not the first entry (-1 to 0).
    bool isRankUp() const { return preDojoLevel != dojoLevel && (preDojoLevel != DOJO_LEVEL_NONE || dojoLevel != 0); }
    int getNextLevelStepCount(int level) const;
    EventDojoLevelRewardMast* getNextReward(int level) const;
    // Every level reward in ascending dojoLevel.
    std::vector<EventDojoLevelRewardMast*> getDojoRewardMastList() const;

    virtual int getPreDojoLevel() const { return preDojoLevel; }
    virtual void setPreDojoLevel(int level) { preDojoLevel = level; }
    virtual int getDojoLevelStepCount() const { return dojoLevelStepCount; }
    virtual void setDojoLevelStepCount(int count) { dojoLevelStepCount = count; }
    virtual int getDojoResultNoticeFlag() const { return dojoResultNoticeFlag; }
    virtual void setDojoResultNoticeFlag(int flag) { dojoResultNoticeFlag = flag; }

    // ---- Rankings and players; the pre forms hold the previous season ----
    void addDojoPlayer(const std::string& playerId, const std::string& userName, int facebookFlg,
                       const std::string& facebookPictureUrl, int pictureId, int friendStatus, int titleId,
                       int totalLoginDays, int stageId, int stageFlagCount, int stageGreatFlagCount,
                       int stageRainbowFlagCount, int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                       const std::vector<int>& titleIdList);
    FriendData* getDojoPlayer(const std::string& playerId) const;
    FriendData* getPreDojoPlayer(const std::string& playerId) const;
    DojoRankingData* addDojoRankingData(const std::string& playerId, int rank, int level);
    DojoRankingData* getDojoRankingData(const std::string& playerId) const;
    DojoRankingData* getPreDojoRankingData(const std::string& playerId) const;
    void clearDojoRankingData();
    void clearPreDojoRankingData();
    void addDojoLevelRankingListFromJson(const rapidjson::Value& answer);
    void addPreDojoLevelRankingListFromJson(const rapidjson::Value& answer);

    // ---- Records ----
    void addDojoLevelRecordListFromJson(const rapidjson::Value& answer);
    void clearDojoRecordData() { dojoRecordDataList.clear(); }
    // Both sort the records in place: by latest recordDate, or by highest dojoLevel.
    DojoRecordData* getPreDojoRecordData();
    DojoRecordData* getBestDojoRecordData();

    // ---- Rewards and season results ----
    void setDojoRankUpReward(int commodityId, int amount, int paramId) {
        dojoRankUpReward = {commodityId, amount, paramId};
    }
    const DojoRankUpReward& getDojoRankUpReward() const { return dojoRankUpReward; }
    void setDojoSeasonFinishResult(bool flag, const std::string& eventId, int level, const std::string& userName,
                                   int pictureId, int titleId, int rank);
    void setDojoSeasonFinishResultReward(int commodityId, int amount, int paramId);
    void clearDojoSeasonFinishResult();
    const DojoSeasonFinishResult& getDojoSeasonFinishResult() const { return dojoSeasonFinishResult; }

    mast::SingleTable<&EventDojoLevelMast::dojoLevel> dojoLevelMastMap;
    mast::SingleTable<&EventDojoLevelRewardMast::dojoLevel> dojoLevelRewardMastMap;
    std::unordered_map<std::string, std::unique_ptr<FriendData>> dojoPlayerMap;
    std::vector<std::unique_ptr<DojoRankingData>> dojoRankingDataList;
    std::vector<std::unique_ptr<DojoRecordData>> dojoRecordDataList;
    std::unordered_map<std::string, std::unique_ptr<FriendData>> preDojoPlayerMap;
    std::vector<std::unique_ptr<DojoRankingData>> preDojoRankingDataList;

private:
    int preDojoLevel = DOJO_LEVEL_NONE;
    int dojoLevelStepCount = 0;
    int dojoResultNoticeFlag = 0;

public:
    // Written directly by the dojo answers.
    int dojoLevel = DOJO_LEVEL_NONE;

private:
    DojoRankUpReward dojoRankUpReward;
    DojoSeasonFinishResult dojoSeasonFinishResult;
};
