// The root manager's data half: the one instance and the data managers it owns, the master-data document loaded
// into them, and the server-corrected clock. The server client is made by its own layer on first use.
#include "Core/GameManager.h"

#include "Core/JsonUtil.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/DojoInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/FriendInviteInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PackSaleData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Data/Info/RuleChangeInfo.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"

namespace {

// The map that the load always removes, whatever its kind.
constexpr int RETIRED_MAP_ID = 35;

}  // namespace

// The instance is built on the first call and destroyed at program exit, which runs releaseInfos.
GameManager* GameManager::getInstance() {
    static GameManager instance;
    return &instance;
}

// This runs inside the initialisation of the static in getInstance. A constructor of one of the
// managers made here must therefore not call GameManager::getInstance(), as entering that
// initialisation again is undefined behaviour.
GameManager::GameManager() {
    makeInfos();
}

// These managers are made up front because setMaster, clearAllMasters and loadMasters use them
// without a null check. The player's state and the currency balance are left null here and made on
// first need by getMyPlayerData and setMyPurchaseData.
void GameManager::makeInfos() {
    gameInfo = std::make_unique<GameInfo>();
    playerInfo = std::make_unique<PlayerInfo>();
    gameData = std::make_unique<GameData>();
    gameLogData = std::make_unique<GameLogData>();
    mipoInfo = std::make_unique<MipoInfo>();
    stageInfo = std::make_unique<StageInfo>();
    mapInfo = std::make_unique<MapInfo>();
    gimmickInfo = std::make_unique<GimmickInfo>();
    bossInfo = std::make_unique<BossInfo>();
    noticeInfo = std::make_unique<NoticeInfo>();
    commodityInfo = std::make_unique<CommodityInfo>();
    purchaseProductInfo = std::make_unique<PurchaseProductInfo>();
    gachaInfo = std::make_unique<GachaInfo>();
    tutorialInfo = std::make_unique<TutorialInfo>();
    missionInfo = std::make_unique<MissionInfo>();
    friendInfo = std::make_unique<FriendInfo>();
    eventInfo = std::make_unique<EventInfo>();
    eventStageInfo = std::make_unique<EventStageInfo>();
    eventTutorialInfo = std::make_unique<EventTutorialInfo>();
    friendInviteInfo = std::make_unique<FriendInviteInfo>();
    gardeningInfo = std::make_unique<GardeningInfo>();
    dojoInfo = std::make_unique<DojoInfo>();
}

GameManager::~GameManager() {
    releaseInfos();
}

// Fixes the order of destruction by hand instead of leaving it to the order of the members.
// gameData goes before stageInfo and eventStageInfo, so the stage rule, which points at a row of
// theirs, is gone before the rows are. Resetting an empty pointer does nothing, so members that
// were never made need no check. Afterwards the master loading must not run until makeInfos has
// filled the pointers again.
void GameManager::releaseInfos() {
    gameInfo.reset();
    playerInfo.reset();
    httpInfo.reset();
    noticeInfo.reset();
    gameData.reset();
    gameLogData.reset();
    mipoInfo.reset();
    stageInfo.reset();
    mapInfo.reset();
    gimmickInfo.reset();
    bossInfo.reset();
    commodityInfo.reset();
    purchaseProductInfo.reset();
    gachaInfo.reset();
    tutorialInfo.reset();
    missionInfo.reset();
    friendInfo.reset();
    eventInfo.reset();
    eventStageInfo.reset();
    eventTutorialInfo.reset();
    friendInviteInfo.reset();
    gardeningInfo.reset();
    myPlayerData.reset();
    purchaseData.reset();
    dojoInfo.reset();
    specialEventRewardList.clear();
}

// The two times belong together: getRealCurrentTimeInMillisec measures from the device time taken
// here, so one must not be changed without the other.
void GameManager::setServerTime(const int64_t& serverMillis) {
    serverTime = serverMillis;
    serverTimeReceivedAt = getDeviceTimeInMillisec();
}

int64_t GameManager::getDeviceTimeInMillisec() const {
    return engine::Clock::nowMs();
}

// Adds the device time that has passed since the server's time came in. With a server time of
// 1,000,000 received at device time 400,000, a device time of 405,000 gives 1,005,000. Only the
// difference of two device times counts, so a device clock that is wrong by a fixed amount has no
// effect.
int64_t GameManager::getRealCurrentTimeInMillisec() const {
    return serverTime + (getDeviceTimeInMillisec() - serverTimeReceivedAt);
}

