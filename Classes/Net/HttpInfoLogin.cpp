// Logging in: the publisher's library signs the player in, then the game server is asked for its address,
// takes the login and hands out the token that later requests carry.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/CurlTransfer.h"
#include "Net/HXNativeOnlineLoginCallbackImpl.h"
#include "Net/HttpBody.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/CommonPlatform.h"
#include "Platform/HXGameNativeInterface.h"
#include "Platform/HalvexSdkInterface.h"
#include "Platform/TapjoyIntegration.h"
#include "Util/CommonUtil.h"

namespace {

using HttpBody::addInt;
using HttpBody::addText;

// Carries the player from the address lookup to a session the game server accepts. The address
// answer sets the URLs in use, and the SDK sign-in leaves the channel id, user id and login token
// in a callback object owned by HttpInfo. Those values are read back through small getters and
// handed on for the server login. The login answer then stores the player id, token and user key,
// and the refresh request sends that stored key again to get a new token.
std::string subChannel() {
    return HalvexSdkInterface::getInstance()->getPlatformSubChannelId();
}

}  // namespace

void HttpInfo::renewHxsdkCallbacks() {
    // The new object starts with its own reference and the RefPtr adds another; the release below
    // gives back the first, so the RefPtr alone keeps it alive.
    engine::RefPtr<HXNativeOnlineLoginCallbackImpl> login(new HXNativeOnlineLoginCallbackImpl(this));
    login->release();
    // A check still on its way keeps the old object alive; its answer only starts the loading.
    _loginCallback = login;
    _exitCallback = std::make_unique<HXNativeOnlineExitCallbackImpl>(this);
    // The interface gets bare pointers while the members own the objects, so code that replaces
    // either member must also register the new pointer.
    HXGameNativeInterface::setLoginCallback(_loginCallback.get());
    HXGameNativeInterface::setExitCallback(_exitCallback.get());
}

// The pointer is borrowed, and null until the first renewal. A later renewal puts another object
// behind it, so fetch it again instead of keeping it.
HXNativeOnlineLoginCallbackImpl* HttpInfo::getLoginCallback() const {
    return _loginCallback.get();
}

void HttpInfo::reqGetServerUrl(const Callback& callback, const std::string& clientVersion, int osType) {
    // Both addresses go back to the built-in ones before asking, so an answer that names none
    // leaves the defaults in use and not those of an earlier answer.
    serverUrl = SERVER_URL;
    GameInfo::changeServerUrl(GameInfo::SERVER_URL);
    auto data = std::make_unique<HttpData>();
    data->_protocolId = PROTOCOL::GET_SERVER_URL;
    data->setCallback(callback);
    HalvexSdkInterface* sdk = HalvexSdkInterface::getInstance();
    addText(data->_requestJson, "clientVersion", clientVersion);
    addInt(data->_requestJson, "osType", osType);
    // Channel and sub-channel travel as one field joined by a bar: "12" and "7" are sent as
    // "12|7".
    addText(data->_requestJson, "channelId", sdk->getPlatformChannelId() + "|" + sdk->getPlatformSubChannelId());
    data->_isDirectRequest = true;
    pushSendQueue(data.release());
}

void HttpInfo::receiveGetServerUrl(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    // A missing address is read as empty, which passes without a warning; only one that is present
    // and not https is logged.
    const std::string url = JsonUtil::ExtractString(answer, "serverUrl", "");
    const std::string resourceUrl = JsonUtil::ExtractString(answer, "resourceUrl", "");
    // The game speaks to its server only over TLS: a plain or malformed address named here is refused, and the one
    // in use is kept.
    for (const std::string* named : {&url, &resourceUrl}) {
        if (!named->empty() && !engine::isHttpsUrl(*named))
            engine::warn("HttpInfo: the server named an address that is not https (%s); the current one is kept",
                         named->c_str());
    }
    // Each address is judged on its own, so a good server address is taken even when the resource
    // address beside it is refused.
    if (engine::isHttpsUrl(url)) serverUrl = url;
    if (engine::isHttpsUrl(resourceUrl)) GameInfo::changeServerUrl(resourceUrl);
    const std::string placement = JsonUtil::ExtractString(answer, "tapjoyPlacement", "");
    if (!placement.empty()) TapjoyIntegration::setTapjoyPlacement(placement);
    // Unlike the addresses and the placement, this value does not survive an answer that lacks it:
    // it falls back to 0.
    controlParam = JsonUtil::ExtractInt(answer, "controlParam", 0);
}

