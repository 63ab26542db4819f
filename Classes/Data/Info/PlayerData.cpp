// The local player's state: coins, rubies and clovers with their recovery and reports, items, the account-link
// marks, stage records and flags, area unlock keys, trial stages and area missions.
#include "Data/Info/PlayerData.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerAnalytics.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"
#include "Util/CommonUtil.h"

namespace {

int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

// Coins and rubies report a change only once the player held some.
void reportCurrency(int before, int after, const char* getEvent, const char* consumeEvent, const char* property) {
    // A balance of 0 before the change is not reported at all, so going from 0 to 500 stays silent
    // while 500 to 300 is sent as a consume event with change_num 200 and after_num 300. The user
    // property is skipped along with the event.
    if (PlayerAnalytics::isSilenced() || before == 0 || before == after) return;
    PlayerAnalytics::track(after > before ? getEvent : consumeEvent,
                           {{"change_num", std::abs(int64_t{after} - before)},
                            {"after_num", after},
                            {"change_reason", PlayerAnalytics::getLastEventReason()}});
    PlayerAnalytics::setUserProperty(property, after);
}

// Marker files sit in the writable folder under their bare name.
std::string markerPath(const std::string& name) {
    return engine::FileUtils::getInstance().getWritablePath() + name;
}

void writeMarker(const std::string& name) {
    // Only the file's existence matters, as hasMarker never reads it; the single byte is there
    // just to have something to write.
    const uint8_t one = 1;
    engine::FileUtils::getInstance().writeDataToFile(&one, 1, markerPath(name));
}

bool hasMarker(const std::string& name) {
    return engine::FileUtils::getInstance().isFileExist(markerPath(name));
}

void removeMarker(const std::string& name) {
    // Removing a marker that was never set does nothing.
    if (hasMarker(name)) engine::FileUtils::getInstance().removeFile(markerPath(name));
}

}  // namespace

// Adds a signed amount to a held count and keeps the result between 0 and INT_MAX. Holding 5 and
// adding -8 gives 0, and holding INT_MAX and adding 1 stays at INT_MAX. Tighter limits such as
// CLOVER_MAX are left to the caller.
int PlayerData::countAfter(int held, int64_t added) {
    // An int64 sum of an int and anything an answer can name stays inside int64 once `added` is held in range.
    const int64_t sum = int64_t{held} + std::clamp<int64_t>(added, -int64_t{INT_MAX} * 2, int64_t{INT_MAX} * 2);
    return static_cast<int>(std::clamp<int64_t>(sum, 0, INT_MAX));
}

void PlayerData::SetCoin(int count) {
    // The old count is kept because the report needs both. The new one is stored as given, without
    // a range check, so callers that add use countAfter first. The reason must be set before this
    // call, since the report reads the last one.
    const int old = coin;
    coin = count;
    reportCurrency(old, count, "gold_get", "gold_consume", "current_gold");
}

void PlayerData::SetRuby(int count) {
    const int old = ruby;
    ruby = count;
    reportCurrency(old, count, "diamond_get", "diamond_consume", "current_diamond");
}

void PlayerData::payResurvedCurrency() {
    // Set before the two setters, which read it for their reports; both changes go out under this
    // one reason.
    PlayerAnalytics::setLastEventReason("关前购买成功");
    SetCoin(coin - resurvedCoin);
    SetRuby(ruby - resurvedRuby);
    // The reservation is emptied only after it has been subtracted. The other order would pay 0.
    clearResurvedCurrency();
}

void PlayerData::clearResurvedCurrency() {
    resurvedCoin = 0;
    resurvedRuby = 0;
    // Sent both when a reservation is paid and when it is dropped, because payResurvedCurrency
    // ends here too.
    EventManager::dispatch(GameEvent::UPDATE_COIN_AT_ITEM_CANCEL);
    EventManager::dispatch(GameEvent::UPDATE_RUBY_AT_ITEM_CANCEL);
}

