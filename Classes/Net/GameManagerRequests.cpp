// The root manager's requests that are the server client's alone: the masters, the player's data and balances,
// the token refresh, the publisher's login and logout, and those of a stage in play, each sent on the path of the
// map kind: fest, event, dojo or normal.
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Log.h"
#include "Net/HttpInfo.h"

namespace {

using Kind = HttpInfo::StageMapKind;

// The fest test comes first: a ranking fest is also an event map.
Kind kindInPlay(GameData& game) {
    // The kind is worked out again for each request from the game's state at that moment and is
    // kept nowhere, so a change of map between two requests of one play would also change their
    // path.
    if (EventInfo::getInstance()->isRankingFest(game.getLastEventId())) return Kind::FEST;
    if (game.isEventMap()) return Kind::EVENT;
    if (game.isDojoMap()) return Kind::DOJO;
    // Normal is what is left when the three tests fail, so there is no "unknown" kind and the
    // switches below need no branch for one.
    return Kind::NORMAL;
}

}  // namespace

void GameManager::reqGetMasterVersion(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::reqGetMasterVersion >>");
    HttpInfo::getInstance()->reqGetMasterVersion(callback);
}

void GameManager::reqGetAllMaster(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::reqGetAllMaster >>");
    HttpInfo::getInstance()->reqGetAllMasterData(callback);
}

void GameManager::reqGetPlayerAllData(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::reqGetPlayerAllData");
    HttpInfo::getInstance()->reqGetPlayerAllData(callback);
}

// False means nothing was sent and the callback will not run, so the caller has to carry on by
// itself. True only says that the request was handed over, not that it was answered.
bool GameManager::reqGetPlayerPurchaseData(const std::function<void(HttpData*)>& callback) {
    if (!checkGetPlayerPurchaseData()) return false;
    HttpInfo::getInstance()->reqGetPlayerPurchaseData(callback);
    return true;
}

// The master version goes along with the client version and the system type, and is read when the
// call is made. A version that changes later does not reach a refresh already handed over.
void GameManager::reqRefreshToken(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::reqRefreshToken");
    HttpInfo::getInstance()->reqRefreshToken(callback, CLIENT_VERSION, masterVersion, OS_TYPE);
}

// There is no callback to pass, so a caller cannot learn the outcome from this call.
void GameManager::reqLoginHxsdk() {
    HttpInfo::getInstance()->reqLoginHxsdk();
}

void GameManager::logoutHxsdk() {
    HttpInfo::getInstance()->logoutHxsdk();
}

// The result type comes in as a plain int and is cast without a range check, so callers must pass
// a value of EStagePlayResultType. The game data is dereferenced at once and has to exist before
// any of the stage requests is made.
void GameManager::reqSetPlayStageResult(const RequestCallback& callback, int resultType) {
    const auto type = static_cast<GameData::EStagePlayResultType>(resultType);
    HttpInfo* http = HttpInfo::getInstance();
    // The switch has no default and each case returns. A new map kind therefore needs its own case
    // here and in the other switches of the stage requests, or the call would fall out of the
    // switch and send nothing.
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestStageResult(callback, type);
        case Kind::EVENT:
            return http->reqSetPlayEventStageResult(callback, type);
        case Kind::DOJO:
            return http->reqDojoStageResult(callback, type);
        case Kind::NORMAL:
            return http->reqSetPlayStageResult(callback, type);
    }
}

void GameManager::reqBuyCommodity(const RequestCallback& callback, int commodityId, bool discount) {
    // Here the kind is passed on as an argument instead of choosing among four methods, so the
    // choice of path for a purchase lies in HttpInfo.
    HttpInfo::getInstance()->reqBuyCommodity(kindInPlay(*gameData), callback, commodityId, discount);
}

void GameManager::reqUseCommodity(const RequestCallback& callback, int commodityId) {
    HttpInfo* http = HttpInfo::getInstance();
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestUseCommodity(callback, commodityId);
        case Kind::EVENT:
            return http->reqEventUseCommodity(callback, commodityId);
        case Kind::DOJO:
            return http->reqDojoUseCommodity(callback, commodityId);
        case Kind::NORMAL:
            return http->reqUseCommodity(callback, commodityId);
    }
}

// Skill use is reported without a callback, so unlike the commodity requests the play cannot wait
// here for the server's answer.
void GameManager::reqUseSkill(int mipoId) {
    HttpInfo* http = HttpInfo::getInstance();
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestUseSkill(mipoId);
        case Kind::EVENT:
            return http->reqEventUseSkill(mipoId);
        case Kind::DOJO:
            return http->reqDojoUseSkill(mipoId);
        case Kind::NORMAL:
            return http->reqUseSkill(mipoId);
    }
}

// The request names neither stage nor material; only the map kind tells the four variants apart.
void GameManager::reqGetDropGardeningMaterial(const RequestCallback& callback) {
    HttpInfo* http = HttpInfo::getInstance();
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestGetDropGardeningMaterial(callback);
        case Kind::EVENT:
            return http->reqEventGetDropGardeningMaterial(callback);
        case Kind::DOJO:
            return http->reqDojoGetDropGardeningMaterial(callback);
        case Kind::NORMAL:
            return http->reqGetDropGardeningMaterial(callback);
    }
}

// Both id lists and both flags are passed through unchanged for each kind. The boosted list is
// renewed before the kind is known, so it happens on normal, event and dojo maps too, and it is
// skipped when there is no player data yet.
void GameManager::reqStagePlay(int stageId, const std::vector<int>& useCommodityIds,
                               const std::vector<int>& movieCommodityIds, bool discountFlg, bool forcePlayFlg,
                               const RequestCallback& callback) {
    // The fest's boosted pieces count in the play's scores.
    if (myPlayerData) myPlayerData->updateFestScoreUpMipoIdList();
    HttpInfo* http = HttpInfo::getInstance();
    switch (kindInPlay(*gameData)) {
        case Kind::FEST:
            return http->reqFestStagePlay(stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg,
                                          callback);
        case Kind::EVENT:
            return http->reqEventStagePlay(stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg,
                                           callback);
        case Kind::DOJO:
            // The dojo request is the one variant without the stage id: the stageId given by the
            // caller is dropped here.
            return http->reqDojoStagePlay(useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg, callback);
        case Kind::NORMAL:
            return http->reqStagePlay(stageId, useCommodityIds, movieCommodityIds, discountFlg, forcePlayFlg, callback);
    }
}
