// Buying with the player's own currencies: a commodity in the variant of the map kind, or coins for rubies by a
// row of the coin rates; the answer writes the new balances and tells the screens.
#include <optional>

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerTypes.h"
#include "Net/HttpBody.h"
#include "Net/HttpEvent.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

using P = HttpProtocol;

constexpr int NO_RATE = -1;

GameData* game() {
    return GameManager::getInstance()->getGameData();
}

// The event a purchase of the kind names, or nothing when it may not be sent from where the player is.
std::optional<std::string> buyEventId(HttpInfo::StageMapKind kind) {
    GameData* g = game();
    switch (kind) {
        case HttpInfo::StageMapKind::NORMAL:
            return std::string();
        case HttpInfo::StageMapKind::EVENT:
        case HttpInfo::StageMapKind::FEST:
            // A fest map is an event map too.
            return HttpEvent::onEventMap();
        case HttpInfo::StageMapKind::DOJO: {
            const EventData* dojo = GameManager::getInstance()->getEventInfo()->getActiveDojoEventData();
            const std::string id = dojo != nullptr ? dojo->getEventId() : std::string();
            if (g->isDojoMap() && !id.empty()) return id;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

P buyProtocol(HttpInfo::StageMapKind kind) {
    switch (kind) {
        case HttpInfo::StageMapKind::EVENT:
            return P::EVENT_BUY_COMMODITY;
        case HttpInfo::StageMapKind::FEST:
            return P::FEST_BUY_COMMODITY;
        case HttpInfo::StageMapKind::DOJO:
            return P::DOJO_BUY_COMMODITY;
        default:
            return game()->getIsTrialStage() ? P::TRIAL_BUY_COMMODITY : P::BUY_COMMODITY;
    }
}

using HttpBody::addInt;
using HttpBody::addInt64;
using HttpBody::addText;

// The new balances; the change reason goes first, so that the clovers and rubies report under it too.
void fileBalances(const rapidjson::Value& answer, const char* reason) {
    HalvexSdkInterface::SetLastEventReason(reason);
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    const int coinsBefore = player->GetCoin();
    HttpRow::fileHeldBalances(answer);
    EventManager::dispatch(GameEvent::UPDATE_RUBY);
    // Bought coins fly into the counter on the shop's own; only a purchase that spent coins updates it here.
    if (player->GetCoin() <= coinsBefore) EventManager::dispatch(GameEvent::UPDATE_COIN);
    EventManager::dispatch(GameEvent::UPDATE_ITEM);
}

}  // namespace

void HttpRow::fileHeldBalances(const rapidjson::Value& answer) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (!player || !answer.IsObject()) return;
    auto held = [&answer](const char* name) -> const rapidjson::Value* {
        const rapidjson::Value* value = JsonUtil::FindMember(answer, name);
        return value && value->IsInt() ? value : nullptr;
    };
    if (const rapidjson::Value* clover = held("clover")) player->setCloverWithoutAnime(clover->GetInt());
    if (const rapidjson::Value* ruby = held("ruby")) {
        // What the server adds is free rubies, as a grant counted here would be.
        const int64_t added = int64_t{ruby->GetInt()} - player->GetRuby();
        player->SetRuby(ruby->GetInt());
        if (added > 0) player->SetFreeRuby(PlayerData::countAfter(player->GetFreeRuby(), added));
    }
    if (const rapidjson::Value* coin = held("coin")) player->SetCoin(coin->GetInt());
    if (const rapidjson::Value* points = held("gachaPoint")) {
        player->gachaPoint = PlayerData::countAfter(0, points->GetInt());
    }
    player->setUnlimitedCloverEndTime(answer);
    if (const rapidjson::Value* items = JsonUtil::FindMember(answer, "itemData")) {
        JsonUtil::Every(*items, "item", [player](const rapidjson::Value& row) {
            player->setItemNum(JsonUtil::ExtractInt(row, "commodityId", 0), JsonUtil::ExtractInt(row, "number", 0));
        });
    }
}

void HttpInfo::buyCommodityParam(HttpData* data, int commodityId, bool discount, const std::string& eventId) {
    GameData* g = game();
    const int64_t playSeq = g->getStagePlaySeq();
    int stageId = -1;
    if (playSeq != -1)
        stageId = g->isEventMap() ? g->getLastEventStageId()
                                  : (g->isDojoMap() ? g->getLastDojoStageId() : g->getLastNormalStageId());
    // The normal purchase and its trial twin differ in the lowest bit of their ids.
    if ((static_cast<int>(data->_protocolId) & ~1) == static_cast<int>(P::BUY_COMMODITY)) {
        addInt64(data, "stagePlaySeq", playSeq);
        addInt(data, "stageId", stageId);
    } else {
        addInt64(data, "eventStagePlaySeq", playSeq);
        addInt(data, "eventStageId", stageId);
        addText(data, "eventId", eventId);
    }
    addInt(data, "commodityId", commodityId);
    addInt(data, "rateId", NO_RATE);
    addInt(data, "discountFlg", discount ? 1 : 0);
}

void HttpInfo::queueBuyCommodity(StageMapKind kind, const Callback& callback, int commodityId, bool discount) {
    const std::optional<std::string> eventId = buyEventId(kind);
    if (HttpEvent::skipped(eventId, callback)) return;
    commonRequestProc(
        buyProtocol(kind), callback,
        [this, commodityId, discount, id = *eventId](HttpData* d) { buyCommodityParam(d, commodityId, discount, id); },
        true);
}

void HttpInfo::reqBuyCommodity(const Callback& callback, int commodityId, bool discount) {
    queueBuyCommodity(StageMapKind::NORMAL, callback, commodityId, discount);
}
void HttpInfo::reqEventBuyCommodity(const Callback& callback, int commodityId, bool discount) {
    queueBuyCommodity(StageMapKind::EVENT, callback, commodityId, discount);
}
void HttpInfo::reqFestBuyCommodity(const Callback& callback, int commodityId, bool discount) {
    queueBuyCommodity(StageMapKind::FEST, callback, commodityId, discount);
}
void HttpInfo::reqDojoBuyCommodity(const Callback& callback, int commodityId, bool discount) {
    queueBuyCommodity(StageMapKind::DOJO, callback, commodityId, discount);
}

void HttpInfo::reqBuyCoin(const Callback& callback, int rateId) {
    commonRequestProc(
        P::BUY_COMMODITY, callback,
        [rateId](HttpData* d) {
            addInt(d, "commodityId", COMMODITY_COIN_PURCHASE);
            addInt(d, "rateId", rateId);
            addInt(d, "stagePlaySeq", -1);
            addInt(d, "stageId", -1);
            addInt(d, "discountFlg", 0);
        },
        true);
}

void HttpInfo::receiveBuyCommodity(HttpData* data) {
    fileBalances(*data->_receivedData, "购买获得");
}
void HttpInfo::receiveEventBuyCommodity(HttpData* data) {
    fileBalances(*data->_receivedData, "事件购买获得");
}
void HttpInfo::receiveFestBuyCommodity(HttpData* data) {
    fileBalances(*data->_receivedData, "Fest购买获得");
}
void HttpInfo::receiveDojoBuyCommodity(HttpData* data) {
    fileBalances(*data->_receivedData, "DOJO购买获得");
}
