// The friend store: the player's friends (the own row among them), their progress on event maps, the offers sent
// and received, recommended players, the last search, and the record of favours already sent to each player,
// which keeps the screens from offering a send the server would refuse.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Data/Info/DataFields.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/SimplePlayerData.h"

struct PlayerMapUnlockKeyData;

#define MIPO_EVENT_FRIEND_FIELDS(F)        \
    F(std::string, PlayerId, playerId, {}) \
    F(int, Rank, rank, 0)                  \
    F(int, EventMapId, eventMapId, 0)      \
    F(int, EventStageId, eventStageId, 0)  \
    F(int, EventStageFlagCount, eventStageFlagCount, 0)

// One friend's progress on an event map.
class EventFriendData {
public:
    MIPO_EVENT_FRIEND_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~EventFriendData() = default;

    void set(const std::string& newPlayerId, int newRank, int newEventMapId, int newEventStageId,
             int newEventStageFlagCount) {
        playerId = newPlayerId;
        rank = newRank;
        eventMapId = newEventMapId;
        eventStageId = newEventStageId;
        eventStageFlagCount = newEventStageFlagCount;
    }

private:
    MIPO_EVENT_FRIEND_FIELDS(MIPO_DATA_MEMBER)
};

// What the player has already sent to one player.
class PlayerToPlayerSendData {
public:
    // The numbers travel to and from the server as "sendType".
    enum ESendType : int32_t {
        REQUEST_CLOVER = 2,
        REPLY_REQUEST_CLOVER = 3,
        PRESENT_CLOVER = 4,
        REQUEST_MAP_UNLOCK = 5,
        REPLY_REQUEST_MAP_UNLOCK = 6,
        REPLY_GIFT = 7,
    };
    struct SendData {
        ESendType sendType = REQUEST_CLOVER;
        int mapId = 0;
    };

    // Appends one entry; the same kind may stand more than once.
    void set(const std::string& newPlayerId, ESendType sendType, int mapId);
    bool isRequestedClover() const;
    bool isPresentedClover() const;
    bool isRequestedMapUnlock(int mapId) const;
    bool hasReplyGiftMapUnlock(int mapId) const;
    bool containSendData(const std::function<bool(const SendData&)>& predicate) const;
    // The change of day removes one clover request and one clover present, not all of them.
    void clearCloverSendData();
    void clear() {
        playerId.clear();
        sendList.clear();
    }

    std::string playerId;
    std::vector<std::unique_ptr<SendData>> sendList;

private:
    void eraseFirst(ESendType kind);
};

struct GiftboxData;

class FriendInfo {
public:
    using Done = std::function<void()>;
    using ReplyDone = std::function<void(PlayerToPlayerSendData::ESendType)>;
    template <class Record>
    using Table = std::map<std::string, std::unique_ptr<Record>>;

    static FriendInfo* getInstance();
    FriendInfo() = default;
    virtual ~FriendInfo() = default;
    FriendInfo(const FriendInfo&) = delete;
    FriendInfo& operator=(const FriendInfo&) = delete;

    // Lookups; none creates anything.
    const Table<FriendData>& getFriendDataMap() const { return friendDataMap; }
    FriendData* getFriendData(const std::string& playerId) const { return find(friendDataMap, playerId); }
    FriendData* getMyFriendData() const;
    const std::vector<std::unique_ptr<EventFriendData>>* getEventFriendDataList(const std::string& eventId) const;
    EventFriendData* getEventFriendData(const std::string& eventId, const std::string& playerId) const;
    SimplePlayerData* getFriendOfferData(const std::string& id) const { return find(friendOfferDataMap, id); }
    SimplePlayerData* getFriendOfferedData(const std::string& id) const { return find(friendOfferedDataMap, id); }
    SimplePlayerData* getRecommendPlayer(const std::string& id) const { return find(recommendPlayerMap, id); }
    SimplePlayerData* getSearchFriendData(const std::string& id) const { return find(searchFriendDataMap, id); }
    const Table<SimplePlayerData>& getSearchFriendDataMap() const { return searchFriendDataMap; }
    const Table<SimplePlayerData>& getFriendOfferDataMap() const { return friendOfferDataMap; }
    const Table<SimplePlayerData>& getFriendOfferedDataMap() const { return friendOfferedDataMap; }
    const Table<SimplePlayerData>& getRecommendPlayerMap() const { return recommendPlayerMap; }

