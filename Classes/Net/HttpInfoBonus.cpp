// Reward videos and the offer wall: how a video went, the reward the server grants for it, the offer-wall rewards
// waiting for the player, the clover present to every friend that a video pays for, and the video's area key.
#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerTypes.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

using P = HttpProtocol;

using HttpRow::num;

// StringRef keeps the pointer and does not copy the name, so the name has to be a literal or
// otherwise outlive the request body. The value is held by the returned function, which adds it to
// the body when it is called.
HttpData::Callback oneInt(const char* name, int value) {
    return [name, value](HttpData* d) {
        auto& a = d->_requestJson.GetAllocator();
        d->_requestJson.AddMember(rapidjson::StringRef(name), value, a);
    };
}

}  // namespace

// A request without fields of its own passes nullptr in place of the function that fills the body.
void HttpInfo::reqTapjoyMovieBonus(const Callback& callback) {
    commonRequestProc(P::TAPJOY_MOVIE_BONUS, callback, nullptr, true);
}

void HttpInfo::reqMapMovieBonus(int movieStatus, const Callback& callback) {
    commonRequestProc(P::MAP_MOVIE_BONUS, callback, oneInt("movieStatus", movieStatus), true);
}

// The item goes out as its plain number, the same numbering that the bonus answers are compared
// with when they return a commodityId.
void HttpInfo::reqItemMovieBonus(const ECommodityId& item, const Callback& callback) {
    commonRequestProc(P::ITEM_MOVIE_BONUS, callback, oneInt("commodityId", static_cast<int>(item)), true);
}

void HttpInfo::reqGetOfferwallRewardList(const Callback& callback) {
    commonRequestProc(P::GET_OFFERWALL_REWARD_LIST, callback, nullptr, true);
}

void HttpInfo::reqCloverAllPresent(const Callback& callback) {
    commonRequestProc(P::CLOVER_ALL_PRESENT, callback, nullptr, true);
}

// The callback comes first here, while the other requests in this group that take a value put it
// last.
void HttpInfo::reqMapUnlockKeyMovieBonus(const Callback& callback, int mapId) {
    commonRequestProc(P::MAP_UNLOCK_KEY_MOVIE_BONUS, callback, oneInt("mapId", mapId), true);
}

void HttpInfo::reqAdWatchMovieBonus(int movieStatus, const Callback& callback) {
    commonRequestProc(P::AD_WATCH_MOVIE_BONUS, callback, oneInt("movieStatus", movieStatus), true);
}

void HttpInfo::reqRubyBuyGoldAdBonus(int movieStatus, const Callback& callback) {
    commonRequestProc(P::RUBY_BUY_GOLD_AD_BONUS, callback, oneInt("movieStatus", movieStatus), true);
}

void HttpInfo::reqQuestionMovieAdBonus(int movieStatus, const Callback& callback) {
    commonRequestProc(P::QUESTION_MOVIE_AD_BONUS, callback, oneInt("movieStatus", movieStatus), true);
}

void HttpInfo::reqLevelMovieAdBonus(int movieStatus, const Callback& callback) {
    commonRequestProc(P::LEVEL_MOVIE_AD_BONUS, callback, oneInt("movieStatus", movieStatus), true);
}

// The answer gives the clover count as a total, which replaces the player's count, so filing it
// twice does no harm. The event reason is set before the count changes. A missing recovery time is
// stored as 0.
void HttpInfo::receiveTapjoyMovieBonus(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    HalvexSdkInterface::SetLastEventReason("问卷获得");
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    player->setCloverWithoutAnime(num(answer, "clover"));
    player->setNextCloverRecoveryTime(JsonUtil::ExtractInt64(answer, "nextCloverRecoveryTime", 0));
    // Clovers sent through the gift box arrive with the box, not here.
    if (num(answer, "giftBoxFlag") == 0) EventManager::dispatch(GameEvent::ADD_CLOVER_BY_TAPJOY);
}

// The bonus is only remembered here and no count of the player changes. An answer with
// COMMODITY_NONE leaves the previously remembered bonus in place.
void HttpInfo::receiveMapMovieBonus(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    const int commodityId = num(answer, "commodityId");
    if (commodityId != COMMODITY_NONE)
        GameManager::getInstance()->setMapMovieBonusData(commodityId, num(answer, "amount"));
}

// Both answers have the same form, so a change in the map handler also changes how this bonus is
// filed.
void HttpInfo::receiveAdWatchMovieBonus(HttpData* data) {
    receiveMapMovieBonus(data);
}

// Here the amount is a gain on top of the count the device holds, unlike the clover total above,
// so one answer must be filed exactly once. A commodity other than coin or ruby changes no count.
void HttpInfo::receiveRubyBuyGoldAdBonus(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    HalvexSdkInterface::SetLastEventReason("购买金币广告获得");
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    const int amount = num(answer, "amount");
    switch (num(answer, "commodityId")) {
        case COMMODITY_COIN:
            player->SetCoin(PlayerData::countAfter(player->GetCoin(), amount));
            // The event follows the new count, so a listener that reads the player sees the coins
            // already added.
            EventManager::dispatch(GameEvent::UPDATE_COIN);
            break;
        case COMMODITY_RUBY:
            player->SetRuby(PlayerData::countAfter(player->GetRuby(), amount));
            EventManager::dispatch(GameEvent::UPDATE_RUBY);
            break;
        default:
            break;
    }
}

void HttpInfo::receiveGetOfferwallRewardList(HttpData* data) {
    NoticeInfo* notices = NoticeInfo::getInstance();
    // The answer replaces the waiting rewards, so the old ones go first; otherwise a second
    // request would list them twice. Rows with amount 0 are left out: amounts 5, 0 and 3 give two
    // entries.
    notices->clearOfferwallRewardList();
    JsonUtil::Every(*data->_receivedData, "rewardList", [notices](const rapidjson::Value& row) {
        if (num(row, "amount") != 0) notices->addOfferwallReward(num(row, "commodityId"), num(row, "amount"));
    });
}

void HttpInfo::receiveMapUnlockKeyMovieBonus(HttpData* data) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // The key list is rebuilt from the answer, so keys the server no longer names disappear.
    player->clearMapUnlockKeyList();
    JsonUtil::Every(*data->_receivedData, "mapUnlockKey", [player](const rapidjson::Value& row) {
        // The sequence is read as a signed 64-bit number and then stored as unsigned; a missing
        // one becomes 0, and a missing sender becomes an empty id.
        player->addMapUnlockKey(num(row, "mapId"), num(row, "order"), JsonUtil::ExtractString(row, "fromPlayerId", ""),
                                static_cast<uint64_t>(JsonUtil::ExtractInt64(row, "fromGiftboxSeq", 0)));
    });
}
