// Notices about the state of the app and the server: an update offered (asked at most once a UTC+9 day) or
// required, a maintenance running or about to start, and the request to review the app. They show the fixed
// texts of their layouts and send nothing.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class UpdateDialog : public NoTutorialBaseDialog {
public:
    static UpdateDialog* create();
    bool init() override;
    // The only way out is the update button.
    bool getAndroidBackKeyDisable() const override { return true; }
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_update"; }
    std::string getMotionName() override { return "dlg_update"; }
    virtual std::string getLayoutName() { return "dlg_update:dlg_update_1"; }

    // The client download address the server sent, else the store page setting.
    static std::string storePageUrl();
    static void setDefaultStorePage(const std::string& url);
};

class UpdateAskDialog : public UpdateDialog {
public:
    static UpdateAskDialog* create();
    // An offered update can be put off with the back key.
    bool getAndroidBackKeyDisable() const override { return false; }
    std::string getMotionName() override { return "dlg_update_ask"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({"dlg_update:dlg_update_ask_1", "button_common:cancel_1", RESULT_CANCEL});
    }
    std::string getLayoutName() override { return "dlg_update:dlg_update_ask_1"; }
};

class MaintenanceDialog : public NoTutorialBaseDialog {
public:
    static MaintenanceDialog* create();
    bool init() override;
    bool getAndroidBackKeyDisable() const override { return true; }
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_maintenance"; }
    std::string getMotionName() override { return "dlg_maintenance"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({nullptr, "button_common:close", RESULT_CANCEL});
    }
    virtual std::string getLayoutName() { return "dlg_maintenance"; }
};

class MaintenanceBeforeDialog : public NoTutorialBaseDialog {
public:
    static MaintenanceBeforeDialog* create() { return engine::createWithInit<MaintenanceBeforeDialog>(); }
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_maintenance_before"; }
    std::string getMotionName() override { return "dlg_maintenance_before"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({"dlg_maintenance_before", "button_common:ok_1", RESULT_OK});
    }
    virtual std::string getLayoutName() { return "dlg_maintenance_before"; }
};

class ReviewGuideDialog : public NoTutorialBaseDialog {
public:
    static constexpr const char* DISPLAY_KEY = "ReviewGuideDisplay";
    bool initWithUrl(const std::string& url);
    void closed() override;
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_review"; }
    std::string getMotionName() override { return "dlg_review"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({nullptr, "button_common:close", RESULT_CANCEL});
    }

private:
    std::string url_;
    bool doNotShow_ = false;
};
