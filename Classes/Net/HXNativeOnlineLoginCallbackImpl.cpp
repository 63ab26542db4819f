// The publisher library's login answers: the signed-in account is kept and checked with the publisher's login
// endpoint before the title starts the game; failures, logouts and the exit callback are handled here too.
#include "Net/HXNativeOnlineLoginCallbackImpl.h"

#include <cctype>

#include "Core/GameManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/HttpClient.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"

// The value must not carry a query of its own, because makeCheckUrl appends "?app=" directly to
// it.
std::string CP_LOGIN_CHECK_URL = "https://127.0.0.1:10443/cp/user/paylog/checkLogin";

namespace {

// The library hands over C strings that may be null, and building a std::string from a null
// pointer is undefined, so null becomes an empty string.
std::string text(const char* s) {
    return s ? s : "";
}

// Sends the check and keeps `target` alive until its answer is in.
template <typename T>
void sendCheck(T* target, const std::string& url, const char* tag) {
    // The counted pointer is captured by the response callback below, so the reference lasts as
    // long as the request keeps that callback. It is a template because the two login callbacks
    // share no base that declares onHttpRequestCompleted.
    engine::RefPtr<T> keep(target);
    engine::RefPtr<engine::HttpRequest> request = engine::HttpRequest::create();
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(url);
    request->setTag(tag);
    request->setResponseCallback([keep](engine::HttpClient* client, engine::HttpResponse* response) {
        keep->onHttpRequestCompleted(client, response);
    });
    engine::HttpClient::getInstance()->send(request);
}

// A missing response and a failed transfer both count as a check that did not pass; the body is
// read only after the transfer itself succeeded.
bool checkPassed(engine::HttpResponse* response) {
    if (!response || !response->isSucceed()) return false;
    return HXNativeOnlineLoginCallbackImpl::isCheckPassed(response->getResponseDataString());
}

// What a logout does whichever callback hears it.
void logoutToTitle(HttpInfo* http) {
    http->accountStatus = 0;
    NetServices::get().clearTitleScene();
    GameManager::getInstance()->deleteTmpDirectory();
    NetServices::get().clearBannerData();
    // The queue has to be emptied before restart(), because restart() calls send() at once and
    // would otherwise post a request of the account that just logged out. The title is reloaded
    // last, when nothing of the old session is left waiting.
    http->removeAllQueue();
    if (http->isPaused()) http->restart();
    NetServices::get().reloadTitle();
}

void loginByMode(int mode, const std::string& channelId, const std::string& userId, const std::string& token) {
    // Modes 2 and 3 go through as they are and every other value becomes 1, so 0 or 7 both log in
    // as mode 1.
    NetServices::get().reqLoginServer(mode == 3 || mode == 2 ? mode : 1, channelId, userId, token);
}

}  // namespace

std::string HXNativeOnlineLoginCallbackImpl::urlEncode(const char* value) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned: std::isalnum is undefined for negative values other than
    // EOF, and the shift below must give an index from 0 to 15. A null value gives an empty
    // result.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(value ? value : ""); *p; ++p) {
        const unsigned char c = *p;
        if (c == ' ') {
            out += '+';
        } else if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high half of the byte comes first. For "/" (0x2F) the indexes are 2 and 15,
            // which gives "%2F"; a two-byte UTF-8 character becomes two such groups.
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

bool HXNativeOnlineLoginCallbackImpl::isCheckPassed(const std::string& body) {
    static const char WORD[] = "success";
    // The length is compared first, so a body with a trailing line break or blanks fails even if
    // it starts with the right word.
    if (body.size() != 7) return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter: "S" is 0x53 and becomes 0x73,
    // "s" stays 0x73. Since the word holds small letters only, no other byte can match.
    for (size_t i = 0; i < 7; ++i)
        if ((static_cast<unsigned char>(body[i]) | 0x20) != static_cast<unsigned char>(WORD[i])) return false;
    return true;
}

std::string HXNativeOnlineLoginCallbackImpl::makeCheckUrl(const HXNativeOnlineUser& user) {
    // Each value is encoded by itself, so a "&" or "=" inside a token cannot split the query. A
    // null field leaves its key with an empty value.
    return CP_LOGIN_CHECK_URL + "?app=" + urlEncode(user.appId) + "&sdk=" + urlEncode(user.channelId) +
           "&uin=" + urlEncode(user.channelUserId) + "&sess=" + urlEncode(user.loginToken);
}

// The strings are copied, so the library's account record is not needed after the callback
// returns.
void HXNativeOnlineLoginCallbackImpl::keepUser(const HXNativeOnlineUser& user) {
    _loginToken = text(user.loginToken);
    _channelId = text(user.channelId);
    _channelUserId = text(user.channelUserId);
}

void HXNativeOnlineLoginCallbackImpl::onLoginSuccess(HXNativeOnlineUser* user, const char*) {
    // A report without an account changes nothing: the identity kept earlier stays and no check is
    // sent.
    if (!user) return;
    // The identity is kept before the check is answered, so isLoginHxsdk() can already be true
    // while the check is under way. The game start waits for onHttpRequestCompleted.
    keepUser(*user);
    LoginCheck(makeCheckUrl(*user));
}

