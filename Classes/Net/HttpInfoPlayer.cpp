// The player's whole state after login: a new player is made first, then the player-data document is filed
// into the local player and the managers, and the publisher's library hears that the player has entered.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/TutorialManager.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerMipoData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/UserDefault.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"
#include "Platform/HXGameNativeInterface.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

using P = HttpProtocol;

// The milestone of a first pass through the tutorial stages.
constexpr int FIRST_PASS_MILESTONE = 2;
// Compared with the player's cleared stage id once a load is filed: 19 reports nothing, 20 or more
// reports the milestone.
constexpr int FIRST_PASS_CLEARED_STAGE = 20;

using HttpRow::num;
using HttpRow::num64;
using HttpRow::text;

// The record may be the empty object that setPlayerData puts in for a missing one, so every read
// goes by name through HttpRow and none touches a member directly. Runs after the change reason is
// set, because the ruby, coin and clover setters are called here.
void fillScalars(PlayerData* player, const rapidjson::Value& record) {
    player->userName = text(record, "userName");
    player->pictureId = num(record, "pictureId");
    player->SetRuby(num(record, "ruby"));
    player->SetCoin(num(record, "coin"));
    player->setClover(num(record, "clover"));
    player->totalStageFlagCount = num(record, "totalStageFlagCount");
    player->myMipoCount = num(record, "myMipoCount");
    player->nextCloverRecoveryTime = num64(record, "nextCloverRecoveryTime");
    player->lastUnlockedNormalMapId = num(record, "lastUnlockedNormalMapId");
    player->activeSkillPoint = num(record, "activeSkillPoint");
    player->setNextRollingRecoveryTime(static_cast<uint64_t>(num64(record, "nextRollingRecoveryTime")));
    player->totalLoginDays = num(record, "totalLoginDays");
    player->scoreUpMipoId = num(record, "scoreUpMipoId");
    // Takes the whole record rather than one number, so the member names it needs are looked up
    // inside the setter.
    player->setUnlimitedCloverEndTime(record);
    player->titleId = num(record, "titleId");
    player->gachaPoint = num(record, "gachaPoint");
}

// The first gacha was drawn but its companion choice never reached the server: an empty choice repairs it.
void repairFirstGacha(PlayerData* player, TutorialInfo* tutorials) {
    if (tutorials->isCompletedTutorial(TutorialManager::TUTORIAL_PIECES)) return;
    // Looked up with find, since operator[] would add a zero entry for gacha 0 to the map. A
    // missing entry and a count of 0 both mean that the gacha was not drawn.
    auto drawn = player->gachaCountMap.find(0);
    if (drawn == player->gachaCountMap.end() || drawn->second == 0) return;
    if (player->myMipoData.getMyMipoIdList().empty()) return;
    // One companion above level 1 is enough to call the repair off; it goes ahead only while every
    // companion is still at level 1 or below.
    if (player->findPlayerMipoData([](const PlayerMipoData& m) { return m.level > 1; })) return;
    player->setMyMipoDataToServer(
        {}, 0, [] {}, false);
}

// Builds the JSON text for the native side's "enterServer" entry. The level is the total flag
// count, written as a number, while balance, vip and zoneId are fixed strings: 12 flags give
// "roleLevel":12 beside "vip":"1".
std::string roleRecord(const rapidjson::Value& record) {
    rapidjson::Document role;
    role.SetObject();
    auto& a = role.GetAllocator();
    // The string made by text() is gone at the end of this statement, so the value copies it into
    // the document's allocator. The literals further down live as long as the program and are only
    // referenced.
    role.AddMember("roleId", rapidjson::Value(text(record, "playerId").c_str(), a), a);
    role.AddMember("roleName", rapidjson::Value(text(record, "userName").c_str(), a), a);
    role.AddMember("roleLevel", num(record, "totalStageFlagCount"), a);
    role.AddMember("balance", "0", a);
    role.AddMember("partyName", "无帮派", a);
    role.AddMember("vip", "1", a);
    role.AddMember("zoneId", "1", a);
    role.AddMember("zoneName", "default", a);
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    role.Accept(writer);
    return out.GetString();
}

}  // namespace

