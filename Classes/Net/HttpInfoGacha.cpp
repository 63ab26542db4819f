// The gacha: the line-up with its rates when the server sets them, a single, ten and box draw with the pieces and
// balances they bring, and the draw counters of the two machines.
#include <map>
#include <memory>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/Printed.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/UserDefault.h"
#include "Net/HttpBody.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

using P = HttpProtocol;

// The lowest cleared stage id that counts, since the test below uses less-than: a player at 7 is
// turned away, one at 8 is reported.
constexpr int FIRST_GACHA_CLEARED_STAGE = 8;
// The id handed to TrackingEventById for this milestone.
constexpr int FIRST_GACHA_MILESTONE = 3;

// A missing number reads as 0 unless the caller gives another fallback; the line-up reader passes
// -1 for ids, so that an absent id is not taken for id 0.
int num(const rapidjson::Value& row, const char* name, int fallback = 0) {
    return JsonUtil::ExtractInt(row, name, fallback);
}

using HttpBody::addInt;

// The first draw of a player past the eighth stage is reported once per channel user on the device.
void checkFirstGacha() {
    // The user id is part of the storage key, so two accounts on one device are reported
    // separately. For a user "1001" the key is "1001_firstgachaevent".
    const std::string user = HttpInfo::getInstance()->getChannelUserId();
    const std::string key = printed("%s_firstgachaevent", user.c_str());
    engine::UserDefault* store = engine::UserDefault::getInstance();
    if (store->getBoolForKey(key.data(), false)) return;
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // Turned away before the flag is stored, so a draw made too early does not use up the report:
    // a player drawing at stage 7 is checked again at the next draw.
    if (player == nullptr || player->getClearedStageId() < FIRST_GACHA_CLEARED_STAGE) return;
    // Stored ahead of the tracking call, so later draws stop at the flag test above.
    store->setBoolForKey(key.data(), true);
    HalvexSdkInterface::getInstance()->TrackingEventById(FIRST_GACHA_MILESTONE);
}

// Both balances are set to the answer's figures, not added to. A field the answer lacks is read as
// 0, so an answer passed here has to carry both.
void fileWallet(PlayerData* player, const rapidjson::Value& answer) {
    player->SetRuby(num(answer, "ruby"));
    player->SetCoin(num(answer, "coin"));
}

// Kept apart from fileWallet so that a reader can fill further player fields, such as the gacha
// points, before listeners are told.
void announceWallet() {
    EventManager::dispatch(GameEvent::UPDATE_RUBY);
    EventManager::dispatch(GameEvent::UPDATE_COIN);
}

}  // namespace

void HttpInfo::reqGetGachaLineup(const Callback& callback) {
    commonRequestProc(P::GET_GACHA_LINEUP, callback, nullptr, true);
}

void HttpInfo::reqBuyGacha(const Callback& callback, int gachaId, int commodityId, bool discount) {
    commonRequestProc(
        P::BUY_GACHA, callback,
        [gachaId, commodityId, discount](HttpData* d) {
            addInt(d, "gachaId", gachaId);
            addInt(d, "commodityId", commodityId);
            // Read from the player when the body is built, not when the draw is requested. The
            // serial and box draws do not send this count.
            addInt(d, "consecutiveCount", GameManager::getInstance()->getMyPlayerData()->consecutiveGachaCount);
            addInt(d, "discountFlg", discount ? 1 : 0);
        },
        true);
}

void HttpInfo::reqBuySerialGacha(const Callback& callback, int gachaId, int commodityId, bool discount, int eventType) {
    commonRequestProc(
        P::BUY_SERIAL_GACHA, callback,
        [gachaId, commodityId, discount, eventType](HttpData* d) {
            // Checked as the request is built, so a refused draw has reported it too.
            checkFirstGacha();
            addInt(d, "gachaId", gachaId);
            addInt(d, "commodityId", commodityId);
            addInt(d, "discountFlg", discount ? 1 : 0);
            addInt(d, "eventType", eventType);
        },
        true);
}

// Sends neither the consecutive count nor an event type; those belong to the single and the serial
// draw.
void HttpInfo::reqBuyBoxGacha(const Callback& callback, int gachaId, int commodityId, bool discount) {
    commonRequestProc(
        P::BUY_BOX_GACHA, callback,
        [gachaId, commodityId, discount](HttpData* d) {
            addInt(d, "gachaId", gachaId);
            addInt(d, "commodityId", commodityId);
            addInt(d, "discountFlg", discount ? 1 : 0);
        },
        true);
}

void HttpInfo::reqPobbinInfo(const Callback& callback) {
    commonRequestProc(P::POBBIN_INFO, callback, nullptr, true);
}

void HttpInfo::reqMipogamiInfo(const Callback& callback) {
    commonRequestProc(P::MIPOGAMI_INFO, callback, nullptr, true);
}