void HXNativeOnlineLoginCallbackImpl::onSwitchAccount(HXNativeOnlineUser* user, const char* message) {
    // A switched account takes the whole path of a fresh login: the new identity overwrites the
    // old one and is checked again.
    onLoginSuccess(user, message);
}

// Only the title's state is set up again here; unlike a logout, the request queue is left as it
// is.
void HXNativeOnlineLoginCallbackImpl::onLoginFailed(const char*, const char*) {
    clearLoginParams();
    if (_httpInfo) _httpInfo->accountStatus = 0;
    NetServices::get().initTitleSceneState();
}

void HXNativeOnlineLoginCallbackImpl::onLogout(const char*) {
    clearLoginParams();
    // Without an owner the shared client is used, since the logout steps need one to reset.
    logoutToTitle(_httpInfo ? _httpInfo : HttpInfo::getInstance());
}

void HXNativeOnlineLoginCallbackImpl::clearLoginParams() {
    _loginToken.clear();
    _channelId.clear();
    _channelUserId.clear();
}

void HXNativeOnlineLoginCallbackImpl::LoginCheck(const std::string& url) {
    sendCheck(this, url, CHECK_TAG);
}

void HXNativeOnlineLoginCallbackImpl::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // Anything but a pass ends here with a log line, and the kept identity is not cleared.
    if (!checkPassed(response)) {
        engine::warn("HXNativeOnlineLoginCallbackImpl: the login check did not pass");
        return;
    }
    NetServices::get().goToGameStartLoading();
}

// Logs in with the identity already kept, without a new check. The login type comes from the
// owner, or is 1 when there is none.
void HXNativeOnlineLoginCallbackImpl::immediateLogin() {
    loginByMode(_httpInfo ? _httpInfo->getLoginType() : 1, _channelId, _channelUserId, _loginToken);
}

void HXNativeOnlineExitCallbackImpl::onNoExiterProvide() {
    // With no exit dialog from the library there is nothing to confirm, so the app ends at once.
    // The library is told before the director is stopped, here and in onSDKExit.
    HXGameNativeInterface::onDestroy();
    engine::Director::getInstance()->end();
}

void HXNativeOnlineExitCallbackImpl::onSDKExit(bool confirmed) {
    if (!confirmed) return;
    HXGameNativeInterface::onDestroy();
    engine::Director::getInstance()->end();
}

KPNativeOnlineLoginCallbackImpl* KPNativeOnlineLoginCallbackImpl::getInstance() {
    static engine::RefPtr<KPNativeOnlineLoginCallbackImpl> instance = [] {
        engine::RefPtr<KPNativeOnlineLoginCallbackImpl> made(new KPNativeOnlineLoginCallbackImpl());
        // The static counted pointer holds its own reference, so the one that came with creation
        // is given back and the pointer stays the only owner.
        made->release();
        return made;
    }();
    return instance.get();
}

// The third and fifth strings are ignored; the order of the stored ones differs from the
// parameters' order only in that gap.
void KPNativeOnlineLoginCallbackImpl::onLoginSuccess(const std::string& channelId, const std::string& channelUserId,
                                                     const std::string&, const std::string& loginToken,
                                                     const std::string&) {
    _channelId = channelId;
    _channelUserId = channelUserId;
    _loginToken = loginToken;
    NetServices::get().goToGameStartLoading();
}

void KPNativeOnlineLoginCallbackImpl::onSwitchAccount(const std::string& channelId, const std::string& channelUserId,
                                                      const std::string& third, const std::string& loginToken,
                                                      const std::string& fifth) {
    onLoginSuccess(channelId, channelUserId, third, loginToken, fifth);
}

void KPNativeOnlineLoginCallbackImpl::onLoginFailed() {
    clearLoginParams();
    HttpInfo::getInstance()->accountStatus = 0;
    // The identity and the account status are reset at once, while the title's reset is posted to
    // the main queue and runs later.
    engine::MainQueue::post([] { NetServices::get().initTitleSceneState(); });
}

void KPNativeOnlineLoginCallbackImpl::onLogout() {
    clearLoginParams();
    logoutToTitle(HttpInfo::getInstance());
}

// The fields are static, so this clears the identity for the whole class and not for one object.
void KPNativeOnlineLoginCallbackImpl::clearLoginParams() {
    _loginToken.clear();
    _channelId.clear();
    _channelUserId.clear();
}

void KPNativeOnlineLoginCallbackImpl::LoginCheck(const std::string& url) {
    sendCheck(this, url, CHECK_TAG);
}

void KPNativeOnlineLoginCallbackImpl::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    if (!checkPassed(response)) return;
    NetServices::get().goToGameStartLoading();
}

void KPNativeOnlineLoginCallbackImpl::immediateLogin() {
    loginByMode(HttpInfo::getInstance()->getLoginType(), _channelId, _channelUserId, _loginToken);
}
