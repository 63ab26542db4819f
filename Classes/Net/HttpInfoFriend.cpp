// Friend requests: the friend list, offers sent and received with the recommended players, replies, sending and
// withdrawing an offer, removing a friend and the search by friend code; and the readers of their rows.
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/JsonUtil.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerIdLists.h"
#include "Data/Info/SimplePlayerData.h"
#include "Net/HttpBody.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"

namespace {

using HttpBody::addInt;
using HttpBody::addText;
using HttpRow::num;
using HttpRow::num64;
using HttpRow::text;

// Offers carry the date they were made; recommended players and search results do not.
SimplePlayerData summaryRow(const rapidjson::Value& row, bool withOfferDate) {
    SimplePlayerData player;
    // The offer date is passed as 0 for rows read without one, so recommended players and search
    // results share one record type with the offers. A screen showing these records must not read
    // that 0 as a real date.
    player.set(text(row, "playerId"), text(row, "userName"), num(row, "pictureId"), num(row, "titleId"),
               num(row, "totalLoginDays"), num(row, "stageId"), num(row, "onBridgeFlag"), num(row, "stageFlagCount"),
               num(row, "stageGreatFlagCount"), num(row, "stageRainbowFlagCount"),
               withOfferDate ? num64(row, "offerDate") : 0, num(row, "myBackgroundMipoId"),
               PlayerIdLists::getMipoIdList(row), PlayerIdLists::getTitleIdList(row));
    return player;
}

// Builds the body filler for the requests that name nothing but another player. The id is captured
// by value, so the returned function does not depend on the caller's string still being alive when
// the body is written.
HttpData::Callback targetPlayer(const std::string& playerId) {
    return [playerId](HttpData* data) { addText(data, "targetPlayerId", playerId); };
}

}  // namespace

// Passing nullptr as the filler means the request has no fields of its own. The final true is the
// argument that reqPresentClover calls showOverlay.
void HttpInfo::reqFriendList(const Callback& callback) {
    commonRequestProc(PROTOCOL::FRIEND_LIST, callback, nullptr, true);
}

void HttpInfo::reqFriendOfferList(const Callback& callback) {
    commonRequestProc(PROTOCOL::FRIEND_OFFER_LIST, callback, nullptr, true);
}

// Both values are copied into the filler, and replyType goes out as given, without a range check
// here, so the caller has to pass a value the server knows.
void HttpInfo::reqReplyFriendOffer(const Callback& callback, const std::string& targetPlayerId, int replyType) {
    commonRequestProc(
        PROTOCOL::REPLY_FRIEND_OFFER, callback,
        [targetPlayerId, replyType](HttpData* data) {
            addText(data, "targetPlayerId", targetPlayerId);
            addInt(data, "replyType", replyType);
        },
        true);
}

void HttpInfo::reqSendOffer(const Callback& callback, const std::string& targetPlayerId) {
    commonRequestProc(PROTOCOL::SEND_OFFER, callback, targetPlayer(targetPlayerId), true);
}

void HttpInfo::reqStopOffer(const Callback& callback, const std::string& targetPlayerId) {
    commonRequestProc(PROTOCOL::STOP_OFFER, callback, targetPlayer(targetPlayerId), true);
}

void HttpInfo::reqFriendCancel(const Callback& callback, const std::string& targetPlayerId) {
    commonRequestProc(PROTOCOL::FRIEND_CANCEL, callback, targetPlayer(targetPlayerId), true);
}

// The code is sent under its own key, so targetPlayer cannot be reused here: it would write the
// text as targetPlayerId.
void HttpInfo::reqSearchFriend(const Callback& callback, const std::string& friendCode) {
    commonRequestProc(
        PROTOCOL::SEARCH_FRIEND, callback, [friendCode](HttpData* data) { addText(data, "friendCode", friendCode); },
        true);
}

// The full reading: passing false rebuilds both the friend map and the event friend map.
void HttpInfo::receiveFriendListAll(HttpData* data) {
    receiveFriendList(data, false);
}

