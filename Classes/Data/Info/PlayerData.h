// The local player's state as the client knows it: identity, currencies, clovers and their recovery, items,
// stage records and progress. The server owns it; this copy is filled from its answers and reports every
// currency or item change to analytics.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Data/Info/PlayerMipoData.h"
#include "Data/Info/PlayerTypes.h"

struct PlayerStageData {
    int stageId = 0;
    int score = 0;
    // 0 played, 1 or 2 cleared, 3 flag, 4 great flag, 5 rainbow flag.
    int star = 0;
    int continueCount = 0;
};

struct PlayerMapUnlockKeyData {
    int mapId = 0;
    int order = 0;
    std::string fromPlayerId;
    uint64_t fromGiftboxSeq = 0;
};

struct TrialPlayerStageData {
    int stageNo = 0;
    int stageId = 0;
    int star = 0;
};

// The daily mission of the day and its progress, as the last answer that carried it told.
struct DailyMissionData {
    int64_t dailyMissionLotSeq = 0;
    int dailyMissionId = 0;
    int targetId = 0;
    int count = 0;
    int currentCount = 0;
    int isJustAchieved = 0;
    int64_t regDt = 0;

    // The mission was drawn on an earlier UTC+9 day than today's, so the server owes a new draw.
    bool isOverTheDay() const;
};

// The progress of one area mission of the normal map.
struct AreaMissionData {
    int areaMissionId = 0;
    int currentCount = 0;
    int isReceivedReward = 0;
    int isJustAchieved = 0;
};

class PlayerData {
public:
    static inline const std::string LINKING_FLAG_PATH = "linking";
    static inline const std::string UNLINKING_FLAG_PATH = "unlinking";
    static inline const std::string APPLE_LINKING_FLAG_PATH = "applelinking";
    static constexpr int MIPO_DECK_NUM = 3;
    static constexpr int CLOVER_MAX = 5;
    static constexpr int ITEM_MAX = 99;
    static constexpr int64_t CLOVER_RECOVERY_MS = 900000;

    PlayerData() = default;
    PlayerData(const PlayerData&) = delete;
    PlayerData& operator=(const PlayerData&) = delete;

    virtual int getProgressStageId() { return progressStageId; }
    virtual int getClearedStageId() { return clearedStageId; }
    virtual int getClover() { return clover; }
    virtual int64_t getUnlimitedCloverEndTime() { return unlimitedCloverEndTime; }
    virtual ~PlayerData() = default;
    virtual int getOldTrialMapId() { return oldTrialMapId; }
    virtual void setOldTrialMapId(int mapId) { oldTrialMapId = mapId; }
    virtual int getTrialMapId() { return trialMapId; }
    virtual void setTrialMapId(int mapId) { trialMapId = mapId; }
    virtual int getSkipTicketFlag() { return skipTicketFlag; }
    virtual void setSkipTicketFlag(int flag) { skipTicketFlag = flag; }

    const std::vector<int>& getTitleIdList() const { return titleIdList; }
    void addTitleId(int titleId) { titleIdList.push_back(titleId); }
    void clearTitleIdList() { titleIdList.clear(); }

    // A count with `added` added, kept inside what a count holds: a sum past the largest int stops there and one
    // below zero at zero, so that no grant, however large an answer or a master says it is, wraps a balance.
    static int countAfter(int held, int64_t added);

    // Currencies.
    int GetCoin() const { return coin; }
    int GetRuby() const { return ruby; }
    int GetFreeRuby() const { return freeRuby; }
    int GetGachaPoint() const { return gachaPoint; }
    void SetCoin(int count);
    void SetRuby(int count);
    void SetFreeRuby(int count) { freeRuby = count; }
    void payResurvedCurrency();
    void clearResurvedCurrency();

    // Clovers.
    void setClover(int count);
    void setCloverWithoutAnime(int count) { setClover(count); }
    void setNextCloverRecoveryTime(int64_t ms) { nextCloverRecoveryTime = ms; }
    void addClover(int64_t n);
    void checkRecoveryClover();
    int64_t getRemainingTimeBeforeRecoveryClover();
    // Reads "unlimitedCloverEndTime" when the answer carries it; a running period fills the clovers.
    void setUnlimitedCloverEndTime(const rapidjson::Value& object);
    bool isCloverUnlimited();
    int64_t getRemainingUnlimitedCloverTime();
    void setNextRollingRecoveryTime(uint64_t ms) { nextRollingRecoveryTime = static_cast<int64_t>(ms); }
    int64_t getRemainingTimeBeforeRecoveryRolling() const;

    // Items and grants.
    void addPlayerItem(int commodityId, int count) { itemMap.emplace(commodityId, count); }
    void setItemNum(int commodityId, int count);
    void addCommodity(int commodityId, int count);
    bool checkMultiGetItem(const int& commodityId) const;
    EGiftResultCode checkGetItemResultCode(const int& commodityId, const int& count);
    static void DispatchItemChangedEvent(int itemType, int itemId, const std::string& itemName, int before, int after,
                                         const std::string& reason);

