// Requests about the player's pieces and what surrounds them: the companions with the room background, saved
// formations, a piece's level-up, a garden step, the tutorial and event-tutorial logs, the area map's rolling
// lottery, and the area and daily mission claims.
#include <optional>

#include "App/EventManager.h"
#include "App/GameEvent.h"
#include "App/GameManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/GardeningTreeMast.h"
#include "Data/Mast/MipoMast.h"
#include "Net/HttpBody.h"
#include "Net/HttpEvent.h"
#include "Net/HttpInfo.h"
#include "Util/JsonUtil.h"

namespace {

constexpr int GARDEN_TUTORIAL = 401;
constexpr int GARDEN_MATERIAL = 1101;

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

// A garden step that gives coins, rubies, clovers, gacha points or items has them paid into the server's wallet,
// which the answer does not carry; they are added here as the server added them, a grant beyond a cap being
// dropped there as here, so that the header shows what the reward list tells.
void creditGardenReward(const rapidjson::Value& request) {
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    const MipoMast* piece =
        GameManager::getInstance()->getMipoInfo()->getMipoMast(JsonUtil::ExtractInt(request, "mipoId", 0));
    GardeningInfo* garden = GameManager::getInstance()->getGardeningInfo();
    if (!me || !piece || !garden->gardeningTreeMastMap.find(piece->gardeningTreeId)) return;
    const GardeningTreeMast* row = garden->getGardeningTreeMast(
        piece->gardeningTreeId, JsonUtil::ExtractInt(request, "lineNo", 0), JsonUtil::ExtractInt(request, "stepNo", 0));
    if (!row) return;
    // Garden materials come filed with the answer's material list.
    const int commodity = row->commodityId;
    if (commodity == GARDEN_MATERIAL) return;
    if (!me->checkMultiGetItem(commodity) && commodity != int(ECommodity::GACHA_POINT)) return;
    if (me->checkGetItemResultCode(commodity, row->amount) != EGiftResultCode::RECEIVABLE) return;
    me->addCommodity(commodity, row->amount);
    EventManager::dispatch(GameEvent::UPDATE_COIN);
    EventManager::dispatch(GameEvent::UPDATE_RUBY);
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
        GameManager::getInstance()->getTutorialInfo()->isCompletedTutorial(GARDEN_TUTORIAL) ? 0 : GARDEN_TUTORIAL;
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
    creditGardenReward(data->_requestJson);
    EventManager::dispatch(GameEvent::GARDENING_RESULT);
}

void HttpInfo::receiveDrawLotsRolling(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    PlayerInfo* players = PlayerInfo::getInstance();
    players->clearRollingResult();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    GardeningInfo* garden = GameManager::getInstance()->getGardeningInfo();
    JsonUtil::Every(answer, "RollingResultList", [players, player, garden](const rapidjson::Value& row) {
        const int commodity = JsonUtil::ExtractInt(row, "commodityId", 0);
        const int countOrId = JsonUtil::ExtractInt(row, "countOrId", 0);
        const int param = JsonUtil::ExtractInt(row, "paramId", 0);
        players->addRollingResult(JsonUtil::ExtractInt(row, "mipoId", 0), commodity, countOrId, param);
        // The server has paid each prize in: the player's figures and the garden's store follow. A letter, an
        // event result or a piece's score-up item carries an id, which no count takes.
        if (commodity == GARDEN_MATERIAL) {
            garden->updateGardeningMaterialData(param, garden->getGardeningMaterialCount(param) + countOrId);
        } else {
            player->addCommodity(commodity, countOrId);
        }
    });
    players->setRollingSkillLane(JsonUtil::ExtractInt(answer, "SkillLane", 0));
    player->setNextRollingRecoveryTime(
        static_cast<uint64_t>(JsonUtil::ExtractInt64(answer, "NextRollingRecoveryTime", 0)));
    player->scoreUpMipoId = JsonUtil::ExtractInt(answer, "ScoreUpMipoId", 0);
}