void PlayerData::setClover(int count) {
    const int old = clover;
    clover = count;
    // The event goes out on a rise even while tracking is silenced; silence affects only the
    // analytics below.
    if (count > old) EventManager::dispatch(GameEvent::ADD_CLOVER);
    // Unlike coins and rubies, a rise from 0 is reported here as an item change. Only the
    // current_energy property is held back when the old count was 0.
    DispatchItemChangedEvent(101, 101, "Clover", old, count, PlayerAnalytics::getLastEventReason());
    if (!PlayerAnalytics::isSilenced() && count != old && old != 0)
        PlayerAnalytics::setUserProperty("current_energy", count);
}

void PlayerData::addClover(int64_t n) {
    // countAfter stops the count at 0, and the min stops it at the top. With clovers already above
    // CLOVER_MAX, this brings them down to it.
    setClover(std::min(countAfter(clover, n), CLOVER_MAX));
}

void PlayerData::checkRecoveryClover() {
    if (clover >= CLOVER_MAX) return;
    int count = clover;
    // Catches up on every interval that has passed, not just one. If two are due and there is
    // room, the count rises by 2 and the next time moves on by two intervals. Stepping from the
    // old due time, not from now, keeps the part of an interval already waited.
    while (count < CLOVER_MAX && nextCloverRecoveryTime <= now()) {
        nextCloverRecoveryTime += CLOVER_RECOVERY_MS;
        ++count;
    }
    // Without a recovered clover nothing is set, reported or dispatched.
    if (count == clover) return;
    // A result held back for the map's reward animation counts the server's clovers at its answer: the ones that
    // come back by time since then are added to it too, or showing it would take them away again.
    if (stageResultUpdated)
        stageResultClover = std::max(stageResultClover, std::min(stageResultClover + count - clover, CLOVER_MAX));
    PlayerAnalytics::setLastEventReason("时间回复体力");
    setClover(count);
    // The currency header listens for a second one after a recovery.
    EventManager::dispatch(GameEvent::ADD_CLOVER);
}

int64_t PlayerData::getRemainingTimeBeforeRecoveryClover() {
    if (clover >= CLOVER_MAX) return 0;
    // Whole seconds, rounded toward 0. The value can be 0 or negative when a clover is due but
    // checkRecoveryClover has not run yet.
    return (nextCloverRecoveryTime - now()) / 1000;
}

void PlayerData::setUnlimitedCloverEndTime(const rapidjson::Value& object) {
    // Only a whole number of milliseconds that fits is a time; anything else leaves the old one.
    const rapidjson::Value* member = JsonUtil::FindMember(object, "unlimitedCloverEndTime");
    int64_t endTime = 0;
    if (member == nullptr || JsonUtil::ToInt64(*member, &endTime) != JsonUtil::Conversion::OK) return;
    unlimitedCloverEndTime = endTime;
    // While the unlimited time runs, the clovers are filled as well. An end time already past is
    // stored but leaves the count alone.
    if (unlimitedCloverEndTime >= now()) setClover(CLOVER_MAX);
}

bool PlayerData::isCloverUnlimited() {
    // The end time itself still counts as unlimited.
    return getUnlimitedCloverEndTime() >= now();
}

int64_t PlayerData::getRemainingUnlimitedCloverTime() {
    // Negative once the time has run out by a second or more, so ask isCloverUnlimited before
    // showing it.
    return (getUnlimitedCloverEndTime() - now()) / 1000;
}

int64_t PlayerData::getRemainingTimeBeforeRecoveryRolling() const {
    return (nextRollingRecoveryTime - now()) / 1000;
}

bool PlayerData::isItem(int id) {
    return isBeforeItemCommodity(id) || isPuzzleItemCommodity(id);
}

int PlayerData::itemCount(int commodityId) const {
    auto it = itemMap.find(commodityId);
    // An item never stored counts as 0, and asking for it does not create an entry.
    return it == itemMap.end() ? 0 : it->second;
}

void PlayerData::setItemNum(int commodityId, int count) {
    const std::string& reason = PlayerAnalytics::getLastEventReason();
    auto it = itemMap.find(commodityId);
    // The first count of an item is reported as a change from 0. A first count of 0 creates the
    // entry but reports nothing, as before and after are equal.
    if (it == itemMap.end()) {
        itemMap.emplace(commodityId, count);
        DispatchItemChangedEvent(commodityId, commodityId, "ItemName", 0, count, reason);
        return;
    }
    // Reported before the new count is written, since it->second still holds the old one here.
    DispatchItemChangedEvent(commodityId, commodityId, "ItemName", it->second, count, reason);
    it->second = count;
}