// Works in two modes. With eventFriendsOnly false both maps are rebuilt; with true the friend map
// stays untouched and only the event friends are replaced, which is what receiveGetPlayerEventInfo
// needs.
void HttpInfo::receiveFriendList(HttpData* data, bool eventFriendsOnly) {
    // Returning before the first clear keeps the lists already held when there is no answer, and
    // no UPDATE_FRIEND is sent in that case.
    if (data == nullptr || data->_receivedData == nullptr) return;
    const rapidjson::Value& answer = *data->_receivedData;
    FriendInfo* friends = FriendInfo::getInstance();
    if (!eventFriendsOnly) {
        // Emptied before the rows are added, otherwise a removed friend would remain. This happens
        // whether or not the answer holds a friendList.
        friends->clearFriendDataMap();
        // The list holds the player's own row too, which the ranking needs.
        JsonUtil::Every(answer, "friendList", [friends](const rapidjson::Value& row) {
            // friendStatus falls back to -1, unlike the other numbers, so a row that lacks it can
            // be told apart from one whose status is 0.
            friends->addFriendData(
                text(row, "playerId"), text(row, "userName"), num(row, "facebookFlg"), text(row, "facebookPictureUrl"),
                num(row, "pictureId"), JsonUtil::ExtractInt(row, "friendStatus", -1), num(row, "titleId"),
                num(row, "totalLoginDays"), num(row, "stageId"), num(row, "onBridgeFlag"), num(row, "stageFlagCount"),
                num(row, "stageGreatFlagCount"), num(row, "stageRainbowFlagCount"), num(row, "rank"),
                num64(row, "friendDate"), num64(row, "lastActiveDate"), num(row, "myBackgroundMipoId"),
                PlayerIdLists::getMipoIdList(row), PlayerIdLists::getTitleIdList(row));
        });
    }
    // Outside the condition, because both modes replace the event friends.
    friends->clearEventFriendDataMap();
    // The event friends come grouped. Each block names its event once and holds a friendList of
    // its own, separate from the one at the top of the answer. Two blocks with 3 and 2 rows give
    // five calls of addEventFriendData, three under the first id and two under the second.
    JsonUtil::Every(answer, "eventFriendList", [friends](const rapidjson::Value& block) {
        const std::string eventId = text(block, "eventId");
        JsonUtil::Every(block, "friendList", [friends, &eventId](const rapidjson::Value& row) {
            friends->addEventFriendData(eventId, text(row, "playerId"), num(row, "rank"), num(row, "eventMapId"),
                                        num(row, "eventStageId"), num(row, "eventStageFlagCount"));
        });
    });
    // Sent once, after both maps are filled, so a listener never sees a half-built list. It is
    // sent in the event-only mode as well.
    EventManager::dispatch(GameEvent::UPDATE_FRIEND);
}

// Replaces three separate lists from one answer: offers sent, offers received and recommended
// players. Unlike receiveFriendList it dispatches no event, so whoever shows these lists has to
// refresh by another way, such as the request's callback.
void HttpInfo::receiveFriendOfferList(HttpData* data) {
    if (data == nullptr || data->_receivedData == nullptr) return;
    const rapidjson::Value& answer = *data->_receivedData;
    FriendInfo* friends = FriendInfo::getInstance();
    friends->clearFriendOfferDataMap();
    JsonUtil::Every(answer, "friendOfferList",
                    [friends](const rapidjson::Value& row) { friends->addFriendOfferData(summaryRow(row, true)); });
    friends->clearFriendOfferedDataMap();
    JsonUtil::Every(answer, "friendOfferedList",
                    [friends](const rapidjson::Value& row) { friends->addFriendOfferedData(summaryRow(row, true)); });
    friends->clearRecommendPlayerMap();
    JsonUtil::Every(answer, "friendRecommendList",
                    [friends](const rapidjson::Value& row) { friends->addRecommendPlayer(summaryRow(row, false)); });
}

void HttpInfo::receiveSearchFriend(HttpData* data) {
    if (data == nullptr || data->_receivedData == nullptr) return;
    FriendInfo* friends = FriendInfo::getInstance();
    // Each search starts from an empty map, so hits of the previous friend code do not mix with
    // the new ones, and a search that finds nobody leaves the map empty.
    friends->clearSearchFriendDataMap();
    JsonUtil::Every(*data->_receivedData, "playerList",
                    [friends](const rapidjson::Value& row) { friends->addSearchFriendData(summaryRow(row, false)); });
}

// One answer feeds four readers. Without an answer receiveFriendList returns early and the other
// three read an empty object, so nothing changes. UPDATE_FRIEND is dispatched by the first call,
// ahead of the stage and mission lists, so a listener of that event should rely on the event
// friends only.
void HttpInfo::receiveGetPlayerEventInfo(HttpData* data) {
    receiveFriendList(data, true);
    receiveEventStageList(data);
    receiveEventAreaMissionData(data);
    receiveEventAllAreaMissionData(data);
}

