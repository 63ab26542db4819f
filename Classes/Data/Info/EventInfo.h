// The event store: the event masters (events, reward steps, the areas each sub-event opens and their missions, the
// all-area missions, the fest terms, boosted pieces and ranking rewards), the running events as the server lists
// them, the campaigns of the normal map (rainbow-flag challenge, map pouch, offer wall), the player's event mission
// progress and the ranking fest's state with its score-up bonus. Its topics are spread over EventInfo*.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Core/FestTerm.h"
#include "Data/Info/EventAllAreaMissionData.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventPeriodData.h"
#include "Data/Info/FestData.h"
#include "Data/Mast/AreaMissionMast.h"
#include "Data/Mast/EventAllAreaMissionGroupOpenMast.h"
#include "Data/Mast/EventAllAreaMissionMast.h"
#include "Data/Mast/EventAreaMissionMast.h"
#include "Data/Mast/EventAreaOpenMast.h"
#include "Data/Mast/EventFesBoostMipoMast.h"
#include "Data/Mast/EventFesDetailMast.h"
#include "Data/Mast/EventFesRankingRewardMast.h"
#include "Data/Mast/EventMast.h"
#include "Data/Mast/EventRewardMast.h"
#include "Data/Mast/MastTable.h"

class FriendData;

class EventInfo {
public:
    using EFestTerm = FestTerm::EFestTerm;
    using enum FestTerm::EFestTerm;
    // What getFestStatus answers.
    enum EFestStatus : int { NOT_FEST = 0, NOT_ENTERED = 1, ENTERED = 2, AGGREGATING = 3, ENDED = 4 };
    // A band of ranks; `second` is 0 for a band of one rank.
    using RankRange = std::pair<int, int>;

    // The most a point event holds.
    static constexpr int EVENT_POINT_MAX = 999;
    // A mission of this kind counts the completed missions of its list.
    static constexpr int MISSION_TYPE_COMPLETE_COUNT = 9100;
    // The steps of a mission chain of this kind differ in targetScore.
    static constexpr int MISSION_TYPE_TARGET_SCORE = 1300;

    static EventInfo* getInstance();
    EventInfo();
    virtual ~EventInfo();
    EventInfo(const EventInfo&) = delete;
    EventInfo& operator=(const EventInfo&) = delete;

    // ---- Masters ----
    // Leaves the area-mission copies, the event table and every player-side member alone.
    void clearAllMaster();
    void AddEventMastFromJson(const rapidjson::Value& json);
    void AddEventAreaOpenMastFromJson(const rapidjson::Value& json);
    void AddEventAreaMissionMastFromJson(const rapidjson::Value& json);
    void AddEventRewardMastFromJson(const rapidjson::Value& json);
    void AddEventAllAreaMissionGroupOpenMastFromJson(const rapidjson::Value& json);
    void AddEventAllAreaMissionMastFromJson(const rapidjson::Value& json);
    void AddEventFesDetailMastFromJson(const rapidjson::Value& json);
    void AddEventFesBoostMipoMastFromJson(const rapidjson::Value& json);
    void AddEventFesRankingRewardMastFromJson(const rapidjson::Value& json);

    EventMast* getEventMast(const std::string& eventId) const { return eventMastMap.find(eventId); }

    // ---- The event table ----
    void clearEventDataList();
    // Overwrites the sub-event of that id in place, or appends it.
    void addEventData(const std::string& eventId, int32_t eventSubId, int32_t type, int64_t startDate, int64_t endDate,
                      int32_t reOpenFlag, int32_t eventButtonFlag, int32_t point, int32_t maxPoint,
                      bool festRankingRewardNoticeFlag, const std::vector<AlreadyGetIndex>& alreadyGetRewardList,
                      const std::vector<ExtInfo>& extInfoList);
    const std::vector<std::unique_ptr<EventData>>* getEventData(const std::string& eventId) const;
    EventData* getEventData(const std::string& eventId, int32_t eventSubId) const;
    // The first sub-event of that kind.
    EventData* getEventData(const std::string& eventId, EventData::EEventType type) const;
    // The fest or dojo running now, start and end both excluded.
    EventData* getActiveFestEventData() const;
    EventData* getActiveDojoEventData() const;
    bool isPointEvent(const std::string& eventId) const;
    bool isRankingFest(const std::string& eventId) const;
    bool isDojo(const std::string& eventId) const;

    // ---- Received rewards ----
    bool isAlreadyItem(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index) const;
    void addAlreadyItem(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId, int32_t index);
    bool isEventComplete(const std::string& eventId) const;
    // A reward of a mission sub-event is reachable and not yet received: the badge of the event's button.
    bool isExistGetItem(const std::string& eventId) const;
    bool isRewardBoxComplete(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId) const;