void HttpInfo::reqGetPlayerAllData(const Callback& callback) {
    auto data = std::make_unique<HttpData>();
    data->_protocolId = P::GET_PLAYER_ALL_DATA;
    data->setCallback(callback);
    data->_isDirectRequest = true;
    // The queue takes a raw pointer, and release() ends the ownership here, so the data must be
    // complete before this line and not be touched after it.
    pushSendQueue(data.release());
}

void HttpInfo::reqMakePlayerData(const Callback& callback) {
    auto data = std::make_unique<HttpData>();
    data->_protocolId = P::MAKE_PLAYER_DATA;
    data->setCallback(callback);
    data->_isDirectRequest = true;
    pushSendQueue(data.release());
}

// Nothing is filed from this answer; the player's state is filled by receiveGetPlayerAllData from
// the answer to its own request.
void HttpInfo::receiveMakePlayerData(HttpData*) {}

void HttpInfo::receiveGetPlayerAllData(HttpData* data) {
    NoticeInfo* notices = NoticeInfo::getInstance();
    notices->clearOverTakeData();
    // Goes ahead of the receivers below, because it clears the old player data; what they file
    // from the same answer then lands in the new state.
    setPlayerData(data);
    receiveTrialStageInfoList(data);
    receiveFriendList(data, false);
    receiveStageOvertake(data);
    receiveEventAllAreaMissionData(data);
    receiveInviteDataListData(data);
    // The overtakes' coins stay in the count shown until their scene plays and counts them up.
    GameManager::getInstance()->getDojoInfo()->setDojoResultNoticeFlag(
        JsonUtil::ExtractInt(*data->_receivedData, "dojoResultNoticeFlag", 0));
    HalvexSdkInterface::getInstance()->loadInterstitial();
}