void PlayerData::addCommodity(int commodityId, int count) {
    if (isItem(commodityId)) {
        // A grant that would pass the limit is dropped whole.
        const int current = itemCount(commodityId);
        // Reaching ITEM_MAX exactly is allowed. The sum is made in 64 bits so that a huge count
        // can't wrap around and slip under the limit.
        if (int64_t{current} + count <= ITEM_MAX) setItemNum(commodityId, countAfter(current, count));
        return;
    }
    switch (static_cast<ECommodityId>(commodityId)) {
        case COMMODITY_CLOVER:
            // Clovers are cut down to the maximum, where an item grant over its limit is refused
            // whole.
            setClover(std::min(countAfter(clover, count), CLOVER_MAX));
            break;
        case COMMODITY_GACHA_POINT:
            gachaPoint = countAfter(gachaPoint, count);
            break;
        case COMMODITY_COIN:
            SetCoin(countAfter(coin, count));
            break;
        case COMMODITY_RUBY:
            // Rubies granted here are free ones, so the total and the free share rise together.
            SetRuby(countAfter(ruby, count));
            freeRuby = countAfter(freeRuby, count);
            break;
        // Other commodities, among them the endless clovers and garden material, change nothing
        // here.
        default:
            break;
    }
}

bool PlayerData::checkMultiGetItem(const int& commodityId) const {
    return isItem(commodityId) || commodityId == COMMODITY_CLOVER || commodityId == COMMODITY_COIN ||
           commodityId == COMMODITY_RUBY || commodityId == COMMODITY_GARDEN_MATERIAL;
}

EGiftResultCode PlayerData::checkGetItemResultCode(const int& commodityId, const int& count) {
    // Only checks and grants nothing. Kinds without a limit, such as coins and rubies, stay
    // receivable.
    bool fits = true;
    if (commodityId == COMMODITY_CLOVER)
        fits = int64_t{getClover()} + count <= CLOVER_MAX;
    else if (commodityId == COMMODITY_ENDLESS_CLOVER_30 || commodityId == COMMODITY_ENDLESS_CLOVER_60)
        fits = getUnlimitedCloverEndTime() < now();
    else if (isItem(commodityId))
        fits = int64_t{itemCount(commodityId)} + count <= ITEM_MAX;
    return fits ? EGiftResultCode::RECEIVABLE : EGiftResultCode::OVER_LIMIT;
}

void PlayerData::DispatchItemChangedEvent(int itemType, int itemId, const std::string& itemName, int before, int after,
                                          const std::string& reason) {
    // An unchanged count is not an event. A count of 0 before the change does not silence it, in
    // contrast to reportCurrency.
    if (PlayerAnalytics::isSilenced() || before == after) return;
    PlayerAnalytics::track(before < after ? "item_get" : "item_consume",
                           {{"item_type", itemType},
                            {"item_id", itemId},
                            {"item_name", itemName},
                            {"change_num", std::abs(int64_t{after} - before)},
                            {"after_num", after},
                            {"change_reason", reason}});
}

void PlayerData::setLinkingFlag() {
    // The link marks are files, not fields, so they outlast a restart of the app.
    writeMarker(LINKING_FLAG_PATH);
}
bool PlayerData::isLinkingFlagON() {
    return hasMarker(LINKING_FLAG_PATH);
}
void PlayerData::clearLinkingFlag() {
    removeMarker(LINKING_FLAG_PATH);
}
void PlayerData::setUnlinkingFlag() {
    writeMarker(UNLINKING_FLAG_PATH);
}
bool PlayerData::isUnlinkingFlagON() {
    return hasMarker(UNLINKING_FLAG_PATH);
}
void PlayerData::clearUnlinkingFlag() {
    removeMarker(UNLINKING_FLAG_PATH);
}
void PlayerData::setApplelinkingFlag() {
    writeMarker(APPLE_LINKING_FLAG_PATH);
}
bool PlayerData::isApplelinkingFlagON() {
    return hasMarker(APPLE_LINKING_FLAG_PATH);
}
void PlayerData::clearApplelinkingFlag() {
    removeMarker(APPLE_LINKING_FLAG_PATH);
}

