// The player's public face: the score rankings of a stage and of the fest, the badge check, the nickname with what
// its answer spreads, the picture and the title, and the tie of the account to an outside sign-in.
#include <optional>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/Printed.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/FriendInviteInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerIdLists.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Log.h"
#include "Net/HttpBody.h"
#include "Net/HttpEvent.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/HXGameNativeInterface.h"

namespace {

using P = HttpProtocol;

// The two link results that receiveLinkProvider accepts are 1 and 2; any other number there ends
// in an exception.
constexpr int LINK_DONE = 1;
constexpr int LINK_CONFLICT = 2;
// The connectType for which fileFacebook marks the player's own row and gives it the Facebook
// picture.
constexpr int CONNECT_FACEBOOK = 1;

using HttpRow::num;
using HttpRow::num64;
using HttpRow::text;

using HttpBody::addInt;
using HttpBody::addText;

// The all-time and the monthly record rows have the same members, so one function files both and
// the flag alone tells the lists apart.
void fileRecordPlayer(StageInfo* stages, bool monthly, const rapidjson::Value& row) {
    stages->setWorldRecordPlayer(monthly, text(row, "playerId"), text(row, "userName"), num(row, "pictureId"),
                                 num(row, "titleId"), num(row, "score"), num(row, "totalLoginDays"),
                                 num(row, "stageId"), num(row, "stageFlagCount"), num(row, "stageGreatFlagCount"),
                                 num(row, "stageRainbowFlagCount"), num(row, "myBackgroundMipoId"),
                                 PlayerIdLists::getMipoIdList(row), PlayerIdLists::getTitleIdList(row));
}

// The plain Writer adds no spaces or line breaks, so the result is a single line. The text is
// copied into the returned string before the buffer goes.
std::string compact(const rapidjson::Value& value) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    value.Accept(writer);
    return out.GetString();
}

// The own row shows the Facebook picture only while the account is tied to Facebook; the Facebook friends come
// whatever the tie.
void fileFacebook(const rapidjson::Value& answer) {
    FriendInfo* friends = FriendInfo::getInstance();
    FriendData* own = friends->getMyFriendData();
    // The own friend row may not exist, in which case only the friend list below is filed.
    if (own != nullptr && GameManager::getInstance()->getMyPlayerData()->connectType == CONNECT_FACEBOOK) {
        own->setFacebookFlg(1);
        own->setFacebookPictureUrl(text(answer, "myFacebookPictureUrl"));
    }
    JsonUtil::Every(answer, "facebookFriendList", [friends](const rapidjson::Value& row) {
        friends->addFacebookFriendData(
            text(row, "playerId"), text(row, "userName"), text(row, "facebookPictureUrl"), num(row, "titleId"),
            num(row, "totalLoginDays"), num(row, "stageId"), num(row, "onBridgeFlag"), num(row, "stageFlagCount"),
            num(row, "stageGreatFlagCount"), num(row, "stageRainbowFlagCount"), num64(row, "friendDate"),
            num64(row, "lastActiveDate"), num(row, "myBackgroundMipoId"), PlayerIdLists::getMipoIdList(row),
            PlayerIdLists::getTitleIdList(row));
    });
}

// Shared by linking, forced linking and unlinking. Call it last, so that the listeners read the
// token and the friend rows already changed.
void announceLink() {
    EventManager::dispatch(GameEvent::UPDATE_FRIEND);
    EventManager::dispatch(GameEvent::UPDATE_PROVIDER);
}

// Returns a filler instead of the values: provider and token are read from the player when the
// filler runs on the request, not when the request is asked for.
HttpData::Callback providerMembers() {
    return [](HttpData* d) {
        const PlayerData* player = GameManager::getInstance()->getMyPlayerData();
        addText(d, "providerId", player->getConnectTypeString());
        addText(d, "providerToken", player->getConnectToken());
    };
}

}  // namespace

// ---- Rankings ----

void HttpInfo::reqStageScoreRanking(const Callback& callback, int stageId) {
    // The closing true is the overlay flag, in the place where reqHandshake passes its
    // showOverlay.
    commonRequestProc(
        P::STAGE_SCORE_RANKING, callback, [stageId](HttpData* d) { addInt(d, "stageId", stageId); }, true);
}

void HttpInfo::reqEventStageScoreRanking(const Callback& callback, int eventStageId) {
    // The ranking is asked for under the event of the current event map. When the check below
    // reports a skip, no request goes out; the optional is opened only after that check.
    const std::optional<std::string> eventId = HttpEvent::onEventMap();
    if (HttpEvent::skipped(eventId, callback)) return;
    commonRequestProc(
        P::EVENT_STAGE_SCORE_RANKING, callback,
        [eventStageId, id = *eventId](HttpData* d) {
            addInt(d, "eventStageId", eventStageId);
            addText(d, "eventId", id);
        },
        true);
}

