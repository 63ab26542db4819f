// Invite campaigns: the active campaign, and the player's invited people, count rewards and inviters as the
// server reports them.
#include "Data/Info/FriendInviteInfo.h"

#include <algorithm>

#include "Core/GameManager.h"

// Picks the running campaign from the master table and files the server's invite records for later
// lookup. Invited people and count rewards are keyed by invite count and inviters by player id, so
// each add method first calls its matching getter and then overwrites the record found or creates
// a new one. The lists and the map own the records; the getters lend plain pointers, which die
// when the matching clear method runs.
FriendInviteInfo* FriendInviteInfo::getInstance() {
    return GameManager::getInstance()->getFriendInviteInfo();
}

EventInviteMast* FriendInviteInfo::getActiveEventInvite() const {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    EventInviteMast* active = nullptr;
    // The table runs in eventId order compared as text, so "10" comes before "9".
    for (const auto& [id, campaign] : eventInviteMastMap) {
        // Each started campaign replaces the one before, so the loop has to run to the end. With
        // "10" and "9" both started, "10" is visited first and "9" is returned.
        if (campaign->startDate < now) active = campaign.get();
    }
    return active;
}

namespace {

// Both kinds of invite record carry the same person and reward.
template <class Record>
void fillPerson(Record& record, const std::string& playerId, const std::string& playerName, int pictureId,
                int facebookFlg, const std::string& facebookPictureUrl, int titleId, int friendStatus, int commodityId,
                int paramId, int amount) {
    // Neither the invite count nor the campaign id is written here, as each exists in only one of
    // the two record types; the callers set them.
    record.setPlayerId(playerId);
    record.setPlayerName(playerName);
    record.setPictureId(pictureId);
    record.setFacebookFlg(facebookFlg);
    record.setFacebookPictureUrl(facebookPictureUrl);
    record.setTitleId(titleId);
    record.setFriendStatus(friendStatus);
    record.setCommodityId(commodityId);
    record.setParamId(paramId);
    record.setAmount(amount);
}

}  // namespace

void FriendInviteInfo::addInvitePlayerData(const std::string& playerId, const std::string& playerName, int pictureId,
                                           int facebookFlg, const std::string& facebookPictureUrl, int titleId,
                                           int friendStatus, int commodityId, int paramId, int amount, int count) {
    // The count is the key, not the person: a second call with count 3 and another player id
    // replaces the person stored for 3.
    InvitePlayerData* record = getInvitePlayerData(count);
    const bool added = record == nullptr;
    // The record lives on the heap, so this pointer stays good when the vector grows or is sorted.
    if (added) record = invitePlayerDataList.emplace_back(std::make_unique<InvitePlayerData>()).get();
    fillPerson(*record, playerId, playerName, pictureId, facebookFlg, facebookPictureUrl, titleId, friendStatus,
               commodityId, paramId, amount);
    // Has to come before the sort, which reads it; a new record still holds count 0 here.
    record->setInviteCount(count);
    if (added) {
        // Counts 1 and 5 followed by a new 3 end as 1, 3, 5. An overwritten record keeps its count
        // and so its place, which is why only an addition sorts.
        std::stable_sort(invitePlayerDataList.begin(), invitePlayerDataList.end(),
                         [](const auto& a, const auto& b) { return a->getInviteCount() < b->getInviteCount(); });
    }
}

InvitePlayerData* FriendInviteInfo::getInvitePlayerData(int count) const {
    for (const auto& record : invitePlayerDataList) {
        if (record->getInviteCount() == count) return record.get();
    }
    return nullptr;
}

void FriendInviteInfo::addAchievementRewardData(int count, int commodityId, int paramId, int amount) {
    AchievementRewardData* record = getAchievementRewardData(count);
    if (record == nullptr) {
        // Unlike the invited people, these stay in order of arrival.
        record = achievementRewardDataList.emplace_back(std::make_unique<AchievementRewardData>()).get();
    }
    record->setInviteCount(count);
    record->setCommodityId(commodityId);
    record->setParamId(paramId);
    record->setAmount(amount);
}

AchievementRewardData* FriendInviteInfo::getAchievementRewardData(int count) const {
    for (const auto& record : achievementRewardDataList) {
        if (record->getInviteCount() == count) return record.get();
    }
    return nullptr;
}

void FriendInviteInfo::addInvitedMeData(const std::string& event, const std::string& playerId,
                                        const std::string& playerName, int pictureId, int facebookFlg,
                                        const std::string& facebookPictureUrl, int titleId, int friendStatus,
                                        int commodityId, int paramId, int amount) {
    // An empty id stands for the first record, which keeps its key; a record is filed under "" only when none is.
    InvitedMeData* record = getInvitedMeData(playerId);
    if (record == nullptr) {
        record = (invitedMeDataMap[playerId] = std::make_unique<InvitedMeData>()).get();
    }
    record->setEventId(event);
    fillPerson(*record, playerId, playerName, pictureId, facebookFlg, facebookPictureUrl, titleId, friendStatus,
               commodityId, paramId, amount);
}

InvitedMeData* FriendInviteInfo::getInvitedMeData(const std::string& playerId) const {
    // The map is sorted, so begin() is the smallest id. A record filed under "" sorts before all
    // others and is the one found here.
    if (playerId.empty()) return invitedMeDataMap.empty() ? nullptr : invitedMeDataMap.begin()->second.get();
    auto it = invitedMeDataMap.find(playerId);
    return it == invitedMeDataMap.end() ? nullptr : it->second.get();
}