void PlayerData::checkConnectState() {
    // Type 3 needs both the marker file and a token; with only one of them the player counts as
    // not connected. Types 1 and 2 are never set here, and either is overwritten.
    connectType = isAppleLoggedIn() && !GameManager::getInstance()->getAppleToken().empty() ? 3 : 0;
}

std::string PlayerData::getConnectTypeString() const {
    switch (connectType) {
        case 1:
            return "FACEBOOK";
        case 2:
            return "GOOGLE";
        case 3:
            return "APPLE";
        default:
            return "NONE";
    }
}

std::string PlayerData::getConnectToken() const {
    // Only type 3 has a token to give; the other types get an empty string.
    return connectType == 3 ? GameManager::getInstance()->getAppleToken() : std::string();
}

// Only the sign-in is let go. The publisher's login stays: its logout answers by going to the title, which
// would end the link step that called this in the middle.
void PlayerData::logoutCurrentConnect() {
    if (connectType == 3) {
        // Both halves of what checkConnectState looks for are removed, so a later check does not
        // bring type 3 back.
        clearApplelinkingFlag();
        GameManager::getInstance()->setAppleToken("");
    }
    connectType = 0;
}

void PlayerData::setData(const std::string& key, const std::string& value) {
    // Goes nowhere until the host has installed the outlet.
    PlayerAnalytics::setPublisherData(key, value);
}

void PlayerData::initStageResultUpdatedCoinAndClover() {
    // Puts the held result back to what the player has now and marks that nothing is waiting to be
    // shown.
    stageResultUpdated = false;
    stageResultCoin = coin;
    stageResultClover = clover;
}

void PlayerData::setStageResultUpdatedCoinAndClover(int newCoin, int newClover) {
    // The server's count already holds the clovers due by its clock; the client's own count catches up first, so
    // that none of them comes back a second time once the result shows.
    initStageResultUpdatedCoinAndClover();
    // Has to run while stageResultUpdated is still false, which the call above makes sure of.
    // Otherwise the recovery would also count toward the held result, which is about to be
    // replaced.
    checkRecoveryClover();
    stageResultCoin = newCoin;
    stageResultClover = newClover;
    stageResultUpdated = true;
}

void PlayerData::reflectStageResultUpdatedCoinAndClover() {
    // Makes a second call harmless: the last line below clears the mark, so a result is shown
    // once.
    if (!stageResultUpdated) return;
    PlayerAnalytics::setLastEventReason("首次通关回复体力");
    // The reason is set just above because a recovery or another change may have left its own.
    // Both counts are the server's absolute values, not amounts to add.
    setClover(stageResultClover);
    // The overtakes' coins stay in the count shown: the scene that counts them up lowers it when it starts,
    // as it may not play before the next day's notices.
    SetCoin(stageResultCoin);
    EventManager::dispatch(GameEvent::UPDATE_COIN);
    EventManager::dispatch(GameEvent::UPDATE_CLOVER);
    // Comes last, as it overwrites the two held counts that the setters above read.
    initStageResultUpdatedCoinAndClover();
}

void PlayerData::setOvertakeResultUpdatedResources(int reward) {
    // A hold not yet given back is given back first, so the count is never lowered twice.
    if (overtakeHeld) reflectOvertakeResultUpdatedResources();
    // With 500 coins and a reward of 80, 500 is held and 420 is shown; giving back then sets 500
    // again. The full count must be taken before SetCoin lowers it.
    overtakeHeldCoin = coin;
    overtakeHeld = true;
    SetCoin(coin - reward);
}

// Without a hold there is nothing to give back; the held count is absolute and would set the coins to 0.
void PlayerData::reflectOvertakeResultUpdatedResources() {
    if (!overtakeHeld) return;
    SetCoin(overtakeHeldCoin);
    overtakeHeldCoin = 0;
    overtakeHeld = false;
    EventManager::dispatch(GameEvent::UPDATE_COIN);
}

