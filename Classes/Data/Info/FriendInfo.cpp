// The friend store: the friend list with its ranks, the friends' event-map progress, the last search, and the
// record of clovers and unlock keys asked for and sent that decides which sends remain.
#include "Data/Info/FriendInfo.h"

#include <algorithm>

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"

namespace {

// A gift of this type is a friend's request; clovers are commodity 101.
constexpr int GIFT_TYPE_REQUEST = 13;

}  // namespace

// Friend rows are kept by player id, and their ranks are adjusted as rows come and go: server rows
// bring a rank, rows added locally take one from rankNewRow, and deleteAndUpdateFriendData closes
// the gap of a removed row. Favours sent are appended to a record per player, and the check
// methods allow a send while no matching entry stands there. The server's answer rebuilds these
// records, and later sends and replies extend them. The player's own row sits among the friends,
// so counting, the check for presents to all and the removal of Facebook friends leave it out.
void PlayerToPlayerSendData::set(const std::string& newPlayerId, ESendType sendType, int mapId) {
    playerId = newPlayerId;
    sendList.push_back(std::make_unique<SendData>(SendData{sendType, mapId}));
}

bool PlayerToPlayerSendData::containSendData(const std::function<bool(const SendData&)>& predicate) const {
    return std::any_of(sendList.begin(), sendList.end(), [&](const auto& entry) { return predicate(*entry); });
}

bool PlayerToPlayerSendData::isRequestedClover() const {
    return containSendData([](const SendData& e) { return e.sendType == REQUEST_CLOVER; });
}

bool PlayerToPlayerSendData::isPresentedClover() const {
    return containSendData([](const SendData& e) { return e.sendType == PRESENT_CLOVER; });
}

// The map has to match too: a request recorded for map 3 does not block one for map 4.
bool PlayerToPlayerSendData::isRequestedMapUnlock(int mapId) const {
    return containSendData([mapId](const SendData& e) { return e.sendType == REQUEST_MAP_UNLOCK && e.mapId == mapId; });
}

bool PlayerToPlayerSendData::hasReplyGiftMapUnlock(int mapId) const {
    return containSendData([mapId](const SendData& e) { return e.sendType == REPLY_GIFT && e.mapId == mapId; });
}

// Entries are appended, so this takes the oldest of the kind and leaves later ones. Without a
// match nothing happens.
void PlayerToPlayerSendData::eraseFirst(ESendType kind) {
    auto it = std::find_if(sendList.begin(), sendList.end(), [kind](const auto& e) { return e->sendType == kind; });
    if (it != sendList.end()) sendList.erase(it);
}

// With two clover requests recorded, one is left and isRequestedClover still answers true; with
// one, the player can be asked again.
void PlayerToPlayerSendData::clearCloverSendData() {
    eraseFirst(REQUEST_CLOVER);
    eraseFirst(PRESENT_CLOVER);
}

FriendInfo* FriendInfo::getInstance() {
    return GameManager::getInstance()->getFriendInfo();
}

// Null until the own row has been added, so the result needs a check, as in getFriendCount.
FriendData* FriendInfo::getMyFriendData() const {
    return getFriendData(GameManager::getInstance()->getMyPlayerId());
}

const std::vector<std::unique_ptr<EventFriendData>>* FriendInfo::getEventFriendDataList(
    const std::string& eventId) const {
    auto it = eventFriendDataMap.find(eventId);
    return it == eventFriendDataMap.end() ? nullptr : &it->second;
}

// An event without a list and a player missing from the list both give null.
EventFriendData* FriendInfo::getEventFriendData(const std::string& eventId, const std::string& playerId) const {
    const auto* list = getEventFriendDataList(eventId);
    if (!list) return nullptr;
    for (const auto& record : *list)
        if (record->getPlayerId() == playerId) return record.get();
    return nullptr;
}

