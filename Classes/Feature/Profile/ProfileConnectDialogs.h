// Account linking: binding the save data on the game server to a sign-in (Facebook, Google or Apple), so that
// it can be taken over on another device. When the sign-in is already bound to other save data, the player
// chooses which data to keep; the chosen data is then bound by force, and when it is not this device's data
// the device switches to it through a new login from the title.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Feature/Profile/ProfileDialogs.h"
#include "UI/BaseDialog.h"

class HttpData;

class ProfileConnectBaseDialog : public NoTutorialBaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_frienddata.ssbp"; }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getSsaeName() override { return "anm_dlg_connect"; }
};

// The linking dialog: the sign-in, link and unlink steps. Untapable from the start of a step to its end.
class ProfileConnectDialog : public ProfileConnectBaseDialog {
public:
    static constexpr const char* LAYOUT = "dlg_connect:dlg_connect_1";
    static constexpr const char* APPLE_BUTTON = "button_connect:connect_apple_1";
    static constexpr const char* DISCONNECT_BUTTON = "button_connect:disconnect_1";

    static ProfileConnectDialog* create();
    bool init() override;
    void opened() override;
    std::string getMotionName() override { return "dlg_connet"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;

    void refreshParts();
    void logoutConnectAndRefreshParts();
    void onDisconnectBtnTapped();
    bool isNewOrErrPlayer() const;
    void onCloseLinkSelectDialog(EResultCode code);
    void onCompleteLinkProvider(HttpData* answer);
    void onSucceedConnect();
    void doAppleConnect();
    void onCompleteAppleConnect(const std::string& token);
    void checkLogin(std::function<void()> next);

private:
    // The end of every step: the marker gone, the parts as the link now is, taps back.
    void endLinkStep();

    bool newOrEmpty_ = false;  // no user key was stored when the dialog was built
};

// Shown before a new link replaces the one there is: OK (0) or cancel (1).
class ProfileConnectAttentionDialog : public ProfileConnectBaseDialog {
public:
    static ProfileConnectAttentionDialog* create() { return engine::createWithInit<ProfileConnectAttentionDialog>(); }
    std::string getMotionName() override { return "dlg_connet_attention"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
};

// The choice between this device's save data and the data the sign-in is bound to; closes with 0 once this
// device's data stays bound, with 1 when closed without choosing.
class ProfileSelectDialog : public ProfileConnectBaseDialog {
public:
    static ProfileSelectDialog* createWithHttpData(HttpData* answer);
    virtual bool initWithHttpData(HttpData* answer);
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;

    void doConfirm(const std::string& userKey, const ProfileData& summary, bool isLinked);
    void onCompleteLinkProviderForce(const std::string& userKey);

    // The summary's value texts on a panel player, as the choice and its confirmation show them.
    static void drawSummary(UiAnime* panel, const ProfileData& summary);
    // A summary object of the link answer; a missing field reads 0 or empty.
    static ProfileData readSummary(const rapidjson::Value* info);
};

// "Keep this data?" for the summary chosen: OK (0) or cancel (1).
class ProfileSelectConfirmDialog : public ProfileConnectBaseDialog {
public:
    static ProfileSelectConfirmDialog* createWithProfile(const ProfileData& summary, bool isLinked);
    virtual bool initWithProfile(const ProfileData& summary, bool isLinked);
    std::string getMotionName() override;
};

// The per-provider layouts with their sign-in buttons; nothing opens them on its own.
class ProfileConnectGoogleDialog : public ProfileConnectBaseDialog {
public:
    static ProfileConnectGoogleDialog* create() { return engine::createWithInit<ProfileConnectGoogleDialog>(); }
    std::string getMotionName() override { return "dlg_connet_google"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
};

class ProfileConnectFaceBookDialog : public ProfileConnectBaseDialog {
public:
    static ProfileConnectFaceBookDialog* create() { return engine::createWithInit<ProfileConnectFaceBookDialog>(); }
    std::string getMotionName() override { return "dlg_connet_facebook"; }
    void getButtonSettings(std::vector<ButtonResult>&) override {}
};

class ProfileConnectAppleDialog : public ProfileConnectBaseDialog {
public:
    static ProfileConnectAppleDialog* create() { return engine::createWithInit<ProfileConnectAppleDialog>(); }
    std::string getMotionName() override { return "dlg_connet_apple"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
};
