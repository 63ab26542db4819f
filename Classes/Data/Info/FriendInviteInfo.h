// Friend invitations. Its master side: the invitation campaigns and their count rewards.
#pragma once

#include <string>
#include <vector>

#include "Data/Mast/EventInviteMast.h"
#include "Data/Mast/EventInviteRewardMast.h"
#include "Data/Mast/MastTable.h"

class FriendInviteInfo {
public:
    static FriendInviteInfo* getInstance();
    FriendInviteInfo() = default;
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

    // Of the campaigns that started strictly before now, the last in ascending eventId; a campaign has no end and
    // gives way only to one that sorts after it. Null before any has started.
    EventInviteMast* getActiveEventInvite() const;
    // A campaign's reward rows of one kind, in table order.
    std::vector<EventInviteRewardMast*> getInviteRewardMast(const std::string& eventId, int rewardType) const {
        return eventInviteRewardMastMap.select(
            eventId, [rewardType](const EventInviteRewardMast& row) { return row.rewardType == rewardType; });
    }

    mast::SingleTable<&EventInviteMast::eventId> eventInviteMastMap;
    mast::ListTable<&EventInviteRewardMast::eventId> eventInviteRewardMastMap;
};