void FriendInfo::addFriendData(const std::string& playerId, const std::string& userName, int facebookFlg,
                               const std::string& facebookPictureUrl, int pictureId, int friendStatus, int titleId,
                               int totalLoginDays, int stageId, int onBridgeFlag, int stageFlagCount,
                               int stageGreatFlagCount, int stageRainbowFlagCount, int rank, int64_t friendDate,
                               int64_t lastActiveDate, int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                               const std::vector<int>& titleIdList) {
    // A known id keeps its object and only the values change, so pointers from getFriendData stay
    // valid and the row's offerDate survives.
    std::unique_ptr<FriendData>& row = friendDataMap[playerId];
    if (!row) row = std::make_unique<FriendData>();
    row->set(playerId, userName, facebookFlg, facebookPictureUrl, pictureId, friendStatus, titleId, totalLoginDays,
             stageId, onBridgeFlag, stageFlagCount, stageGreatFlagCount, stageRainbowFlagCount, rank, friendDate,
             lastActiveDate, myBackgroundMipoId, myMipoIdList, titleIdList);
}

// One pass both finds the new rank and moves the rows with fewer flags down, while rows with an
// equal count keep theirs. With counts 50, 30, 30, 10 at ranks 1, 2, 2, 4, a new 30 gets rank 2
// and the last row moves to 5. An empty list gives rank 1. Because it changes the other rows, it
// must run just once per new row, before that row is filed.
int FriendInfo::rankNewRow(int stageFlagCount) {
    // Equal counts share a rank and the next one is skipped (1, 1, 3).
    int rank = 1;
    for (auto& [id, row] : friendDataMap) {
        if (row->getStageFlagCount() > stageFlagCount)
            ++rank;
        else if (row->getStageFlagCount() < stageFlagCount)
            row->setRank(row->getRank() + 1);
    }
    return rank;
}

void FriendInfo::addFriendData(const SimplePlayerData& p) {
    const int rank = rankNewRow(p.getStageFlagCount());
    // The row goes in as a game friend: facebookFlg 0, no picture URL, friendStatus -1 and both
    // dates 0.
    addFriendData(p.getPlayerId(), p.getUserName(), 0, "", p.getPictureId(), -1, p.getTitleId(), p.getTotalLoginDays(),
                  p.getStageId(), p.getOnBridgeFlag(), p.getStageFlagCount(), p.getStageGreatFlagCount(),
                  p.getStageRainbowFlagCount(), rank, 0, 0, p.getMyBackgroundMipoId(), p.getMyMipoIdList(),
                  p.getTitleIdList());
}

void FriendInfo::addFacebookFriendData(const std::string& playerId, const std::string& userName,
                                       const std::string& facebookPictureUrl, int titleId, int totalLoginDays,
                                       int stageId, int onBridgeFlag, int stageFlagCount, int stageGreatFlagCount,
                                       int stageRainbowFlagCount, int64_t friendDate, int64_t lastActiveDate,
                                       int myBackgroundMipoId, const std::vector<int>& myMipoIdList,
                                       const std::vector<int>& titleIdList) {
    const FriendData* existing = getFriendData(playerId);
    // A player already listed keeps the current rank. Going through rankNewRow again would push
    // the rows with fewer flags down a second time.
    const int rank = existing ? existing->getRank() : rankNewRow(stageFlagCount);
    // The 1 after the name is facebookFlg, which getFriendCount and deleteFacebookFriendData go
    // by; the 1 after the picture URL is pictureId, and the -1 is friendStatus.
    addFriendData(playerId, userName, 1, facebookPictureUrl, 1, -1, titleId, totalLoginDays, stageId, onBridgeFlag,
                  stageFlagCount, stageGreatFlagCount, stageRainbowFlagCount, rank, friendDate, lastActiveDate,
                  myBackgroundMipoId, myMipoIdList, titleIdList);
}

void FriendInfo::addEventFriendData(const std::string& eventId, const std::string& playerId, int rank, int eventMapId,
                                    int eventStageId, int eventStageFlagCount) {
    // This creates the event's list when it is missing, so a new record has somewhere to go. The
    // lookup on the next line adds nothing, so the reference stays valid.
    auto& list = eventFriendDataMap[eventId];
    EventFriendData* record = getEventFriendData(eventId, playerId);
    if (!record) record = list.emplace_back(std::make_unique<EventFriendData>()).get();
    record->set(playerId, rank, eventMapId, eventStageId, eventStageFlagCount);
}