    // ---- Event points ----
    bool isEventPointCommodityId(const std::string& eventId, int commodityId) const;
    // 22 receivable, 26 over the point cap, 30 no point sub-event for it (the player's own check applies).
    int checkGetEventPointResultCode(const std::string& eventId, int commodityId, int amount) const;

    // ---- Reward and area masters ----
    const std::vector<std::unique_ptr<EventRewardMast>>* getEventRewardMastList(const std::string& eventId) const;
    std::vector<EventRewardMast*> getEventRewardMastList(const std::string& eventId, int32_t eventSubId) const;
    EventRewardMast* getEventRewardMast(const std::string& eventId, int32_t eventSubId, int32_t rewardBoxId,
                                        int32_t index) const;
    std::vector<EventRewardMast*> getEventRewardMastFromRewardBoxId(const std::string& eventId, int32_t eventSubId,
                                                                    int32_t rewardBoxId) const;
    EventAreaOpenMast* getEventAreaOpenMast(const std::string& eventId, int32_t eventSubId) const;

    // ---- Flags of the challenge and pouch answers ----
    virtual bool getLotteryFlag() const { return lotteryFlag; }
    virtual void setLotteryFlag(bool flag) { lotteryFlag = flag; }
    virtual bool getSettingFlag() const { return settingFlag; }
    virtual void setSettingFlag(bool flag) { settingFlag = flag; }

    // ---- Rainbow-flag challenge (EventInfoPeriods.cpp) ----
    void addEventRainbowFlagData(int64_t rainbowFlagEventSeq, int64_t startDate, int64_t endDate, int32_t stageCnt);
    void clearEventRainbowFlagDataList();
    EventRainbowFlagData* getRainbowFlagEventData() const;
    // The first period in list order that starts after the given one.
    EventRainbowFlagData* getNextRainbowFlagEventData(const EventRainbowFlagData* period) const;
    // The table holds one stage: each add replaces it.
    void addEventRainbowFlagChallengeData(int32_t stageId, bool clearFlag);
    void clearEventRainbowFlagChallengeDataList() { rainbowFlagChallengeMap.clear(); }
    bool isRainbowFlagChallengeStage(int32_t stageId) const { return rainbowFlagChallengeMap.count(stageId) > 0; }
    const std::map<int32_t, bool>& getRainbowFlagChallengeDataList() const { return rainbowFlagChallengeMap; }
    // Asks the server for the challenge stage unless the running period is the one asked last.
    void reqRainbowChallengeStageInfo(const std::function<void()>& callback);

    // ---- Map pouch ----
    void addMapPouchData(int64_t mapPouchEventSeq, int32_t eventType, int64_t startDate, int64_t endDate);
    void clearMapPouchDataList();
    MapPouchData* getMapPouchData() const;
    MapPouchData* getMapPouchData(int64_t mapPouchEventSeq) const;
    void addMapPouchStageData(int64_t mapPouchEventSeq, int32_t stageId, int64_t limitDate, bool receivedFlag,
                              const PouchRewardList& rewardList);
    bool isMapPouchStageData(int32_t stageId) const { return mapPouchStageDataMap.count(stageId) > 0; }
    const std::map<int32_t, std::unique_ptr<MapPouchStageData>>& getMapPouchStageDataList() const {
        return mapPouchStageDataMap;
    }
    MapPouchStageData* getMapPouchStageDataList(int32_t stageId) const;
    void clearMapPouchStageDataList() { mapPouchStageDataMap.clear(); }
    void reqMapPouchStageInfo(const std::function<void()>& callback);
    void addMapPouchGetData(int64_t mapPouchEventSeq, int32_t stageId, const PouchRewardList& rewardList);
    void clearMapPouchGetDataList() { mapPouchGetDataMap.clear(); }
    MapPouchGetData* getMapPouchGetData(int32_t stageId) const;

    // ---- Offer wall ----
    void addOfferWallEventData(int64_t offerWallEventSeq, int64_t startDate, int64_t endDate);
    void clearOfferWallEventDataList() { offerWallEventDataList.clear(); }
    OfferWallEventData* getOfferWallEventData() const;
    bool isOfferWall() const { return getOfferWallEventData() != nullptr; }