void HttpInfo::reqGetPlayerEventInfo(const Callback& callback) {
    commonRequestProc(PROTOCOL::GET_PLAYER_EVENT_INFO, callback, nullptr, true);
}

// ---- Presents, requests and overtake brags between friends ----

void HttpInfo::reqRequestClover(const Callback& callback, const std::string& targetPlayerId) {
    commonRequestProc(PROTOCOL::REQUEST_CLOVER, callback, targetPlayer(targetPlayerId), true);
}

// The caller decides about the overlay here; the other requests between friends pass true.
void HttpInfo::reqPresentClover(const Callback& callback, const std::string& targetPlayerId, bool showOverlay) {
    commonRequestProc(PROTOCOL::PRESENT_CLOVER, callback, targetPlayer(targetPlayerId), showOverlay);
}

// The target and the map travel together, so this needs its own filler in place of targetPlayer.
void HttpInfo::reqRequestMapUnlock(const Callback& callback, const std::string& targetPlayerId, int mapId) {
    commonRequestProc(
        PROTOCOL::REQUEST_MAP_UNLOCK, callback,
        [targetPlayerId, mapId](HttpData* data) {
            addText(data, "targetPlayerId", targetPlayerId);
            addInt(data, "mapId", mapId);
        },
        true);
}

void HttpInfo::reqReplyGift(const Callback& callback, const std::string& targetPlayerId, uint64_t giftboxSeq,
                            int sendType, int mapId) {
    commonRequestProc(
        PROTOCOL::REPLY_GIFT, callback,
        [targetPlayerId, giftboxSeq, sendType, mapId](HttpData* data) {
            auto& json = data->_requestJson;
            auto& a = json.GetAllocator();
            addText(json, "targetPlayerId", targetPlayerId);
            // The sequence number is written as an unsigned 64-bit value, so a large one is not
            // cut down to an int on its way out.
            json.AddMember("giftboxSeq", rapidjson::Value(static_cast<uint64_t>(giftboxSeq)), a);
            json.AddMember("sendType", sendType, a);
            json.AddMember("mapId", mapId, a);
        },
        true);
}

void HttpInfo::reqStageOverTakeBrag(const Callback& callback, int stageId,
                                    const std::vector<std::string>& targetPlayerIds) {
    commonRequestProc(
        PROTOCOL::STAGE_OVER_TAKE_BRAG, callback,
        [stageId, targetPlayerIds](HttpData* data) {
            auto& json = data->_requestJson;
            auto& a = json.GetAllocator();
            json.AddMember("stageId", stageId, a);
            // The array is built with the allocator of the request document itself, because
            // rapidjson moves a value into its parent without copying the memory behind it.
            json.AddMember("targetFriendList", makeJsonArrayString(targetPlayerIds, a), a);
        },
        true);
}

// Nothing is cleared first: the rows are added to the brags NoticeInfo already holds.
void HttpInfo::receiveStageOvertakeBrag(HttpData* data) {
    if (data == nullptr || data->_receivedData == nullptr) return;
    NoticeInfo* notices = NoticeInfo::getInstance();
    JsonUtil::Every(*data->_receivedData, "stageOverTakeBragList", [notices](const rapidjson::Value& row) {
        notices->addStageOvertakeBragData(num(row, "stageId"), text(row, "playerId"), num(row, "rewardCoin"));
    });
}

// An empty list makes no call of the setter, so a record filed by an earlier answer stays.
void HttpInfo::receiveScoreOverTake(HttpData* data) {
    if (data == nullptr || data->_receivedData == nullptr) return;
    NoticeInfo* notices = NoticeInfo::getInstance();
    // One record: the last row stays.
    JsonUtil::Every(*data->_receivedData, "scoreOverTakeList", [notices](const rapidjson::Value& row) {
        notices->setScoreOvertakeData(num(row, "rank"), text(row, "playerId"), num(row, "score"),
                                      num(row, "rewardCoin"));
    });
}

void HttpInfo::receiveGreatKotobukiShopList(HttpData* data) {
    NoticeInfo* notices = NoticeInfo::getInstance();
    // Cleared ahead of the null check, the reverse of the friend readers: when no answer came the
    // shop data ends up empty and does not keep the previous rows.
    notices->clearKotobukiShopDataMap();
    if (data == nullptr || data->_receivedData == nullptr) return;
    JsonUtil::Every(*data->_receivedData, "greatKotobukiShopList", [notices](const rapidjson::Value& row) {
        notices->setKotobukiShopData(num(row, "shopType"), num(row, "openCondition"));
    });
}