PlayerStageData* PlayerData::addPlayerStageData(int stageId, int score, int star, int continueCount) {
    // Each record is allocated on its own, so the returned pointer stays good while the list
    // grows. No search for an existing record is made, and the lookups return the first match.
    playerStageDataList.push_back(
        std::make_unique<PlayerStageData>(PlayerStageData{stageId, score, star, continueCount}));
    return playerStageDataList.back().get();
}

PlayerStageData* PlayerData::getPlayerStageData(int stageId) const {
    for (const auto& record : playerStageDataList)
        if (record->stageId == stageId) return record.get();
    return nullptr;
}

PlayerStageData* PlayerData::getPlayerClearedStageData(int stageId) const {
    // A record with 0 stars means played but not cleared, and is passed over.
    for (const auto& record : playerStageDataList)
        if (record->stageId == stageId && record->star > 0) return record.get();
    return nullptr;
}

void PlayerData::updateStageId() {
    int cleared = 0;
    // Takes the highest cleared stage id, not the number of cleared stages: stages 1, 2 and 5 give
    // 5. Without a clear it is 0.
    for (const auto& record : playerStageDataList)
        if (record->star > 0) cleared = std::max(cleared, record->stageId);
    clearedStageId = cleared;
    const StageMast* next = StageInfo::getInstance()->getNextStageMast(cleared);
    // The next stage is open only if its map is unlocked. Otherwise progress stays on the cleared
    // stage, and the check below ends the method without a report.
    progressStageId = next && next->mapId <= lastUnlockedNormalMapId ? next->stageId : cleared;
    engine::log("HttpInfo::levelup?? : %d, %d", clearedStageId, progressStageId);
    if (clearedStageId >= progressStageId) return;

    // Reached on every call that finds an open next stage, whether or not it changed since the
    // last call. The role level sent is the progress stage, not the cleared one.
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartObject();
    writer.Key("roleId");
    writer.String(GameManager::getInstance()->getMyPlayerId().c_str());
    writer.Key("roleName");
    writer.String(userName.c_str());
    writer.Key("partyName");
    writer.String("无帮派");
    writer.Key("roleLevel");
    writer.Int(progressStageId);
    writer.EndObject();
    engine::log("HttpInfo::levelup : %s", text.GetString());
    setData("levelup", text.GetString());
}

int PlayerData::getFlagCount(int minStar) const {
    // Counts records with at least minStar stars, so with 2 a three-star stage counts too. A
    // minStar of 0 would count uncleared records as well.
    return static_cast<int>(std::count_if(playerStageDataList.begin(), playerStageDataList.end(),
                                          [minStar](const auto& record) { return record->star >= minStar; }));
}

int PlayerData::getFlagCount(int mapId, int minStar) const {
    const auto& stages = StageInfo::getInstance()->stageMastMap;
    int count = 0;
    for (const auto& record : playerStageDataList)
        if (record->star >= minStar && stages.at(record->stageId).mapId == mapId) ++count;
    return count;
}

bool PlayerData::isFlagCompleted(int mapId, int minStar) const {
    // Complete when as many records pass as the map has stages, so a map with no stages in the
    // master counts as complete. It relies on one record per stage.
    return getFlagCount(mapId, minStar) >= static_cast<int>(StageInfo::getInstance()->getStageMastList(mapId).size());
}

void PlayerData::addMapUnlockKey(int mapId, int order, const std::string& fromPlayerId, uint64_t fromGiftboxSeq) {
    mapUnlockKeyList.push_back(
        std::make_unique<PlayerMapUnlockKeyData>(PlayerMapUnlockKeyData{mapId, order, fromPlayerId, fromGiftboxSeq}));
}

bool PlayerData::isMapUnlockKeyCompleted(int mapId) const {
    // Three keys for the map open it. Neither their order nor their sender is looked at.
    return std::count_if(mapUnlockKeyList.begin(), mapUnlockKeyList.end(),
                         [mapId](const auto& key) { return key->mapId == mapId; }) >= 3;
}