// The table owns a record of its own for each player. One already there is refilled in place, so
// pointers from earlier lookups stay valid.
void FriendInfo::copyInto(Table<SimplePlayerData>& table, const SimplePlayerData& player) {
    std::unique_ptr<SimplePlayerData>& record = table[player.getPlayerId()];
    if (!record) record = std::make_unique<SimplePlayerData>();
    record->set(&player);
}

void FriendInfo::addSearchFriendData(const SimplePlayerData& player) {
    copyInto(searchFriendDataMap, player);
    // This has to follow the copy, so that a search result carries no offer date whatever the
    // given player had.
    searchFriendDataMap[player.getPlayerId()]->setOfferDate(0);
}

void FriendInfo::deleteAndUpdateFriendData(const std::string& playerId) {
    auto it = friendDataMap.find(playerId);
    if (it == friendDataMap.end()) return;
    StageInfo::getInstance()->deleteFriendRankingData(playerId);
    // The rank is read before the other rows move up, and the erase comes last because it ends the
    // iterator's life. Removing rank 2 from 1, 2, 3, 4 leaves 1, 2, 3; removing one of the first
    // two from 1, 1, 3 leaves 1, 2.
    const int removedRank = it->second->getRank();
    for (auto& [id, row] : friendDataMap)
        if (row->getRank() > removedRank) row->setRank(row->getRank() - 1);
    friendDataMap.erase(it);
}

void FriendInfo::deleteFacebookFriendData() {
    // The ids are copied first because deleteAndUpdateFriendData erases from the map this loop
    // walks, which would invalidate the iterator. The copies also stay readable after the row and
    // its key are gone.
    std::vector<std::string> ids;
    for (const auto& [id, row] : friendDataMap)
        if (row->getFacebookFlg() == 1 && !GameManager::getInstance()->isMyPlayerId(id)) ids.push_back(id);
    for (const std::string& id : ids) deleteAndUpdateFriendData(id);
}

void FriendInfo::clearAllData() {
    clearFriendDataMap();
    clearFriendOfferDataMap();
    clearFriendOfferedDataMap();
    clearRecommendPlayerMap();
    clearSearchFriendDataMap();
    clearPlayerToPlayerSend();
}

int FriendInfo::getFriendCount(int facebookFlg) const {
    int count = static_cast<int>(std::count_if(friendDataMap.begin(), friendDataMap.end(), [&](const auto& entry) {
        return entry.second->getFacebookFlg() == facebookFlg;
    }));
    // The count above includes the own row if its flag matches, so it is taken off only in that
    // case: five matching rows with the own one among them give 4.
    const FriendData* own = getMyFriendData();
    if (own && own->getFacebookFlg() == facebookFlg) --count;
    return count;
}

int FriendInfo::getFriendMaxCount() const {
    // The limit belongs to the last unlocked normal map, so it can change when the player unlocks
    // another.
    const int mapId = GameManager::getInstance()->getMyPlayerData()->lastUnlockedNormalMapId;
    return GameManager::getInstance()->getMapInfo()->mapMastMap.at(mapId).maxGameFriendCount;
}

// A repeated send adds another entry instead of replacing the first, which matters to
// clearCloverSendData, as it removes one per kind.
void FriendInfo::addPlayerToPlayerSend(const std::string& playerId, PlayerToPlayerSendData::ESendType sendType,
                                       int mapId) {
    std::unique_ptr<PlayerToPlayerSendData>& record = playerToPlayerSendMap[playerId];
    if (!record) record = std::make_unique<PlayerToPlayerSendData>();
    record->set(playerId, sendType, mapId);
}

void FriendInfo::clearCloverSendData() {
    for (auto& entry : playerToPlayerSendMap) entry.second->clearCloverSendData();
}