    // ---- Area and all-area missions (EventInfoMissions.cpp) ----
    void addEventAreaMissionData(int32_t eventAreaMissionId, int32_t currentCount, int32_t isReceivedReward,
                                 int32_t isJustAchieved);
    void addEventAllAreaMissionData(int32_t eventAllAreaMissionId, int32_t currentCount, int32_t isReceivedReward,
                                    int32_t isJustAchieved);
    EventAllAreaMissionData* getEventAreaMissionData(int32_t eventAreaMissionId) const;
    EventAllAreaMissionData* getEventAllAreaMissionData(int32_t eventAllAreaMissionId) const;
    void addAreaMissionCompleteCount(const std::string& eventId, int32_t eventSubId, int32_t n);
    void addAllAreaMissionCompleteCount(const std::string& eventId, int32_t n);
    void clearEventAreaMissionDataList() { eventAreaMissionDataMap.clear(); }
    void clearEventAllAreaMissionDataList() { eventAllAreaMissionDataMap.clear(); }
    // One visible step per chain of missions.
    std::vector<EventAreaMissionMast*> getEventAreaMissionMast(const std::string& eventId, int32_t eventSubId) const;
    std::vector<EventAllAreaMissionMast*> getEventAllAreaMissionMast(const std::string& eventId) const;
    // Open from its sub-event's start to one day past its end, both included.
    bool isEventAllAreaMissionGroup(const std::string& eventId, int32_t eventAllAreaMissionGroup) const;
    // Rebuilds the copies of one area map's missions in the shape of normal area missions and returns them.
    std::vector<AreaMissionMast*> getEventAreaMission(int32_t areaMapId);
    bool isExistAreaMissionReward(const std::string& eventId) const;
    bool isAreaMissionComplete(const std::string& eventId) const;
    bool isExistAllAreaMissionReward(const std::string& eventId) const;

    // ---- Fest state (EventInfoFest.cpp) ----
    bool isFestEntry(const std::string& eventId) const { return !festDataList.empty(); }
    int getFestStatus(const std::string& eventId) const;
    bool isFestRankingRewardNoticeFlag(const std::string& eventId) const;
    // Term n counts from 1 (n <= 0 gives the first); null past the event's terms.
    EventFesDetailMast* getFestDetailMast(const std::string& eventId, int n) const;
    EventFesDetailMast* getCurrentFestDetailMast(const std::string& eventId) const;
    int64_t getCurrentTermEndDate(const std::string& eventId) const;
    EFestTerm getFestTermId(const std::string& eventId) const;

    FestData* addFestData(int fesTermId, int fixFlag, int myRank);
    FestData* getFestData(int fesTermId) const;
    // The running term's result; after the last term, the third term's.
    FestData* getCurrentFestData(const std::string& eventId) const;
    FestRankingData* getMyFestRankingData(const std::string& eventId) const;
    // Forgets the fest players and the term results; the point ranking stays.
    void clearFestRankingData();

    void addFestPlayer(const std::string& playerId, const std::string& userName, int facebookFlg,
                       const std::string& facebookPictureUrl, int pictureId, int friendStatus, int titleId,
                       int totalLoginDays, int stageId, int stageFlagCount, int stageGreatFlagCount,
                       int stageRainbowFlagCount, int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                       const std::vector<int>& titleIdList);
    FriendData* getFestPlayer(const std::string& playerId) const;

    FestPointRankingData* addFestPointRankingData(const std::string& playerId, int rank, int fesPoint);
    FestPointRankingData* getFestPointRankingData(const std::string& playerId) const;
    RewardData* addFestPointRankingGetRewardData(int commodityId, int paramId, int amount);
    void clearFestPointRankingData() { festPointRankingDataList.clear(); }
    void clearFestPointRankingGetRewardData() { festPointRankingGetRewardDataList.clear(); }
    // The point ranking in rank order, and the point-ranking rewards the last ranking answer granted.
    const std::vector<std::unique_ptr<FestPointRankingData>>& getFestPointRankingDataList() const {
        return festPointRankingDataList;
    }
    const std::vector<std::unique_ptr<RewardData>>& getFestPointRankingGetRewardDataList() const {
        return festPointRankingGetRewardDataList;
    }

    static RankRange getFestRankRange(int rank);
    static RankRange getFestRankSet(int n);
    static int getFestRankToSet(int rank);
    static RankRange getFestPointRankSet(int n);
    static int getFestPointRankToSet(int rank);

    std::vector<EventFesRankingRewardMast*> getFestRankingRewardList(const std::string& eventId, int rewardType,
                                                                     int fesTermId, int rankDispOrder) const;
    std::vector<EventFesRankingRewardMast*> getFestRankLucky(const std::string& eventId, int fesTermId) const;
    // The event has fest reward rows of any type and term.
    bool hasFestRankingRewardMast(const std::string& eventId) const {
        const auto* rows = festRankingRewardMastMap.find(eventId);
        return rows && !rows->empty();
    }
    // The piece boosted in that slot of the fest running now, 0 without one.
    int getFestMipoBoost(int boostId) const;