    // Rows as the server ranks them.
    void addFriendData(const std::string& playerId, const std::string& userName, int facebookFlg,
                       const std::string& facebookPictureUrl, int pictureId, int friendStatus, int titleId,
                       int totalLoginDays, int stageId, int onBridgeFlag, int stageFlagCount, int stageGreatFlagCount,
                       int stageRainbowFlagCount, int rank, int64_t friendDate, int64_t lastActiveDate,
                       int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                       const std::vector<int>& titleIdList);
    // A friend made on this device, ranked by stage flags among the rows already here.
    void addFriendData(const SimplePlayerData& player);
    void addFacebookFriendData(const std::string& playerId, const std::string& userName,
                               const std::string& facebookPictureUrl, int titleId, int totalLoginDays, int stageId,
                               int onBridgeFlag, int stageFlagCount, int stageGreatFlagCount, int stageRainbowFlagCount,
                               int64_t friendDate, int64_t lastActiveDate, int myBackgroundMipoId,
                               const std::vector<int>& myMipoIdList, const std::vector<int>& titleIdList);
    void addEventFriendData(const std::string& eventId, const std::string& playerId, int rank, int eventMapId,
                            int eventStageId, int eventStageFlagCount);
    void addFriendOfferData(const SimplePlayerData& player) { copyInto(friendOfferDataMap, player); }
    void addFriendOfferedData(const SimplePlayerData& player) { copyInto(friendOfferedDataMap, player); }
    void addRecommendPlayer(const SimplePlayerData& player) { copyInto(recommendPlayerMap, player); }
    void addSearchFriendData(const SimplePlayerData& player);

    // Removal.
    void deleteAndUpdateFriendData(const std::string& playerId);
    bool deleteFriendData(const std::string& playerId) { return friendDataMap.erase(playerId) > 0; }
    void deleteFacebookFriendData();
    bool deleteFriendOfferData(const std::string& id) { return friendOfferDataMap.erase(id) > 0; }
    bool deleteFriendOfferedData(const std::string& id) { return friendOfferedDataMap.erase(id) > 0; }
    void clearFriendDataMap() { friendDataMap.clear(); }
    void clearEventFriendDataMap() { eventFriendDataMap.clear(); }
    void clearFriendOfferDataMap() { friendOfferDataMap.clear(); }
    void clearFriendOfferedDataMap() { friendOfferedDataMap.clear(); }
    void clearRecommendPlayerMap() { recommendPlayerMap.clear(); }
    void clearSearchFriendDataMap() { searchFriendDataMap.clear(); }
    // The event lists stay.
    void clearAllData();
    void clearAllMaster() {}

    // Counts; the own row never counts.
    int getFriendCount(int facebookFlg) const;
    int getGameFriendCount() const { return getFriendCount(0); }
    int getFacebookFriendCount() const { return getFriendCount(1); }
    // Throws std::out_of_range when the player's last unlocked map has no master.
    int getFriendMaxCount() const;

    // Send records.
    void addPlayerToPlayerSend(const std::string& playerId, PlayerToPlayerSendData::ESendType sendType, int mapId);
    PlayerToPlayerSendData* getPlayerToPlayerSend(const std::string& playerId) const {
        return find(playerToPlayerSendMap, playerId);
    }
    void clearPlayerToPlayerSend() { playerToPlayerSendMap.clear(); }
    void clearCloverSendData();
    // Rebuilds the records from "playerToPlayerSend" of the answer with all player data.
    void SetPlayerToPlayerSendFromJson(const rapidjson::Value& json);