// Works in two passes: the answer is first parsed into a map by gacha id, then the map is walked
// once per machine type to hand the line-ups over in the wanted order. The old line-ups are
// dropped beforehand, so the answer replaces them as a whole.
void HttpInfo::receiveGetGachaLineup(HttpData* data) {
    GachaInfo* gachas = GameManager::getInstance()->getGachaInfo();
    gachas->clearGachaLineupList();
    // Being a std::map, it sorts by gacha id whatever order the server used. With ids 7 (type 2),
    // 5 (type 1) and 3 (type 1) the line-ups are added as 3, 5, 7.
    std::map<int, std::vector<std::unique_ptr<GachaLineupMast>>> lineups;
    JsonUtil::Every(*data->_receivedData, "lineupList", [&lineups](const rapidjson::Value& gacha) {
        const int gachaId = num(gacha, "gachaId", -1);
        std::vector<std::unique_ptr<GachaLineupMast>> rows;
        JsonUtil::Every(gacha, "lineup", [&rows, gachaId](const rapidjson::Value& row) {
            auto mast = std::make_unique<GachaLineupMast>();
            // The rate is kept as text and is empty when the server sends none.
            mast->set(gachaId, num(row, "mipoId", -1), JsonUtil::ExtractInt64(row, "outOfLineupDate", 0), 0,
                      num(row, "badgeFlg"), JsonUtil::ExtractString(row, "rate", ""));
            rows.push_back(std::move(mast));
        });
        // Should an id occur twice in the answer, the later block replaces the earlier one.
        lineups[gachaId] = std::move(rows);
    });
    // The pobbin machine's line-ups go first, then the mipogami machine's; a gacha without a master has no machine.
    for (int type : {1, 2}) {
        for (const auto& [gachaId, rows] : lineups) {
            const GachaMast* mast = gachas->getGachaMast(gachaId);
            if (mast == nullptr) {
                // Logged in the first pass only, otherwise each gacha without a master would be
                // warned about twice.
                if (type == 1) engine::warn("[receiveGetGachaLineup] gacha %d has no master", gachaId);
                continue;
            }
            if (mast->gachaType != type) continue;
            // The pointers are borrowed. The records belong to lineups and are destroyed when this
            // method returns, so addGachaLineup has to copy whatever it means to keep.
            std::vector<GachaLineupMast*> view;
            for (const auto& row : rows) view.push_back(row.get());
            gachas->addGachaLineup(gachaId, view);
        }
    }
    EventManager::dispatch(GameEvent::UPDATE_GACHA_LINEUP);
}

void HttpInfo::receiveBuyGacha(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    // Set before any stock or balance changes, so that the changes below are reported under this
    // reason.
    HalvexSdkInterface::SetLastEventReason("GACHA获得");
    // The single and box draws make this check when the answer arrives, the serial draw when its
    // request is built.
    checkFirstGacha();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // Done before the new piece is added, so that marks of the previous draw are gone and nothing
    // set by the new piece is wiped.
    player->clearMipoBoostTargetFlag();
    player->addPlayerMipoData(answer);
    fileWallet(player, answer);
    player->gachaPoint = num(answer, "gachaPoint");
    player->addGachaPoint = num(answer, "addGachaPoint");
    announceWallet();
}

void HttpInfo::receiveBuySerialGacha(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    HalvexSdkInterface::SetLastEventReason("SERIAL购买获得");
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    player->clearMipoBoostTargetFlag();
    fileWallet(player, answer);
    player->returnRuby = num(answer, "returnRuby");
    player->gachaPoint = num(answer, "gachaPoint");
    player->addGachaPoint = num(answer, "addGachaPoint");
    // Goes out before the drawn pieces are filed, so listeners can count on the balances and
    // points but not yet on the result list.
    announceWallet();
    GachaInfo* gachas = GameManager::getInstance()->getGachaInfo();
    gachas->clearGachaSerialDataList();
    // Each row is used twice: whole, to add the piece to the player, and in short form for the
    // list of results. Ten rows give ten pieces and ten results.
    JsonUtil::Every(answer, "gachaResultList", [player, gachas](const rapidjson::Value& piece) {
        player->addPlayerMipoData(piece);
        gachas->addGachaSerialData(num(piece, "resultIndex"), num(piece, "myMipoIndex"), num(piece, "level"),
                                   num(piece, "mipoId"), num(piece, "skillLevel"), num(piece, "boostTargetFlag") != 0);
    });
}

// Unlike the other two draws, this one leaves the boost marks and the gacha points as they are.
void HttpInfo::receiveBuyBoxGacha(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    HalvexSdkInterface::SetLastEventReason("GACHA购买宝箱获得");
    checkFirstGacha();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    player->addPlayerMipoData(answer);
    fileWallet(player, answer);
    player->returnRuby = num(answer, "returnRuby");
    announceWallet();
    GachaInfo* gachas = GameManager::getInstance()->getGachaInfo();
    // One bonus is held: the last row stays.
    JsonUtil::Every(answer, "bonusRewardList", [gachas](const rapidjson::Value& reward) {
        gachas->setBoxGachaBonusReward(num(reward, "commodityId"), num(reward, "paramId"), num(reward, "amount"));
    });
}