// Shared body of the normal and the forced login, which differ only in the protocol id they pass.
void HttpInfo::queueLogin(HttpProtocol protocol, const Callback& callback, const std::string& clientVersion,
                          const std::string& masterVersion, int osType, const std::string& channelId,
                          const std::string& account, const std::string& providerToken, const std::string& appId) {
    std::string userKey;
    // The key is loaded before the request is built. If it fails its check the player sees an
    // error, nothing is queued and the callback is not called, whereas the token refresh goes on
    // with an empty key.
    try {
        userKey = GameManager::getInstance()->loadUserKey();
    } catch (const LoadUserKeyError&) {
        NetServices::get().showError(getLocalizedString("LS_MSG_LOGIN_ERROR"),
                                     getLocalizedString("LS_TEXT_LOGIN_ERROR"));
        return;
    }
    auto data = std::make_unique<HttpData>();
    data->_protocolId = protocol;
    data->setCallback(callback);
    rapidjson::Document& json = data->_requestJson;
    addText(json, "clientVersion", clientVersion);
    addText(json, "masterVersion", masterVersion);
    addInt(json, "osType", osType);
    addText(json, "userKey", userKey);
    addText(json, "eventCode", GameManager::getInstance()->getSpecialEventCode());
    addText(json, "friendCode", NetServices::get().getInviteFriendCode());
    addText(json, "providerId", "halvex");
    addText(json, "providerToken", providerToken);
    addText(json, "account", account);
    // The caller passes only the channel part; the sub-channel is added here, in the same joined
    // form as the address request uses.
    addText(json, "channelId", channelId + "|" + subChannel());
    addText(json, "appId", appId);
    data->_isDirectRequest = true;
    // Ownership passes to the queue here, so the request must be complete by now and must not be
    // touched afterwards.
    pushSendQueue(data.release());
}

void HttpInfo::reqLogin(const Callback& callback, const std::string& clientVersion, const std::string& masterVersion,
                        int osType, const std::string& channelId, const std::string& account,
                        const std::string& providerToken, const std::string& appId) {
    queueLogin(PROTOCOL::LOGIN, callback, clientVersion, masterVersion, osType, channelId, account, providerToken,
               appId);
}

void HttpInfo::reqLoginForce(const Callback& callback, const std::string& clientVersion,
                             const std::string& masterVersion, int osType, const std::string& channelId,
                             const std::string& account, const std::string& providerToken, const std::string& appId) {
    queueLogin(PROTOCOL::LOGIN_FORCE, callback, clientVersion, masterVersion, osType, channelId, account, providerToken,
               appId);
}

void HttpInfo::debugReqLogin(const Callback&, const std::string&, const std::string&, int, const std::string&,
                             const std::string&, const std::string&, const std::string&) {}

void HttpInfo::receiveLogin(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    NetServices& services = NetServices::get();
    GameManager* game = GameManager::getInstance();
    services.setLoginResultCode(data->_systemResultCode);
    game->setMyPlayerId(JsonUtil::ExtractString(answer, "playerId", ""));
    game->setToken(JsonUtil::ExtractString(answer, "token", ""));
    const std::string userKey = JsonUtil::ExtractString(answer, "userKey", "");
    // The key saved here is the one loadUserKey hands to the next login or token refresh; the same
    // key identifies the player in support and crash reports.
    game->saveUserKey(userKey);
    CommonPlatform::setUserKeyToZendeskConfig(userKey);
    CommonPlatform::setCrashlyticsUserIdentifier(userKey);
    // Set ahead of the early return below, so the banner address follows each login even while an
    // older campaign result is waiting.
    services.setSpecialEventBannerUrl(JsonUtil::ExtractString(answer, "bannerUrl", ""));
    // A campaign result still waiting to be shown is not replaced by a newer login's.
    if (services.getSpecialEventStatus() != 0) return;
    // A missing status counts as 0, which lets the next login write again. With a status of 2,
    // later logins leave both status and rewards alone until it is set back to 0.
    services.setSpecialEventStatus(JsonUtil::ExtractInt(answer, "eventStatus", 0));
    // Emptied first so that the rewards belong to this answer alone and do not pile up on earlier
    // ones.
    services.clearSpecialEventRewardList();
    JsonUtil::Every(answer, "eventRewardList", [&services](const rapidjson::Value& reward) {
        services.addSpecialEventRewardData(JsonUtil::ExtractInt(reward, "commodityId", 0),
                                           JsonUtil::ExtractInt(reward, "paramId", 0),
                                           JsonUtil::ExtractInt(reward, "amount", 0));
    });
}