// Clears first, then files the lists, and only then runs the steps that read them back: the gacha
// repair and the tutorial checks. New lists that those steps depend on belong above them.
void HttpInfo::setPlayerData(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    GameManager* manager = GameManager::getInstance();
    TutorialInfo* tutorials = manager->getTutorialInfo();
    manager->clearMyPlayerData();
    // The log below is filled with push_back, so without this clear a second load would hold each
    // tutorial twice.
    tutorials->completedTutorialList.clear();

    // Static, so that the reference taken below stays valid throughout. If playerData is absent or
    // is no object, the record becomes this empty object and the reads find no members instead of
    // following a null pointer.
    static const rapidjson::Value EMPTY(rapidjson::kObjectType);
    const rapidjson::Value* found = JsonUtil::FindMember(answer, "playerData");
    const rapidjson::Value& record = found && found->IsObject() ? *found : EMPTY;
    manager->setMyPlayerId(text(record, "playerId"));
    // Fetched only after the clear above; the row handlers below capture this pointer, so it must
    // be the player that the load fills.
    PlayerData* player = manager->getMyPlayerData();
    player->playerId = text(record, "playerId");
    // Loading is no gain or spend: the reason silences the change reports.
    HalvexSdkInterface::SetLastEventReason("初始化-ut");
    fillScalars(player, record);
    // The friend code stands at the top level of the answer, not inside playerData; the stage,
    // companion, deck and title lists do too.
    player->friendCode = text(answer, "friendCode");
    JsonUtil::Every(record, "item", [player](const rapidjson::Value& row) {
        player->addPlayerItem(num(row, "commodityId"), num(row, "number"));
    });
    player->clearMapUnlockKeyList();
    JsonUtil::Every(record, "mapUnlockKey", [player](const rapidjson::Value& row) {
        player->addMapUnlockKey(num(row, "mapId"), num(row, "order"), text(row, "fromPlayerId"),
                                static_cast<uint64_t>(num64(row, "fromGiftboxSeq")));
    });
    JsonUtil::Every(record, "tutorialLog", [tutorials](const rapidjson::Value& row) {
        tutorials->completedTutorialList.push_back(num(row, "tutorialId"));
    });
    JsonUtil::Every(answer, "stageList", [player](const rapidjson::Value& row) {
        player->addPlayerStageData(num(row, "stageId"), num(row, "score"), num(row, "star"), num(row, "continueCount"));
    });
    // Called once after the whole stage list is in, not row by row.
    player->updateStageId();
    JsonUtil::Every(answer, "playerMipo", [player](const rapidjson::Value& row) { player->addPlayerMipoData(row); });
    JsonUtil::Every(answer, "mipoDeckList", [player](const rapidjson::Value& row) { player->setMipoDeckData(row); });
    GardeningInfo* garden = manager->getGardeningInfo();
    garden->addMipoGardeningData(answer);
    garden->addGardeningMaterialData(answer);
    garden->addMipoBackgroundData(answer);
    // Assigned by key, so a gacha id that comes twice keeps its last count. Entry 0 is the one
    // repairFirstGacha looks at.
    JsonUtil::Every(record, "gachaCount", [player](const rapidjson::Value& row) {
        player->gachaCountMap[num(row, "gachaId")] = num(row, "count");
    });
    manager->getFriendInfo()->SetPlayerToPlayerSendFromJson(answer);
    player->clearTitleIdList();
    JsonUtil::Every(answer, "titleList",
                    [player](const rapidjson::Value& row) { player->addTitleId(num(row, "titleId")); });
    EventTutorialInfo* eventTutorials = manager->getEventTutorialInfo();
    // Each row holds one event with a list of ids and is filed flat: event "e1" with ids 1 and 3
    // makes two log entries.
    JsonUtil::Every(record, "eventTutorialLog", [eventTutorials](const rapidjson::Value& row) {
        const std::string eventId = text(row, "eventId");
        for (int id : JsonUtil::ExtractIntList(row, "eventTutorialIdList"))
            eventTutorials->addPlayerTutorialLog(eventId, id);
    });
    receiveEventStageList(data);
    receiveEventAreaMissionData(data);
    GachaInfo* gachas = manager->getGachaInfo();
    // The box slots belong to the manager's gacha info and not to the player, so clearing the
    // player does not stand in for clearing them.
    gachas->clearBoxGachaDataList();
    JsonUtil::Every(answer, "boxGachaPlayerDataList", [gachas](const rapidjson::Value& box) {
        const int gachaId = num(box, "gachaId");
        // The gacha id stands on the box only, so it is handed down to every slot: box 5 with
        // three slots gives three entries under 5.
        JsonUtil::Every(box, "lineupList", [gachas, gachaId](const rapidjson::Value& slot) {
            gachas->addBoxGachaData(gachaId, num(slot, "mipoId"), num(slot, "order"), num(slot, "status"));
        });
    });
    manager->getGameData()->init();
    // Needs the tutorial log, the gacha counts and the companions, all filed above; moved ahead of
    // them it would decide on empty lists.
    repairFirstGacha(player, tutorials);
    // A guide finished past its first step is logged as done, on the server as well as here.
    if (!tutorials->isCompletedTutorial(TutorialManager::TUTORIAL_LOTTERY) &&
        tutorials->isCompletedTutorial(TutorialManager::TUTORIAL_LOTTERY_NEXT))
        tutorials->reqSetTutorialLog(TutorialManager::TUTORIAL_LOTTERY);
    player->checkConnectState();
    HXGameNativeInterface::setData("enterServer", roleRecord(record).c_str());

    // After the caller has seen the data: the first pass through the tutorial stages is reported once.
    const std::string key = TutorialInfo::firstPassTutorKey(getChannelUserId());
    // The key is copied into the task, as the local is gone when the task runs. The player is
    // fetched anew there instead of being captured, since another load may have cleared the old
    // one by then.
    engine::MainQueue::post([key] {
        engine::UserDefault* store = engine::UserDefault::getInstance();
        if (store->getBoolForKey(key, false)) return;
        // Leaves the flag unset, so a player below the stage is checked again at the next load.
        if (GameManager::getInstance()->getMyPlayerData()->getClearedStageId() < FIRST_PASS_CLEARED_STAGE) return;
        store->setBoolForKey(key, true);
        HalvexSdkInterface::getInstance()->TrackingEventById(FIRST_PASS_MILESTONE);
    });
}