void FriendInfo::SetPlayerToPlayerSendFromJson(const rapidjson::Value& json) {
    // The answer replaces the records. Without this, a second load would double each entry, and
    // the single removal at the change of day would leave clover sends blocked.
    clearPlayerToPlayerSend();
    JsonUtil::Every(json, "playerToPlayerSend", [this](const rapidjson::Value& row) {
        // The server always names the player; a row without one cannot block any send and is dropped.
        const std::string playerId = JsonUtil::ExtractString(row, "playerId", "");
        if (playerId.empty()) return;
        // A row without a sendType is stored as 0, which equals none of the listed kinds and so
        // blocks no send.
        addPlayerToPlayerSend(playerId,
                              static_cast<PlayerToPlayerSendData::ESendType>(JsonUtil::ExtractInt(row, "sendType", 0)),
                              JsonUtil::ExtractInt(row, "mapId", 0));
    });
}

// A player without a record and one whose record holds no clover request are both allowed.
bool FriendInfo::checkRequestClover(const std::string& playerId) const {
    const PlayerToPlayerSendData* sent = getPlayerToPlayerSend(playerId);
    return !sent || !sent->isRequestedClover();
}

bool FriendInfo::checkPresentClover(const std::string& playerId) const {
    const PlayerToPlayerSendData* sent = getPlayerToPlayerSend(playerId);
    return !sent || !sent->isPresentedClover();
}

bool FriendInfo::checkRequestMapUnlock(const std::string& playerId, int mapId) const {
    const PlayerToPlayerSendData* sent = getPlayerToPlayerSend(playerId);
    return !sent || !sent->isRequestedMapUnlock(mapId);
}

// prepareReplyGiftMapUnlock adds the entry looked for here, so the answer turns false once a reply
// for that map is prepared, without waiting for the server.
bool FriendInfo::checkReplyRequestMapUnlock(const std::string& playerId, int mapId) const {
    const PlayerToPlayerSendData* sent = getPlayerToPlayerSend(playerId);
    return !sent || !sent->hasReplyGiftMapUnlock(mapId);
}

bool FriendInfo::checkPresentCloverAll() const {
    const GameManager* root = GameManager::getInstance();
    // One friend who can still get a clover is enough. The own row is skipped, so a player without
    // friends gets false.
    return std::any_of(friendDataMap.begin(), friendDataMap.end(), [&](const auto& entry) {
        return !root->isMyPlayerId(entry.first) && checkPresentClover(entry.first);
    });
}

void FriendInfo::onPresentCloverAsReplyAnswer(const std::string& playerId, int resultCode, const Done& done) {
    // Only result 0 is recorded, so after a failure checkPresentClover still allows the present.
    // The callback runs either way, so the caller is not left waiting. The map is 0 because a
    // clover belongs to none.
    if (resultCode == 0) addPlayerToPlayerSend(playerId, PlayerToPlayerSendData::PRESENT_CLOVER, 0);
    if (done) done();
}

PlayerToPlayerSendData::ESendType FriendInfo::prepareReplyGift(const std::string& sendPlayerId, int giftType,
                                                               int commodityId, int mapId) {
    // What was asked for picks the reply: commodity 101 gives REPLY_REQUEST_CLOVER, and any other
    // gives REPLY_REQUEST_MAP_UNLOCK. Returning here keeps requests away from the recording below.
    if (giftType == GIFT_TYPE_REQUEST)
        return commodityId == COMMODITY_CLOVER ? PlayerToPlayerSendData::REPLY_REQUEST_CLOVER
                                               : PlayerToPlayerSendData::REPLY_REQUEST_MAP_UNLOCK;
    addPlayerToPlayerSend(sendPlayerId, PlayerToPlayerSendData::REPLY_GIFT, mapId);
    return PlayerToPlayerSendData::REPLY_GIFT;
}

// A key needs no choice of type. Its thanks are recorded under the map of the key, so thanks for
// map 3 leave a reply for map 4 open.
PlayerToPlayerSendData::ESendType FriendInfo::prepareReplyGiftMapUnlock(const PlayerMapUnlockKeyData& key) {
    addPlayerToPlayerSend(key.fromPlayerId, PlayerToPlayerSendData::REPLY_GIFT, key.mapId);
    return PlayerToPlayerSendData::REPLY_GIFT;
}