    // Account-link markers: files in the writable folder that survive a restart.
    static void setLinkingFlag();
    static bool isLinkingFlagON();
    static void clearLinkingFlag();
    static void setUnlinkingFlag();
    static bool isUnlinkingFlagON();
    static void clearUnlinkingFlag();
    static void setApplelinkingFlag();
    static bool isApplelinkingFlagON();
    static void clearApplelinkingFlag();
    static bool isAppleLoggedIn() { return isApplelinkingFlagON(); }
    // The type from the platform's sign-in: Apple while its marker and token are held, otherwise none.
    void checkConnectState();
    std::string getConnectTypeString() const;
    std::string getConnectToken() const;
    void logoutCurrentConnect();
    void setData(const std::string& key, const std::string& value);

    // Coin and clover counts of a stage result, held back until the map has played its reward animation.
    void initStageResultUpdatedCoinAndClover();
    void setStageResultUpdatedCoinAndClover(int newCoin, int newClover);
    void reflectStageResultUpdatedCoinAndClover();
    // The clovers the held-back stage result will set.
    int getStageResultClover() const { return stageResultClover; }
    // An overtake reward stays out of the shown coins while its scene counts it up; given back once.
    void setOvertakeResultUpdatedResources(int reward);
    void reflectOvertakeResultUpdatedResources();

    // Stage records.
    PlayerStageData* addPlayerStageData(int stageId, int score, int star, int continueCount);
    PlayerStageData* getPlayerStageData(int stageId) const;
    PlayerStageData* getPlayerClearedStageData(int stageId) const;
    const std::vector<std::unique_ptr<PlayerStageData>>& getPlayerStageDataList() const { return playerStageDataList; }

    // Progress.
    bool isUnlockedStage(int stageId) { return stageId <= getProgressStageId(); }
    bool isClearedStage(int stageId) { return stageId <= getClearedStageId(); }
    bool isUnlockedMap(int mapId) const { return mapId <= lastUnlockedNormalMapId; }
    void updateStageId();

    // Flags; counting by map throws std::out_of_range for a record whose stage has no master.
    int getFlagCount(int minStar) const;
    int getFlagCount(int mapId, int minStar) const;
    bool isFlagCompleted(int mapId, int minStar) const;
    bool isFlagCompleted(int mapId) const { return isFlagCompleted(mapId, 3); }
    bool isGreatFlagCompleted(int mapId) const { return isFlagCompleted(mapId, 4); }
    bool isRainbowFlagCompleted(int mapId) const { return isFlagCompleted(mapId, 5); }

    // Map unlock keys.
    void addMapUnlockKey(int mapId, int order, const std::string& fromPlayerId, uint64_t fromGiftboxSeq);
    void clearMapUnlockKeyList() { mapUnlockKeyList.clear(); }
    bool isMapUnlockKeyCompleted(int mapId) const;
    // Drops every held key of an area, keeping the others in order.
    void deleteMapUnlockKeyByMapId(int mapId);
    const std::vector<std::unique_ptr<PlayerMapUnlockKeyData>>& getMapUnlockKeyList() const { return mapUnlockKeyList; }

    // Trial stages.
    void addTrialPlayerStageData(int stageNo, int stageId, int star);
    void sortTrialPlayerStageDataList();
    int getTrialPlayerStageNo(int stageId) const;
    void clearTrialPlayerStageDataList() { trialPlayerStageDataList.clear(); }
    // Sorted by stageNo.
    const std::vector<std::unique_ptr<TrialPlayerStageData>>& getTrialPlayerStageDataList() const {
        return trialPlayerStageDataList;
    }

    // Owned pieces.
    void addPlayerMipoData(const int& mipoId, const int& level, const int& skillLevel, const int& myMipoIndex,
                           const bool& boostTargetFlag, const int& addLimitLevel, const int& addScore);
    // One row of a "playerMipo" list; a row of a piece without a master is dropped with a log line.
    void addPlayerMipoData(const rapidjson::Value& object);
    PlayerMipoData* getPlayerMipoData(int mipoId) const;
    // The first owned piece, by id, that the predicate accepts.
    PlayerMipoData* findPlayerMipoData(const std::function<bool(const PlayerMipoData&)>& predicate) const;
    // Throws std::out_of_range while no piece is owned.
    PlayerMipoData* getPlayerMipoMinIdData() const;
    bool isMipoSkillLevelMax(int mipoId) const;
    void incrementMipoSkillLevel(int mipoId);
    void clearMipoBoostTargetFlag();
    bool hasLevelUppedMipo() const;
    // A piece drawn again turns into rubies or coins.
    void addGachaCurrency(int mipoId);
    // A master load frees the skill rows the owned pieces hold; this takes them again.
    void refreshMipoMasters();