// Replaces all master tables with those of the answer. An answer that is no object is turned away
// before anything is touched; past that check the old tables are always cleared, even when the new
// document brings none. Pointers to master rows kept elsewhere must be dropped or taken again
// here, since the rows they point to do not outlive the call.
void GameManager::setMaster(rapidjson::Value& json) {
    if (!json.IsObject()) {
        engine::warn("[GameManager::setMaster] the answer is no object; the masters stay as they were");
        return;
    }
    const rapidjson::Value* version = JsonUtil::FindMember(json, "masterVersion");
    if (version != nullptr && version->IsString()) {
        masterVersion = version->GetString();
    } else {
        // The tables still load; with no version held, the next loading fetches them again.
        engine::warn("[GameManager::setMaster] the answer has no text masterVersion; no version is held");
        masterVersion = MASTER_VERSION_INVALID;
    }
    // An empty object rather than a null value, because the loaders look for members in it and
    // rapidjson allows member lookup on objects only.
    static const rapidjson::Value noTables(rapidjson::kObjectType);
    const rapidjson::Value* masterData = JsonUtil::FindMember(json, "masterData");
    if (masterData != nullptr && !masterData->IsObject()) {
        engine::warn("[GameManager::setMaster] masterData is no object; every table is left empty");
        // From here a masterData of the wrong type is handled like a missing one: both load from
        // the empty object, and only the wrong type is warned about.
        masterData = nullptr;
    }
    // The stage rule and the pending rule changes hold rows of the old tables; the owned pieces take theirs again.
    gameData->rule.stageMast = nullptr;
    RuleChangeInfo::getInstance()->clearData();
    // Clearing comes after the stage rule and the rule changes have let go of their rows, and
    // before the load, so that rows of two document versions never stand side by side.
    clearAllMasters();
    loadMasters(masterData == nullptr ? noTables : *masterData);
    // Comes last because the pieces look their rows up in the freshly loaded tables. The field is
    // tested directly, as getMyPlayerData() would make an empty player just to refresh it.
    if (myPlayerData) myPlayerData->refreshMipoMasters();
}

// Empties the master tables but keeps the managers themselves, so pointers to a manager stay good
// while pointers to its rows do not. gameData, gameLogData, friendInfo and the player's state are
// not touched. A new manager with tables needs a line here as well as in makeInfos, releaseInfos
// and loadMasters; without this one its old rows would still be there when the next document
// loads.
void GameManager::clearAllMasters() {
    gameInfo->clearAllMaster();
    playerInfo->clearAllMaster();
    mipoInfo->clearAllMaster();
    stageInfo->clearAllMaster();
    mapInfo->clearAllMaster();
    gimmickInfo->clearAllMaster();
    bossInfo->clearAllMaster();
    commodityInfo->clearAllMaster();
    purchaseProductInfo->clearAllMaster();
    gachaInfo->clearAllMaster();
    tutorialInfo->clearAllMaster();
    noticeInfo->clearAllMaster();
    missionInfo->clearAllMaster();
    eventInfo->clearAllMaster();
    eventStageInfo->clearAllMaster();
    eventTutorialInfo->clearAllMaster();
    friendInviteInfo->clearAllMaster();
    gardeningInfo->clearAllMaster();
    dojoInfo->ClearAllMaster();
}

