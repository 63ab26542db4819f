// The publisher's online library: account login, user centre and customer service. The game calls these
// static operations and hears back through the two callback interfaces. The library itself is the host's: it
// installs a back end at start; without one every call is logged and nothing is reported back.
#pragma once

#include <memory>
#include <string>

// The account the library reports. The game reads the channel id, the channel user id, the login token and
// the application id; the other texts are the library's own.
struct HXNativeOnlineUser {
    const char* channelId = "";
    const char* channelUserId = "";
    const char* userName = "";
    const char* loginToken = "";
    const char* productCode = "";
    const char* extension = "";
    const char* appId = "";
};

class HXNativeOnlineLoginCallback {
public:
    virtual ~HXNativeOnlineLoginCallback() = default;
    virtual void onLogout(const char* message) = 0;
    virtual void onLoginSuccess(HXNativeOnlineUser* user, const char* message) = 0;
    virtual void onLoginFailed(const char* code, const char* message) = 0;
    virtual void onSwitchAccount(HXNativeOnlineUser* user, const char* message) = 0;
};

class HXNativeOnlineExitCallback {
public:
    virtual ~HXNativeOnlineExitCallback() = default;
    virtual void onNoExiterProvide() = 0;
    virtual void onSDKExit(bool confirmed) = 0;
};

class HXGameNativeInterface {
public:
    // What the host's library does with each call. The callbacks it is handed stay registered until replaced.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void login(const std::string& mode, HXNativeOnlineLoginCallback* callback) = 0;
        virtual void logout(const std::string& mode, HXNativeOnlineLoginCallback* callback) = 0;
        virtual void setData(const std::string& key, const std::string& value) = 0;
        virtual std::string getData(const std::string& key, const std::string& defaultValue) = 0;
        virtual void callCommonApi(const std::string& name, const std::string& json) = 0;
        virtual std::string getSdkVersion() = 0;
        virtual void onDestroy() = 0;
    };
    static void setBackend(std::unique_ptr<Backend> backend);
    static Backend* getBackend();

    static void setLoginCallback(HXNativeOnlineLoginCallback* callback);
    static void setExitCallback(HXNativeOnlineExitCallback* callback);
    static HXNativeOnlineLoginCallback* getLoginCallback();
    static HXNativeOnlineExitCallback* getExitCallback();

    static void login(const char* mode);
    static void logout(const char* mode);
    static void setData(const char* key, const char* value);
    // The text stays valid until the next call.
    static const char* getData(const char* key, const char* defaultValue);
    static void callCommonApi(const char* name, const char* json);
    static const char* getSdkVersion();
    static void onDestroy();
};