void PlayerData::deleteMapUnlockKeyByMapId(int mapId) {
    // remove_if only moves the remaining keys forward; the erase then destroys the rest. Keys of
    // other maps keep their order.
    mapUnlockKeyList.erase(std::remove_if(mapUnlockKeyList.begin(), mapUnlockKeyList.end(),
                                          [mapId](const auto& key) { return key->mapId == mapId; }),
                           mapUnlockKeyList.end());
}

void PlayerData::addTrialPlayerStageData(int stageNo, int stageId, int star) {
    trialPlayerStageDataList.push_back(
        std::make_unique<TrialPlayerStageData>(TrialPlayerStageData{stageNo, stageId, star}));
}

void PlayerData::sortTrialPlayerStageDataList() {
    // Ascending by stage number. New records are added at the end, so sort again after adding.
    std::sort(trialPlayerStageDataList.begin(), trialPlayerStageDataList.end(),
              [](const auto& a, const auto& b) { return a->stageNo < b->stageNo; });
}

int PlayerData::getTrialPlayerStageNo(int stageId) const {
    for (const auto& record : trialPlayerStageDataList)
        if (record->stageId == stageId) return record->stageNo;
    // 0 stands for a stage that is not among the trial stages.
    return 0;
}

void PlayerData::addAreaMissionData(int areaMissionId, int currentCount, int isReceivedReward, int isJustAchieved) {
    // An existing record is overwritten in place, so pointers from getAreaMissionData stay good
    // and see the new values.
    auto& record = areaMissionDataMap[areaMissionId];
    if (!record) record = std::make_unique<AreaMissionData>();
    *record = AreaMissionData{areaMissionId, currentCount, isReceivedReward, isJustAchieved};
    // Only a mission reported as just achieved is announced, and only if the master knows it; the
    // record is stored either way.
    if (isJustAchieved != 1) return;
    if (const AreaMissionMast* mast = MissionInfo::getInstance()->areaMissionMastMap.find(areaMissionId))
        NoticeInfo::getInstance()->addAnnouncData(AnnounceData::MISSION, mast->missionText);
}

AreaMissionData* PlayerData::getAreaMissionData(int areaMissionId) const {
    auto it = areaMissionDataMap.find(areaMissionId);
    return it == areaMissionDataMap.end() ? nullptr : it->second.get();
}

bool PlayerData::isAreaMissionComplete(int areaMapId) const {
    for (const AreaMissionMast* mast : MissionInfo::getInstance()->getAreaMission(areaMapId)) {
        const AreaMissionData* record = getAreaMissionData(mast->areaMissionId);
        // A mission without a record counts as not done, and so does one whose reward is still
        // waiting. An area without missions is complete.
        if (!record || record->isReceivedReward == 0) return false;
    }
    return true;
}

bool PlayerData::hasUnreceiveClearAreaMission(int areaMapId) const {
    for (const AreaMissionMast* mast : MissionInfo::getInstance()->getAreaMission(areaMapId)) {
        const AreaMissionData* record = getAreaMissionData(mast->areaMissionId);
        // Reaching the target exactly is enough: 5 of 5 with the reward not yet taken gives true.
        // Missions without a record are skipped.
        if (record && record->currentCount >= mast->count && record->isReceivedReward == 0) return true;
    }
    return false;
}

void PlayerData::checkAndSetClearLastAreaMission(int areaMapId, int n) {
    for (const AreaMissionMast* mast : MissionInfo::getInstance()->getAreaMission(areaMapId)) {
        // Only the first mission of this type in the area is counted up, as the loop returns after
        // it.
        if (mast->missionType != MissionInfo::MISSION_TYPE_CLEAR_LAST_STAGE) continue;
        auto& record = areaMissionDataMap[mast->areaMissionId];
        // A mission met for the first time starts at 0, so the n added below becomes its whole
        // count. No announcement is made here, unlike in addAreaMissionData.
        if (!record) record = std::make_unique<AreaMissionData>(AreaMissionData{mast->areaMissionId, 0, 0, 0});
        record->currentCount += n;
        return;
    }
}

bool DailyMissionData::isOverTheDay() const {
    return CommonUtil::isDateChanged(regDt);
}
