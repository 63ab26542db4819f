// The answers of the publisher's library: the account it signed in is kept, checked with the publisher's
// login endpoint, and only then does the title start the game; a failure or a logout goes back to the title.
// The exit callback ends the app. The second login callback keeps its identity in statics and skips the check.
#pragma once

#include <string>

#include "Engine/Base/Ref.h"
#include "Platform/HXGameNativeInterface.h"

class HttpInfo;
namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// The publisher's login check: a setting of the build; only its path and query keys are fixed.
extern std::string CP_LOGIN_CHECK_URL;

class HXNativeOnlineLoginCallbackImpl : public HXNativeOnlineLoginCallback, public engine::Ref {
public:
    static constexpr const char* CHECK_TAG = "HXLOGIN";

    explicit HXNativeOnlineLoginCallbackImpl(HttpInfo* owner) : _httpInfo(owner) {}
    ~HXNativeOnlineLoginCallbackImpl() override = default;

    void onLogout(const char* message) override;
    void onLoginSuccess(HXNativeOnlineUser* user, const char* message) override;
    void onLoginFailed(const char* code, const char* message) override;
    void onSwitchAccount(HXNativeOnlineUser* user, const char* message) override;

    void clearLoginParams();
    void LoginCheck(const std::string& url);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void immediateLogin();
    bool isLoginHxsdk() const { return !_loginToken.empty(); }

    const std::string& getLoginToken() const { return _loginToken; }
    const std::string& getChannelId() const { return _channelId; }
    const std::string& getChannelUserId() const { return _channelUserId; }

    // The check's address for a reported account.
    static std::string makeCheckUrl(const HXNativeOnlineUser& user);
    // Blank as "+", unreserved bytes as they are, every other byte as "%XX".
    static std::string urlEncode(const char* text);
    // Exactly "success", in any letter case.
    static bool isCheckPassed(const std::string& body);

private:
    void keepUser(const HXNativeOnlineUser& user);

    HttpInfo* _httpInfo;
    std::string _loginToken;
    std::string _channelId;
    std::string _channelUserId;
};

class HXNativeOnlineExitCallbackImpl : public HXNativeOnlineExitCallback {
public:
    explicit HXNativeOnlineExitCallbackImpl(HttpInfo* owner) : _httpInfo(owner) {}
    void onNoExiterProvide() override;
    void onSDKExit(bool confirmed) override;

private:
    HttpInfo* _httpInfo;
};

class KPNativeOnlineLoginCallbackImpl : public engine::Ref {
public:
    static constexpr const char* CHECK_TAG = "KPLOGIN";
    static KPNativeOnlineLoginCallbackImpl* getInstance();

    void onLoginSuccess(const std::string& channelId, const std::string& channelUserId, const std::string& third,
                        const std::string& loginToken, const std::string& fifth);
    void onSwitchAccount(const std::string& channelId, const std::string& channelUserId, const std::string& third,
                         const std::string& loginToken, const std::string& fifth);
    void onLoginFailed();
    void onLogout();
    void clearLoginParams();
    void LoginCheck(const std::string& url);
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);
    void immediateLogin();
    bool isLoginHxsdk() const { return !_loginToken.empty(); }

    static inline std::string _loginToken;
    static inline std::string _channelId = "5D2C8A41F07B3E96";
    static inline std::string _channelUserId;
};
