// The gift box and the player's own lists: the gifts of the last gift-box list with their display order and
// receive checks, what the last receive took and refused, the last rolling-lottery draw and the account penalty.
// It holds no master table, so a master load leaves it alone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Info/PlayerTypes.h"

class HttpData;
class PlayerData;

struct GiftboxData {
    // Limits from this one on (2100-01-01 00:00 UTC+9) mean the gift never expires.
    static constexpr uint64_t UNLIMITED_DATE = 4102412400000ULL;

    virtual ~GiftboxData() = default;
    virtual bool getReceivable() const { return receivable; }
    virtual void setReceivable(bool value) { receivable = value; }

    void set(uint64_t newGiftboxSeq, int newType, const std::string& newSendPlayerId, int newParamId, int newMipoId,
             int newMapId, const std::string& newDisplayName, int newPictureId, int newTitleId, int newCommodityId,
             int newNumber, uint64_t newReceiveDate, uint64_t newLimitDate, const std::string& newGiftboxMessage);
    void clear() { *this = GiftboxData(); }
    // A key for a map the player has already unlocked.
    bool isUnlockedAreaKey() const;
    // More than three keys of one map would be held.
    bool isOverflowAreaKey() const;

    uint64_t giftboxSeq = 0;
    int type = 0;
    std::string sendPlayerId;
    int paramId = 0;
    int mipoId = 0;
    int mapId = 0;
    std::string displayName;
    int pictureId = 0;
    int titleId = 0;
    int commodityId = 0;
    int number = 0;
    uint64_t receiveDate = 0;
    uint64_t limitDate = 0;
    std::string giftboxMessage;
    bool receivable = true;
};

struct GiftboxFailData {
    virtual ~GiftboxFailData() = default;
    void set(uint64_t newGiftboxSeq, EGiftResultCode newErrorCode, uint64_t newIntervalDate) {
        giftboxSeq = newGiftboxSeq;
        errorCode = newErrorCode;
        intervalDate = newIntervalDate;
    }
    void clear() { set(0, EGiftResultCode::EXPIRED, 0); }

    uint64_t giftboxSeq = 0;
    EGiftResultCode errorCode = EGiftResultCode::EXPIRED;
    // When a key of that map may be received again.
    uint64_t intervalDate = 0;
};

struct RollingResult {
    int mipoId = 0;
    int commodityId = 0;
    int countOrId = 0;
    int paramId = 0;
};

class PlayerInfo {
public:
    enum PenaltyStatus : int { NONE = 0, SUSPENDED = 2, FEST_BANNED = 4 };
    static inline const std::string NOT_LOGIN_DIALOG_NAME = "NOT_LOGIN_DLG";

    static PlayerInfo* getInstance();
    PlayerInfo() = default;
    virtual ~PlayerInfo() = default;
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    virtual int getPowerupMipoId() const { return powerupMipoId; }
    virtual void setPowerupMipoId(int mipoId) { powerupMipoId = mipoId; }

    void clearAllMaster() {}
    void clearAllData() { clearGiftboxData(); }
    void clearGiftboxData();
    void addGiftData(uint64_t giftboxSeq, int type, const std::string& sendPlayerId, int paramId, int mipoId, int mapId,
                     const std::string& displayName, int pictureId, int titleId, int commodityId, int number,
                     uint64_t receiveDate, uint64_t limitDate, const std::string& giftboxMessage);
    GiftboxData* getGiftboxData(uint64_t giftboxSeq) const;
    bool deleteGift(uint64_t giftboxSeq);
    // Rebuilds and sorts the display list.
    const std::vector<GiftboxData*>& getGiftList();
    PlayerData* getMyPlayerData() const;

    // Throws std::out_of_range for a gift not in the box.
    EGiftResultCode checkGetGiftResultCode(uint64_t giftboxSeq) const;
    // An expired gift still goes: the server answers it with 24 and it leaves the box.
    bool checkGetGift(uint64_t giftboxSeq) const;
    // The gifts that receiving all takes, in display order; endless clovers, power-ups, keys, pieces, apologies,
    // requests and operator gifts go one by one.
    std::vector<uint64_t> getReqGetGiftAllSeqList() const;
    bool checkGetGiftAll() const { return !getReqGetGiftAllSeqList().empty(); }
    // The code a single receive reports: the first refusal by sequence number, else 22.
    EGiftResultCode getGiftResultCodeOfLastReceive() const;

    const std::vector<GiftboxData*>& getReceivedGiftList() const { return receivedGiftList; }
    // The gift must be in the box.
    void addReceivedGiftData(uint64_t giftboxSeq);
    // The received gifts leave the box.
    void clearReceivedGiftList();
    void addReceiveFailGiftData(uint64_t giftboxSeq, EGiftResultCode errorCode, uint64_t intervalDate);
    GiftboxFailData* getReceiveFailGiftData(uint64_t giftboxSeq) const;
    // Expired gifts leave the box with their refusals.
    void clearReceiveFailGiftList();

    // The gift box's requests (PlayerInfoRequest.cpp). The list request empties the box first.
    void reqGetGiftboxList(const std::function<void(HttpData*)>& callback);
    // One gift, with the chosen power-up piece; the callback hears the first refusal's code, or 22.
    void reqGetGift(const std::function<void(EGiftResultCode)>& callback, uint64_t giftboxSeq);
    // What get-all takes, with no power-up piece.
    void reqGetGiftAll(const std::function<void(HttpData*)>& callback);

    void addRollingResult(int mipoId, int commodityId, int countOrId, int paramId) {
        rollingResultList.push_back({mipoId, commodityId, countOrId, paramId});
    }
    void setRollingSkillLane(int lane) { rollingSkillLane = lane; }
    int getRollingSkillLane() const { return rollingSkillLane; }
    void clearRollingResult() {
        rollingResultList.clear();
        rollingSkillLane = -1;
    }
    std::vector<RollingResult> getRollingResult() const { return rollingResultList; }

    // A fest ban only sets its flag; any other status replaces the stored one with its end.
    void setPenaltyStatus(int status, int64_t endDate);
    void clearPenaltyStatus();
    int getPenaltyStatus() const { return penaltyStatus; }
    int64_t getPenaltyEndDate() const { return penaltyEndDate; }
    // False, with the suspended-account notice, while the account is suspended.
    static bool checkLoginStatus();
    // The notice's text for a suspension ending then.
    static std::string suspensionMessage(int64_t endDate);

    bool festBanned = false;

private:
    // The gift leaves the box and every list that points at it.
    void eraseGift(uint64_t giftboxSeq);

    std::map<uint64_t, std::unique_ptr<GiftboxData>> giftboxDataMap;
    std::vector<GiftboxData*> giftList;
    std::vector<GiftboxData*> receivedGiftList;
    std::map<uint64_t, std::unique_ptr<GiftboxFailData>> failGiftDataMap;
    int powerupMipoId = 0;
    std::vector<RollingResult> rollingResultList;
    int rollingSkillLane = 0;
    int penaltyStatus = 0;
    int64_t penaltyEndDate = 0;
};