void HttpInfo::reqFestRanking(const Callback& callback, const std::string& eventId) {
    commonRequestProc(
        P::FEST_RANKING, callback, [eventId](HttpData* d) { addText(d, "eventId", eventId); }, true);
}

// Sends the same body as reqFestRanking; only the protocol differs, and with it the receiver that
// files the answer.
void HttpInfo::reqFestPointRanking(const Callback& callback, const std::string& eventId) {
    commonRequestProc(
        P::FEST_POINT_RANKING, callback, [eventId](HttpData* d) { addText(d, "eventId", eventId); }, true);
}

// Replaces the ranking held in StageInfo: the world rank is overwritten, and the friend and record
// lists are cleared before the new rows go in, so rows of the stage shown before do not linger.
void HttpInfo::receiveStageScoreRanking(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    StageInfo* stages = GameManager::getInstance()->getStageInfo();
    stages->worldRank = num(answer, "worldRank");
    stages->cleaFriendRankingList();
    JsonUtil::Every(answer, "friendRanking", [stages](const rapidjson::Value& row) {
        stages->addFriendRanking(text(row, "playerId"), num(row, "score"), num(row, "rank"));
    });
    // Cleared once ahead of both record lists; a clear between them could take away the rows just
    // filed.
    stages->clearWorldRecordPlayer();
    JsonUtil::Every(answer, "worldRecordPlayer",
                    [stages](const rapidjson::Value& row) { fileRecordPlayer(stages, false, row); });
    // With the setting off, monthly rows in the answer are ignored and only the all-time records
    // are filed.
    if (ConfigInfo::getInstance()->checkConfigON(ConfigInfo::MONTHLY_BEST)) {
        JsonUtil::Every(answer, "monthlyBestScorePlayer",
                        [stages](const rapidjson::Value& row) { fileRecordPlayer(stages, true, row); });
    }
    // Sent after all the lists are filled, since a listener that redraws at once would otherwise
    // show half a ranking.
    EventManager::dispatch(GameEvent::UPDATE_RANKING);
}

// The event answer has the same layout and goes into the same StageInfo lists, so whichever
// ranking arrives last replaces the other.
void HttpInfo::receiveEventStageScoreRanking(HttpData* data) {
    receiveStageScoreRanking(data);
}

void HttpInfo::receiveFestRanking(HttpData* data) {
    GameManager::getInstance()->getEventInfo()->updateFestRankingFromJson(*data->_receivedData);
}

void HttpInfo::receiveFestPointRanking(HttpData* data) {
    EventInfo* events = GameManager::getInstance()->getEventInfo();
    // The update comes after the clear, so the list holds the points of this answer alone.
    events->clearFestPointRankingData();
    events->updateFestPointRankingFromJson(*data->_receivedData);
}

// ---- Profile ----

void HttpInfo::reqCheckBadge() {
    // Sent in the background with no callback, no body and no overlay; commonRequestProc therefore
    // has to accept null for both functions.
    commonRequestProc(P::CHECK_BADGE, nullptr, nullptr, false);
}

// Leaves the local name as it is. Only receiveSetUserName changes it, so a request that fails does
// not leave the screens with a name the server never took.
void HttpInfo::reqSetUserName(const Callback& callback, const std::string& userName) {
    commonRequestProc(
        P::SET_USER_NAME, callback, [userName](HttpData* d) { addText(d, "userName", userName); }, true);
}

void HttpInfo::reqSetPictureId(const Callback& callback, int pictureId) {
    commonRequestProc(
        P::SET_PICTURE_ID, callback, [pictureId](HttpData* d) { addInt(d, "pictureId", pictureId); }, true);
}

void HttpInfo::reqSetTitleId(const Callback& callback, int titleId) {
    commonRequestProc(
        P::SET_TITLE_ID, callback, [titleId](HttpData* d) { addInt(d, "titleId", titleId); }, true);
}

void HttpInfo::setData(const std::string& key, const std::string& value) {
    HXGameNativeInterface::setData(key.c_str(), value.c_str());
}

