#include "Data/Info/FriendInviteInfo.h"

#include "App/GameManager.h"

FriendInviteInfo* FriendInviteInfo::getInstance() {
    return GameManager::getInstance()->getFriendInviteInfo();
}

EventInviteMast* FriendInviteInfo::getActiveEventInvite() const {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    EventInviteMast* active = nullptr;
    for (const auto& [id, campaign] : eventInviteMastMap) {
        if (campaign->startDate < now) active = campaign.get();
    }
    return active;
}
