// The publisher's library on the desktop: it signs in one local account kept in the data folder and answers
// on the main thread as the library would. The session it hands out is checked by the game server's
// login-check path. User centre, customer service and the role reports go to the journal.
#pragma once

#include <memory>
#include <string>

#include "Platform/HXGameNativeInterface.h"

class DesktopPublisherLogin : public HXGameNativeInterface::Backend {
public:
    static constexpr const char* ACCOUNT_FILE = "publisher-account.json";
    static constexpr const char* CHANNEL_ID = "desktop";

    struct Account {
        std::string userId;
        std::string appId;
    };

    // `appId` is the game's application id that the login check names.
    DesktopPublisherLogin(std::string dataDir, std::string appId);
    static void install(const std::string& dataDir, const std::string& appId);

    void login(const std::string& mode, HXNativeOnlineLoginCallback* callback) override;
    void logout(const std::string& mode, HXNativeOnlineLoginCallback* callback) override;
    void setData(const std::string& key, const std::string& value) override;
    std::string getData(const std::string& key, const std::string& defaultValue) override;
    void callCommonApi(const std::string& name, const std::string& json) override;
    std::string getSdkVersion() override { return "desktop-1"; }
    void onDestroy() override;

    // The local account, made on first use; a file that cannot be read is made again.
    Account account();
    // A fresh session: 32 hexadecimal digits.
    static std::string newSession();

private:
    std::string dataDir_;
    std::string appId_;
};