// Works with the name in the answer, not the one that was typed, and writes it to each place that
// keeps a copy: the player, the own friend row and the fest row. A further copy of the name has to
// be updated here too.
void HttpInfo::receiveSetUserName(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    const std::string name = text(answer, "userName");
    GameManager* manager = GameManager::getInstance();
    manager->getMyPlayerData()->userName = name;
    if (FriendData* own = FriendInfo::getInstance()->getMyFriendData()) own->setUserName(name);

    rapidjson::Document property;
    property.SetObject();
    // The name is copied into the document's allocator, so the property document does not depend
    // on the local string.
    property.AddMember("current_role_name", rapidjson::Value(name.c_str(), property.GetAllocator()),
                       property.GetAllocator());
    AnalyticsClient::userSetOnce(property);

    // The player has a fest row only when getFestPlayer finds one; null means there is nothing to
    // rename.
    if (FriendData* fest = manager->getEventInfo()->getFestPlayer(manager->getMyPlayerId())) fest->setUserName(name);
    FriendInviteInfo* invites = FriendInviteInfo::getInstance();
    // The invitations come as a whole list with this answer, so the old ones are dropped first;
    // otherwise a second rename would add them again.
    invites->clearInvitedMeData();
    JsonUtil::Every(answer, "inviteDataList", [invites](const rapidjson::Value& row) {
        invites->addInvitedMeData(text(row, "eventId"), text(row, "playerId"), text(row, "playerName"),
                                  num(row, "pictureId"), num(row, "facebookFlg"), text(row, "facebookPictureUrl"),
                                  num(row, "titleId"), num(row, "friendStatus"), num(row, "commodityId"),
                                  num(row, "paramId"), num(row, "amount"));
    });
    // Comes after the name copies and the invitations, so a listener finds the same name wherever
    // it looks.
    EventManager::dispatch(GameEvent::UPDATE_USER_NAME);

    // Close to the record sent at login, but with a creation time in place of the level, and with
    // the id taken from the manager.
    rapidjson::Document role;
    role.SetObject();
    auto& a = role.GetAllocator();
    role.AddMember("roleId", rapidjson::Value(manager->getMyPlayerId().c_str(), a), a);
    role.AddMember("roleName", rapidjson::Value(name.c_str(), a), a);
    role.AddMember("balance", "0", a);
    role.AddMember("partyName", "无帮派", a);
    role.AddMember("vip", "1", a);
    role.AddMember("zoneId", "1", a);
    role.AddMember("zoneName", "default", a);
    // Milliseconds are cut down to whole seconds: 5999 becomes 5. The cast settles which of the
    // Value's number constructors is used.
    role.AddMember("roleCTime", rapidjson::Value(static_cast<int64_t>(manager->getRealCurrentTimeInMillisec() / 1000)),
                   a);
    const std::string announced = compact(role);
    engine::log("HttpInfo::createRole : %s", announced.c_str());
    setData("createRole", announced);
}

// ---- Account link ----

void HttpInfo::reqLinkProvider(const Callback& callback) {
    commonRequestProc(P::LINK_PROVIDER, callback, providerMembers(), true);
}

// Sends the same provider members as the plain link with the user key ahead of them. The provider
// filler is captured by copy, because it runs after this method's local is out of reach.
void HttpInfo::reqLinkProviderForce(const std::string& userKey, const Callback& callback) {
    const Callback provider = providerMembers();
    commonRequestProc(
        P::LINK_PROVIDER_FORCE, callback,
        [userKey, provider](HttpData* d) {
            addText(d, "userKey", userKey);
            provider(d);
        },
        true);
}

void HttpInfo::reqUnlinkProvider(const Callback& callback) {
    // No filler is passed, as unlinking adds no members of its own to the body.
    commonRequestProc(P::UNLINK_PROVIDER, callback, nullptr, true);
}

void HttpInfo::receiveLinkProvider(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    GameManager* manager = GameManager::getInstance();
    manager->setIsForceLinkProvider(false);
    // The token is stored before the result is looked at, so a conflict or an unexpected result
    // keeps the new token as well.
    manager->setToken(text(answer, "token"));
    const int result = num(answer, "linkResult");
    // A conflict is an expected outcome and no error: the method returns normally, but no Facebook
    // data is filed and no event is sent.
    if (result == LINK_CONFLICT) return;
    if (result != LINK_DONE) {
        // Anything but 1 or 2 stops here, before the Facebook data; a 3 gives the text "Unexpected
        // link result -> 3".
        throw HttpException(HttpException::ErrCode::DATA_LINK_ERROR, printed("Unexpected link result -> %d", result));
    }
    fileFacebook(answer);
    announceLink();
}

// Reads no link result: the answer is taken as done. Unlike the plain link it also replaces the
// player id, since the account tied to the provider may be another one.
void HttpInfo::receiveLinkProviderForce(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    GameManager* manager = GameManager::getInstance();
    manager->setToken(text(answer, "token"));
    manager->setMyPlayerId(text(answer, "playerId"));
    fileFacebook(answer);
    announceLink();
}

// Undoes what fileFacebook filed: the flag and picture of the own row, when there is one, and then
// the Facebook friends.
void HttpInfo::receiveUnlinkProvider(HttpData* data) {
    GameManager::getInstance()->setToken(text(*data->_receivedData, "token"));
    FriendInfo* friends = FriendInfo::getInstance();
    if (FriendData* own = friends->getMyFriendData()) {
        own->setFacebookFlg(0);
        own->setFacebookPictureUrl("");
    }
    friends->deleteFacebookFriendData();
    announceLink();
}