// The order matters: piece texts are completed once the pieces are in, and map 35 goes once the maps are.
void GameManager::loadMasters(const rapidjson::Value& masterData) {
    // Every loader is handed the same masterData object. When the answer had no tables this is the
    // empty object, so a loader must cope with its table being absent.
    gameInfo->addResourceMastFromJson(masterData);
    gameInfo->AddTitleMastFromJson(masterData);

    mipoInfo->AddMipoMastFromJson(masterData);
    mipoInfo->initOriginalMipoTextMast();
    mipoInfo->AddMipoSkillMastFromJson(masterData);
    mipoInfo->AddMipoLevelupCostMastFromJson(masterData);
    mipoInfo->AddMipoSkillGrowthMastFromJson(masterData);
    mipoInfo->AddMipogamiLetterTextMastFromJson(masterData);

    // The event stages are filled from the same document as the normal ones, into a manager of
    // their own; which of the two answers for a stage is decided at lookup, by the map in play.
    stageInfo->AddStageMastFromJson(masterData);
    stageInfo->AddStageMissionMastFromJson(masterData);
    stageInfo->AddStageRewardMastFromJson(masterData);
    stageInfo->AddStageSetMastFromJson(masterData);
    stageInfo->AddStageSetWallMastFromJson(masterData);
    stageInfo->AddStageAddGimmickMastFromJson(masterData);
    stageInfo->AddStageRuleChangeMastFromJson(masterData);
    stageInfo->AddStageAdjustMastFromJson(masterData);
    eventStageInfo->addEventStageInfoFromJson(masterData);

    mapInfo->AddMapMastFromJson(masterData);
    mapInfo->delMapMastListById(0, RETIRED_MAP_ID);

    gimmickInfo->AddSupermipoBossFactorMastFromJson(masterData);
    bossInfo->AddBossMastFromJson(masterData);
    bossInfo->AddBossAddGimmickMastFromJson(masterData);

    commodityInfo->AddCommodityMastFromJson(masterData);
    purchaseProductInfo->AddCoinRateMastFromJson(masterData);
    purchaseProductInfo->AddPurchaseProductMastFromJson(masterData);
    purchaseProductInfo->AddPurchaseProductCommodityMastFromJson(masterData);
    purchaseProductInfo->AddPackPurchaseProductMastFromJson(masterData);
    purchaseProductInfo->AddPackPurchaseProductCommodityMastFromJson(masterData);
    purchaseProductInfo->AddPackPurchaseProductTermMastFromJson(masterData);

    gachaInfo->AddGachaMastFromJson(masterData);
    // While the rates are changed by hand, the gacha store takes its line-ups from the server's answer instead.
    if (!ConfigInfo::getInstance()->checkConfigON(ConfigInfo::GACHA_RATE_ADMIN_CHANGE)) {
        // The setting is read while loading, so switching it later does not add or remove line-ups
        // here until the masters are loaded again. The box gacha tables below are loaded in either
        // case.
        gachaInfo->AddGachaLineupMastFromJson(masterData);
    }
    gachaInfo->AddBoxGachaBonusRewardMastFromJson(masterData);
    gachaInfo->AddBoxGachaLineupMastFromJson(masterData);

    tutorialInfo->AddTutorialMastFromJson(masterData);
    tutorialInfo->AddTutorialTextMastFromJson(masterData);
    tutorialInfo->AddTutorialStageSetMastFromJson(masterData);
    tutorialInfo->AddTutorialSendGardeningMaterialMastFromJson(masterData);

    noticeInfo->AddLoginBonusRewardMastFromJson(masterData);
    // Takes nothing from the document, but has to be repeated at each load because setMaster
    // clears noticeInfo first.
    noticeInfo->setDefaultGachaBannerData();

    missionInfo->AddAreaMissionMastFromJson(masterData);
    missionInfo->AddDailyMissionMastFromJson(masterData);

    eventInfo->AddEventMastFromJson(masterData);
    eventInfo->AddEventAreaOpenMastFromJson(masterData);
    eventInfo->AddEventAreaMissionMastFromJson(masterData);
    eventInfo->AddEventRewardMastFromJson(masterData);
    eventInfo->AddEventAllAreaMissionGroupOpenMastFromJson(masterData);
    eventInfo->AddEventAllAreaMissionMastFromJson(masterData);
    eventInfo->AddEventFesDetailMastFromJson(masterData);
    eventInfo->AddEventFesBoostMipoMastFromJson(masterData);
    eventInfo->AddEventFesRankingRewardMastFromJson(masterData);

    eventTutorialInfo->AddEventTutorialMastFromJson(masterData);
    eventTutorialInfo->AddEventTutorialTextMastFromJson(masterData);
    eventTutorialInfo->AddEventTutorialStageSetMastFromJson(masterData);

    friendInviteInfo->AddEventInviteMastFromJson(masterData);
    friendInviteInfo->AddEventInviteRewardMastFromJson(masterData);

    gardeningInfo->AddGardeningMaterialGroupMastFromJson(masterData);
    gardeningInfo->AddGardeningMaterialMastFromJson(masterData);
    gardeningInfo->AddGardeningTreeMastFromJson(masterData);

    dojoInfo->AddEventDojoLevelMastFromJson(masterData);
    dojoInfo->AddEventDojoLevelRewardMastFromJson(masterData);
}