void HttpInfo::reqRefreshToken(const Callback& callback, const std::string& clientVersion,
                               const std::string& masterVersion, int osType) {
    commonRequestProc(
        PROTOCOL::REFRESH_TOKEN, callback,
        [clientVersion, masterVersion, osType](HttpData* data) {
            rapidjson::Document& json = data->_requestJson;
            std::string userKey;
            // A key that fails its check is sent empty: the server refuses it and the title starts again.
            try {
                userKey = GameManager::getInstance()->loadUserKey();
            } catch (const LoadUserKeyError&) {
                engine::warn("HttpInfo::reqRefreshToken: the user key failed its check");
            }
            PlayerData* player = GameManager::getInstance()->getMyPlayerData();
            addText(json, "clientVersion", clientVersion);
            addText(json, "masterVersion", masterVersion);
            addInt(json, "osType", osType);
            addText(json, "userKey", userKey);
            addText(json, "providerId", player->getConnectTypeString());
            addText(json, "providerToken", player->getConnectToken());
        },
        true);
}

// Renews only the player id and the token; the stored user key and the campaign state stay as the
// login left them.
void HttpInfo::receiveRefreshToken(HttpData* data) {
    const rapidjson::Value& answer = *data->_receivedData;
    GameManager::getInstance()->setMyPlayerId(JsonUtil::ExtractString(answer, "playerId", ""));
    GameManager::getInstance()->setToken(JsonUtil::ExtractString(answer, "token", ""));
}

void HttpInfo::reqLoginHxsdk() {
    // The type is set before login is called, so it is already in place if the callback answers at
    // once.
    _loginType = 1;
    HXGameNativeInterface::login("login");
}

void HttpInfo::reqLoginForceHxsdk() {
    _loginType = 2;
    // With fresh callback objects the getters below no longer return the channel, user and token
    // of the previous sign-in.
    renewHxsdkCallbacks();
    HXGameNativeInterface::login("login");
}

void HttpInfo::debugReqLoginHxsdk() {
    _loginType = 3;
    renewHxsdkCallbacks();
    HXGameNativeInterface::login("login");
}

void HttpInfo::logoutHxsdk() {
    // Without a signed-in SDK session neither the SDK nor the analytics client is logged out, so a
    // repeated call does nothing.
    if (!isLoginHxsdk()) return;
    HXGameNativeInterface::logout("Logout");
    AnalyticsClient::logout();
}

bool HttpInfo::isLoginHxsdk() const {
    // Before the first renewal there is no callback object, and that counts as not logged in.
    return _loginCallback && _loginCallback->isLoginHxsdk();
}

void HttpInfo::gotoUcenter() {
    HXGameNativeInterface::setData("userCenter", "");
}

void HttpInfo::callCustomServiceApi(const std::string& gameRoleId, const std::string& gameVersion) {
    rapidjson::Document json;
    // A new rapidjson Document holds null, and members can only be added once it has been made an
    // object.
    json.SetObject();
    addText(json, "gameRoleId", gameRoleId);
    addText(json, "gameVersion", gameVersion);
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    json.Accept(writer);
    // The text points into the local buffer, so it is valid only until this method returns.
    HXGameNativeInterface::callCommonApi("customerService", text.GetString());
}

std::string HttpInfo::getChannelId() const {
    // Empty until a callback object exists; the user id and the token follow the same rule.
    return _loginCallback ? _loginCallback->getChannelId() : std::string();
}

std::string HttpInfo::getChannelUserId() const {
    return _loginCallback ? _loginCallback->getChannelUserId() : std::string();
}

void HttpInfo::installSdkAccount() {
    HalvexSdkInterface::Account& account = HalvexSdkInterface::account();
    // The lambdas capture nothing and ask the instance on each call, so they see the current
    // callback object even after a renewal.
    account.channelId = [] { return getInstance()->getChannelId(); };
    account.channelUserId = [] { return getInstance()->getChannelUserId(); };
    account.sendErrorReport = [](const std::string& report) { getInstance()->reqSendErrorReport(report, nullptr); };
}

std::string HttpInfo::getLoginToken() const {
    return _loginCallback ? _loginCallback->getLoginToken() : std::string();
}

void HttpInfo::reqLoginServer() {
    // All three values come from the current callback object, so call this after the SDK has
    // answered; with no callback object they are empty strings.
    NetServices::get().reqLoginServer(1, getChannelId(), getChannelUserId(), getLoginToken());
}
