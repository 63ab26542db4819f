// Invite campaigns: the campaign masters and their count rewards, which campaign is active, and the player's
// standing in it as the server reports it: the people invited, the rewards for invite counts and the inviter.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Data/Info/DataFields.h"
#include "Data/Mast/EventInviteMast.h"
#include "Data/Mast/EventInviteRewardMast.h"
#include "Data/Mast/MastTable.h"

// A person of the campaign with the reward that person's invitation brought.
#define MIPO_INVITE_PERSON_FIELDS(F)                           \
    F(std::string, PlayerId, playerId, {})                     \
    F(std::string, PlayerName, playerName, {})                 \
    F(int, PictureId, pictureId, 0)                            \
    F(int, FacebookFlg, facebookFlg, 0)                        \
    F(std::string, FacebookPictureUrl, facebookPictureUrl, {}) \
    F(int, TitleId, titleId, 0)                                \
    F(int, FriendStatus, friendStatus, 0)                      \
    F(int, CommodityId, commodityId, 0)                        \
    F(int, ParamId, paramId, 0)                                \
    F(int, Amount, amount, 0)

#define MIPO_INVITE_PLAYER_FIELDS(F) \
    MIPO_INVITE_PERSON_FIELDS(F)     \
    F(int, InviteCount, inviteCount, 0)

// One person the player invited, with the reward that person brought; one record per invite count.
class InvitePlayerData {
public:
    MIPO_INVITE_PLAYER_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~InvitePlayerData() = default;

private:
    MIPO_INVITE_PLAYER_FIELDS(MIPO_DATA_MEMBER)
};

#define MIPO_ACHIEVEMENT_REWARD_FIELDS(F) \
    F(int, InviteCount, inviteCount, 0)   \
    F(int, CommodityId, commodityId, 0)   \
    F(int, ParamId, paramId, 0)           \
    F(int, Amount, amount, 0)

// The reward for reaching an invite count.
class AchievementRewardData {
public:
    MIPO_ACHIEVEMENT_REWARD_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~AchievementRewardData() = default;

private:
    MIPO_ACHIEVEMENT_REWARD_FIELDS(MIPO_DATA_MEMBER)
};

#define MIPO_INVITED_ME_FIELDS(F)        \
    F(std::string, EventId, eventId, {}) \
    MIPO_INVITE_PERSON_FIELDS(F)

// The person who invited the player, with the reward the invitation brought.
class InvitedMeData {
public:
    MIPO_INVITED_ME_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~InvitedMeData() = default;

private:
    MIPO_INVITED_ME_FIELDS(MIPO_DATA_MEMBER)
};

class FriendInviteInfo {
public:
    static FriendInviteInfo* getInstance();
    FriendInviteInfo() = default;
    virtual ~FriendInviteInfo() = default;
    FriendInviteInfo(const FriendInviteInfo&) = delete;
    FriendInviteInfo& operator=(const FriendInviteInfo&) = delete;

    void clearAllMaster() {
        eventInviteMastMap.clear();
        eventInviteRewardMastMap.clear();
    }
    void AddEventInviteMastFromJson(const rapidjson::Value& json) {
        EventInviteMast::make(json, eventInviteMastMap.filer());
    }
    void AddEventInviteRewardMastFromJson(const rapidjson::Value& json) {
        EventInviteRewardMast::make(json, eventInviteRewardMastMap.filer());
    }

    // Of the campaigns that started strictly before now, the last in eventId order (compared as text); a campaign
    // has no end and gives way only to one that sorts after it. Null before any has started.
    EventInviteMast* getActiveEventInvite() const;
    // A campaign's reward rows of one kind, in table order.
    std::vector<EventInviteRewardMast*> getInviteRewardMast(const std::string& eventId, int rewardType) const {
        return eventInviteRewardMastMap.select(
            eventId, [rewardType](const EventInviteRewardMast& row) { return row.rewardType == rewardType; });
    }

    virtual std::string getEventId() const { return eventId; }
    virtual void setEventId(std::string id) { eventId = std::move(id); }
    virtual int getInviteCount() const { return inviteCount; }
    virtual void setInviteCount(int count) { inviteCount = count; }

    // Overwrites the record of that count, or files a new one in ascending count.
    void addInvitePlayerData(const std::string& playerId, const std::string& playerName, int pictureId, int facebookFlg,
                             const std::string& facebookPictureUrl, int titleId, int friendStatus, int commodityId,
                             int paramId, int amount, int count);
    InvitePlayerData* getInvitePlayerData(int count) const;
    void addAchievementRewardData(int count, int commodityId, int paramId, int amount);
    AchievementRewardData* getAchievementRewardData(int count) const;
    // An empty player id stands for the first record in id order.
    void addInvitedMeData(const std::string& event, const std::string& playerId, const std::string& playerName,
                          int pictureId, int facebookFlg, const std::string& facebookPictureUrl, int titleId,
                          int friendStatus, int commodityId, int paramId, int amount);
    InvitedMeData* getInvitedMeData(const std::string& playerId) const;
    // The campaign id and the invite count stay.
    void clearInviteData() {
        invitePlayerDataList.clear();
        achievementRewardDataList.clear();
    }
    void clearInvitedMeData() { invitedMeDataMap.clear(); }

    mast::SingleTable<&EventInviteMast::eventId> eventInviteMastMap;
    mast::ListTable<&EventInviteRewardMast::eventId> eventInviteRewardMastMap;

private:
    std::string eventId;
    int inviteCount = 0;

public:
    std::vector<std::unique_ptr<InvitePlayerData>> invitePlayerDataList;
    std::vector<std::unique_ptr<AchievementRewardData>> achievementRewardDataList;
    std::map<std::string, std::unique_ptr<InvitedMeData>> invitedMeDataMap;
};