    // Whether each send is still allowed.
    bool checkRequestClover(const std::string& playerId) const;
    bool checkPresentClover(const std::string& playerId) const;
    bool checkRequestMapUnlock(const std::string& playerId, int mapId) const;
    bool checkReplyRequestMapUnlock(const std::string& playerId, int mapId) const;
    bool checkPresentCloverAll() const;

    // The answers of the sends, with the answer's result code: each records what was sent and calls back, or, for
    // a friend list that changed, shows the message and fetches the list again.
    void onRequestCloverAnswer(const std::string& playerId, int resultCode, const Done& done,
                               const Done& refused = nullptr);
    void onPresentCloverAnswer(const std::string& playerId, int resultCode, const Done& done,
                               const Done& refused = nullptr);
    void onPresentCloverAsReplyAnswer(const std::string& playerId, int resultCode, const Done& done);
    void onPresentCloverAllAnswer(int resultCode, const Done& done, const Done& refused = nullptr);
    void onRequestMapUnlockAnswer(const std::string& playerId, int mapId, int resultCode, const Done& done,
                                  const Done& refused = nullptr);
    // What a reply to a gift sends: a reply to a friend's request records nothing, any other reply records its
    // thanks before it goes out.
    PlayerToPlayerSendData::ESendType prepareReplyGift(const std::string& sendPlayerId, int giftType, int commodityId,
                                                       int mapId);
    PlayerToPlayerSendData::ESendType prepareReplyGiftMapUnlock(const PlayerMapUnlockKeyData& key);
    // The gift box's answers to friends (FriendInfoReply.cpp): a thank-you clover for a present, and the reply to
    // a request or the thanks for anything else (a map's key among them), which calls back with what was sent.
    void reqPresentCloverAsReply(const std::string& playerId, const Done& done, bool showOverlay);
    void reqReplyGift(const GiftboxData& gift, const ReplyDone& done);
    void reqReplyGiftMapUnlock(const PlayerMapUnlockKeyData& key, const ReplyDone& done);
    void showSendErrorDialog(const std::string& title, const Done& afterClose = nullptr);
    // The sends of the friend screens (FriendInfoSend.cpp), answered as above; `refused` runs when the message
    // of a changed friend list has closed, so the screen that sent can take taps again.
    void reqRequestClover(const std::string& playerId, const Done& done, const Done& refused = nullptr);
    void reqPresentClover(const std::string& playerId, const Done& done, const Done& refused = nullptr);
    void reqRequestMapUnlock(const std::string& playerId, int mapId, const Done& done, const Done& refused = nullptr);
    void reqPresentCloverAll(const Done& done, const Done& refused = nullptr);
    // Asked again after the message of a changed friend list; while empty the server is asked for the list.
    // Tests replace it.
    std::function<void()> refetchFriendList;

private:
    static void requestFriendList();
    template <class Record>
    static Record* find(const Table<Record>& table, const std::string& id) {
        auto it = table.find(id);
        return it == table.end() ? nullptr : it->second.get();
    }
    static void copyInto(Table<SimplePlayerData>& table, const SimplePlayerData& player);
    // The rank a new row of that many flags takes; the rows with fewer move down one place.
    int rankNewRow(int stageFlagCount);
    // True when the answer is the changed-list code, which has been answered with the message.
    bool friendListChanged(int resultCode, const char* titleKey, const Done& afterClose = nullptr);

    Table<FriendData> friendDataMap;
    std::map<std::string, std::vector<std::unique_ptr<EventFriendData>>> eventFriendDataMap;
    Table<SimplePlayerData> friendOfferDataMap;
    Table<SimplePlayerData> friendOfferedDataMap;
    Table<SimplePlayerData> recommendPlayerMap;
    Table<SimplePlayerData> searchFriendDataMap;
    Table<PlayerToPlayerSendData> playerToPlayerSendMap;
};
