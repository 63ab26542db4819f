// Requests about the player's pieces and what surrounds them: the companions with the room background, saved
// formations, a piece's level-up, a garden step, the tutorial and event-tutorial logs, the area map's rolling
// lottery, and the area and daily mission claims.
#include <optional>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/TutorialManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/TutorialInfo.h"
#include "Net/HttpBody.h"
#include "Net/HttpEvent.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"

namespace {

// What the lottery answer names when it names no lane and no score-up piece.
constexpr int NONE = -1;

using HttpBody::addInt;
using HttpBody::addText;

void addInts(HttpData* data, const char* name, const std::vector<int>& values) {
    auto& a = data->_requestJson.GetAllocator();
    data->_requestJson.AddMember(rapidjson::StringRef(name), HttpInfo::makeJsonArrayInt(values, a), a);
}

void filePieces(const rapidjson::Value& answer) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    JsonUtil::Every(answer, "playerMipo", [player](const rapidjson::Value& row) { player->addPlayerMipoData(row); });
}

void fileDecks(const rapidjson::Value& answer) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    JsonUtil::Every(answer, "mipoDeckList", [player](const rapidjson::Value& row) { player->setMipoDeckData(row); });
}

void fileGarden(const rapidjson::Value& answer) {
    GardeningInfo* garden = GameManager::getInstance()->getGardeningInfo();
    garden->addMipoGardeningData(answer);
    garden->addGardeningMaterialData(answer);
    garden->addMipoBackgroundData(answer);
}

// A garden step or the lottery pays coins, rubies, clovers, gacha points and items into the server's wallet, and
// the answer carries the balances; the header shows them as they are, so a reward is never counted here again.
void fileWallet(const rapidjson::Value& answer) {
    HttpRow::fileHeldBalances(answer);
    EventManager::dispatch(GameEvent::UPDATE_COIN);
    EventManager::dispatch(GameEvent::UPDATE_RUBY);
    EventManager::dispatch(GameEvent::UPDATE_ITEM);
}

}  // namespace

void HttpInfo::reqSetMyMipo(const Callback& callback, const std::vector<int>& mipoIds, const int& backgroundId,
                            bool showOverlay) {
    const int background = backgroundId;
    commonRequestProc(
        PROTOCOL::SET_MY_MIPO, callback,
        [mipoIds, background](HttpData* data) {
            addInts(data, "myMipoIdList", mipoIds);
            addInt(data, "backgroundId", background);
        },
        showOverlay);
}

void HttpInfo::reqMipoDeckSave(const Callback& callback, int deckId, const std::vector<int>& mipoIds,
                               const int& backgroundId) {
    const int background = backgroundId;
    commonRequestProc(
        PROTOCOL::MIPO_DECK_SAVE, callback,
        [deckId, mipoIds, background](HttpData* data) {
            addInt(data, "deckId", deckId);
            addInts(data, "mipoIdList", mipoIds);
            addInt(data, "backgroundId", background);
        },
        true);
}

void HttpInfo::reqLevelUpMipo(const Callback& callback, int mipoId) {
    commonRequestProc(
        PROTOCOL::LEVEL_UP_MIPO, callback, [mipoId](HttpData* data) { addInt(data, "mipoId", mipoId); }, true);
}

void HttpInfo::reqGardeningResult(const Callback& callback, int mipoId, int lineNo, int stepNo) {
    const int tutorialId =
        GameManager::getInstance()->getTutorialInfo()->isCompletedTutorial(TutorialManager::GARDEN_TUTORIAL_ID)
            ? 0
            : TutorialManager::GARDEN_TUTORIAL_ID;
    commonRequestProc(
        PROTOCOL::GARDENING_RESULT, callback,
        [mipoId, lineNo, stepNo, tutorialId](HttpData* data) {
            addInt(data, "mipoId", mipoId);
            addInt(data, "lineNo", lineNo);
            addInt(data, "stepNo", stepNo);
            addInt(data, "tutorialId", tutorialId);
        },
        true);
}

void HttpInfo::reqSetTutorialLog(const Callback& callback, int tutorialId, int recordType) {
    commonRequestProc(
        PROTOCOL::SET_TUTORIAL_LOG, callback,
        [tutorialId, recordType](HttpData* data) {
            addInt(data, "tutorialId", tutorialId);
            addInt(data, "recordType", recordType);
        },
        false);
}

void HttpInfo::reqSetEventTutorialLog(const Callback& callback, int eventTutorialId, int recordType) {
    const std::optional<std::string> eventId = HttpEvent::onEventMap();
    // Off an event map there is no event to log against.
    if (HttpEvent::skipped(eventId, callback)) return;
    commonRequestProc(
        PROTOCOL::SET_EVENT_TUTORIAL_LOG, callback,
        [id = *eventId, eventTutorialId, recordType](HttpData* data) {
            addText(data, "eventId", id);
            addInt(data, "eventTutorialId", eventTutorialId);
            addInt(data, "recordType", recordType);
        },
        false);
}

void HttpInfo::reqDrawLotsRolling(const Callback& callback) {
    commonRequestProc(PROTOCOL::DRAW_LOTS_ROLLING, callback, nullptr, true);
}

void HttpInfo::reqGetReward(const Callback& callback, const std::vector<int>& areaMissionIds) {
    commonRequestProc(
        PROTOCOL::GET_REWARD, callback,
        [areaMissionIds](HttpData* data) { addInts(data, "areaMissionIdList", areaMissionIds); }, true);
}

void HttpInfo::reqLot(const Callback& callback) {
    commonRequestProc(PROTOCOL::LOT, callback, nullptr, true);
}

void HttpInfo::receiveSetMyMipo(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    filePieces(answer);
    fileDecks(answer);
    fileGarden(answer);
}

void HttpInfo::receiveMipoDeckSave(HttpData* data) {
    fileDecks(*data->_receivedData);
}

void HttpInfo::receiveGardeningResult(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    filePieces(answer);
    fileGarden(answer);
    fileWallet(answer);
    EventManager::dispatch(GameEvent::GARDENING_RESULT);
}

void HttpInfo::receiveDrawLotsRolling(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearRollingResult();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    JsonUtil::Every(answer, "RollingResultList", [players](const rapidjson::Value& row) {
        players->addRollingResult(JsonUtil::ExtractInt(row, "mipoId", 0), JsonUtil::ExtractInt(row, "commodityId", 0),
                                  JsonUtil::ExtractInt(row, "countOrId", 0), JsonUtil::ExtractInt(row, "paramId", 0));
    });
    // The server has paid each prize in; the figures follow from the balances and the garden's store it sends.
    fileWallet(answer);
    if (JsonUtil::FindMember(answer, "gardeningMaterialList")) {
        GameManager::getInstance()->getGardeningInfo()->addGardeningMaterialData(answer);
    }
    // A missing lane or score-up piece is none (-1): lane 0 is the first lane's rare result.
    players->setRollingSkillLane(JsonUtil::ExtractInt(answer, "SkillLane", NONE));
    player->setNextRollingRecoveryTime(
        static_cast<uint64_t>(JsonUtil::ExtractInt64(answer, "NextRollingRecoveryTime", 0)));
    player->scoreUpMipoId = JsonUtil::ExtractInt(answer, "ScoreUpMipoId", NONE);
}