    // Companion slots. Throws std::out_of_range for a piece the player does not own.
    void setMyMipoData(const std::vector<int>& mipoIds);
    // Throws std::out_of_range past the filled slots.
    PlayerMipoData* getPlayerMipoDataByIndex(int index) const;
    // The owned pieces are dropped until the server's answer lists them again.
    void setMyMipoDataToServer(const std::vector<int>& mipoIds, const int& backgroundId,
                               const std::function<void()>& done, bool showOverlay);
    // The answer of a companion choice: every row of "playerMipo".
    void receiveSetMyMipo(const rapidjson::Value& answer);
    void expandMyMipoCount();
    int getAvgMyMipoScore() const;
    int getSumMyMipoScore() const;

    // Formations 1 to 3.
    void setMipoDeckData(const rapidjson::Value& object);
    void setMipoDeckData(int deckId, int backgroundMipoId, int id0, int id1, int id2);
    MipoDeckData* getMipoDeckData(int deckId) const;
    void clearMipoDeckDataAll();

    // Scores. A piece the player does not own scores 50.
    int getMipoScoreWithoutScoreUp(int mipoId) const;
    int getMipoScore(int mipoId) const;
    // The owned pieces, highest score (with score-ups) first; equal scores keep ascending id.
    std::vector<PlayerMipoData*> getMipoListOrderedByScoreDesc() const;
    // Throws std::out_of_range when the skill's piece is not owned.
    int getScoreUpSkillAppliedMipoScore(int mipoId, int skillMipoId) const;
    int getMipoNextLevelScore(int mipoId) const;
    int getMipoPrevLevelScore(int mipoId) const;
    bool isMipoLevelupAble(int mipoId) const;
    bool isMipoLevelupAbleAtCurrentCoin(int mipoId) const;
    int getMipoLevelupCoin(int mipoId) const;
    bool isScoreUpMipoId(int mipoId) const { return mipoId == scoreUpMipoId; }
    bool isFestScoreUpMipoId(int mipoId) const;
    // The boosted pieces of the fest running now, while one of its terms is open (PlayerDataFest.cpp).
    void updateFestScoreUpMipoIdList();

    std::string playerId;
    std::string userName;
    int pictureId = 0;
    std::string friendCode;
    int ruby = 0;
    int freeRuby = 0;
    int coin = 0;
    int resurvedRuby = 0;
    int resurvedCoin = 0;
    bool stageResultUpdated = false;
    int stageResultCoin = 0;
    int stageResultClover = 0;
    int overtakeHeldCoin = 0;
    bool overtakeHeld = false;
    int64_t nextCloverRecoveryTime = 0;
    int64_t nextRollingRecoveryTime = 0;
    int totalStageFlagCount = 0;
    int myMipoCount = 0;
    int activeSkillPoint = 0;
    int totalLoginDays = 0;
    int scoreUpMipoId = -1;
    std::vector<int> festScoreUpMipoIdList;
    int lastUnlockedNormalMapId = 1;
    int progressStageId = 1;
    int clearedStageId = 0;
    std::array<std::unique_ptr<MipoDeckData>, MIPO_DECK_NUM> mipoDeckList;
    int clover = 0;
    int64_t unlimitedCloverEndTime = 0;
    int titleId = 0;
    int returnRuby = 0;
    // Draws made straight from a result in a row; the gacha window keeps it and the draw sends it.
    int consecutiveGachaCount = 0;
    int gachaPoint = 0;
    int addGachaPoint = 0;
    // 0 none, 1 Facebook, 2 Google, 3 Apple.
    int connectType = 0;
    std::map<int, int> itemMap;
    std::map<int, std::unique_ptr<PlayerMipoData>> playerMipoMap;
    MyMipoData myMipoData;
    std::map<int, int> gachaCountMap;
    DailyMissionData dailyMissionData;
    // A just-achieved mission with a master is announced on the ticker.
    void addAreaMissionData(int areaMissionId, int currentCount, int isReceivedReward, int isJustAchieved);
    AreaMissionData* getAreaMissionData(int areaMissionId) const;
    // Every mission of the map has its reward received; a map without missions is complete.
    bool isAreaMissionComplete(int areaMapId) const;
    // Some mission of the map reached its count and waits for its reward.
    bool hasUnreceiveClearAreaMission(int areaMapId) const;
    // Counts n more clears of the map's last stage on its last-stage mission, when it has one.
    void checkAndSetClearLastAreaMission(int areaMapId, int n);
    std::map<int, std::unique_ptr<AreaMissionData>> areaMissionDataMap;

private:
    static bool isItem(int commodityId);
    int itemCount(int commodityId) const;

    std::vector<std::unique_ptr<PlayerMapUnlockKeyData>> mapUnlockKeyList;
    std::vector<std::unique_ptr<PlayerStageData>> playerStageDataList;
    std::vector<int> titleIdList;
    int oldTrialMapId = 0;
    int trialMapId = 0;
    int skipTicketFlag = 0;
    std::vector<std::unique_ptr<TrialPlayerStageData>> trialPlayerStageDataList;
};