    virtual int getFestAggregateTime() const { return festAggregateTime; }
    virtual int getFestRewardTime() const { return festRewardTime; }
    virtual int getFestPreRank() const { return festPreRank; }
    virtual int getFestNowRank() const { return festNowRank; }
    bool isFestRankUp() const { return festPreRank != 0 && festNowRank < festPreRank; }

    // ---- Score-up bonus ----
    // The bonus counts seconds up to 40 minutes, in five steps of 720, 600, 480, 360 and 240.
    static constexpr int MAX_SCORE_BONUS_POINT = 2400;
    void updateFestScoreBalloonBonus(const rapidjson::Value& json);
    void clearFestScoreBalloonBonus();
    bool isScoreBonusPoint() const { return scoreBonusPoint > 0; }
    int getFestScoreBonusPercent() const { return getFestScoreBonusPercent(scoreBonusPoint); }
    static int getFestScoreBonusPercent(int points);
    int getFestScoreBonusIndex() const { return getFestScoreBonusIndex(scoreBonusPoint); }
    static int getFestScoreBonusIndex(int points);
    int getScoreupBonusPartTime() const { return getScoreupBonusPartTime(scoreBonusPoint); }
    static int getScoreupBonusPartTime(int points);
    static int getScoreupBonusPartMaxTime(int step);

    // ---- Fest answers (EventInfoFestJson.cpp) ----
    void updateFestRankingFromJson(const rapidjson::Value& answer);
    void updateFestPointRankingFromJson(const rapidjson::Value& object);
    void updateFestResultFromJson(const rapidjson::Value& answer);
    void updateAdminFestInfoFromJson(const rapidjson::Value& eventElement);
    void addFestPlayerFromJson(const rapidjson::Value& object);

    // Members, in the order of the store.
    mast::SingleTable<&EventMast::eventId> eventMastMap;
    mast::ListTable<&EventRewardMast::eventId> eventRewardMastMap;
    mast::ListTable<&EventAreaOpenMast::eventId> eventAreaOpenMastMap;
    mast::SingleTable<&EventAreaMissionMast::eventAreaMissionId> eventAreaMissionMastMap;
    mast::ListTable<&EventAllAreaMissionGroupOpenMast::eventId> eventAllAreaMissionGroupOpenMastMap;
    mast::SingleTable<&EventAllAreaMissionMast::eventAllAreaMissionId> eventAllAreaMissionMastMap;
    mast::SingleTable<&AreaMissionMast::areaMissionId> areaMissionMastMap;
    mast::ListTable<&EventFesDetailMast::eventId> festDetailMastMap;
    mast::ListTable<&EventFesBoostMipoMast::eventId> festBoostMipoMastMap;
    mast::ListTable<&EventFesRankingRewardMast::eventId> festRankingRewardMastMap;

    std::map<std::string, std::vector<std::unique_ptr<EventData>>> eventDataMap;
    std::map<int32_t, std::unique_ptr<EventAllAreaMissionData>> eventAreaMissionDataMap;
    std::map<int32_t, std::unique_ptr<EventAllAreaMissionData>> eventAllAreaMissionDataMap;
    std::vector<std::unique_ptr<EventRainbowFlagData>> rainbowFlagEventDataList;
    std::map<int32_t, bool> rainbowFlagChallengeMap;
    int64_t lastRainbowFlagEventSeq = -1;
    bool lotteryFlag = false;
    std::vector<std::unique_ptr<MapPouchData>> mapPouchDataList;
    std::map<int32_t, std::unique_ptr<MapPouchStageData>> mapPouchStageDataMap;
    int64_t lastMapPouchEventSeq = -1;
    bool settingFlag = false;
    std::map<int32_t, std::unique_ptr<MapPouchGetData>> mapPouchGetDataMap;
    std::vector<std::unique_ptr<OfferWallEventData>> offerWallEventDataList;
    int festAggregateTime = 30;
    int festRewardTime = 1440;
    int festPreRank = 0;
    int festNowRank = 0;
    std::unordered_map<std::string, std::unique_ptr<FriendData>> festPlayerMap;
    std::vector<std::unique_ptr<FestData>> festDataList;
    std::vector<std::unique_ptr<FestPointRankingData>> festPointRankingDataList;
    std::vector<std::unique_ptr<RewardData>> festPointRankingGetRewardDataList;
    int scoreBonusPoint = 0;
    int64_t scoreBonusPointCheckDate = 0;
    int balloonBonusCount = 0;

private:
    // The first sub-event of that kind in the event's list, or null.
    EventData* firstOfType(const std::string& eventId, int32_t type) const;
    EventData* activeOfType(int32_t type) const;
    // The index of the running term's master, or -1.
    int findCurrentFestTerm(const std::string& eventId, int64_t* termEnd) const;
};
