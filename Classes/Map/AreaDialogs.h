// The notices of an area's progress on the map: the fireworks over a completed area, the notice that the next
// area's unlock key can be had, the great-flag notice, and the notice before more game data is downloaded.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

// Fireworks over the whole map; it closes by itself when they are over.
class FireworksDialog : public BaseDialog {
public:
    enum EFireworksType { FIREWORKS_RAINBOW = 0, FIREWORKS_GREAT = 1, FIREWORKS_FLAG = 2, FIREWORKS_AREA_CLEAR = 3 };
    static FireworksDialog* createWithType(EFireworksType type);
    static const char* motionOf(EFireworksType type);

    // The fireworks bring their own sound.
    void playDialogSE(bool) override {}
    std::string getDataKey() override { return "ma_common"; }
    std::string getSsaeName() override { return "hanabi_all"; }
    std::string getMotionName() override { return motionName_; }
    void playEndCallback(engine::AnimePlayer* player) override;

private:
    bool initWithType(EFireworksType type);
};

class GetUnlockDialog : public BaseDialog {
public:
    static GetUnlockDialog* create();
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_maplock"; }
    std::string getMotionName() override { return "dlg_maplock_get"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_maplock_get", "button_common:ok_1", RESULT_OK});
    }
};

class DownloadAddDialog : public NoTutorialBaseDialog {
public:
    static DownloadAddDialog* create();
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_download_add"; }
    std::string getMotionName() override { return "dlg_download_add"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({layoutName_.c_str(), "button_common:ok_1", RESULT_OK});
    }
    virtual std::string getLayoutName() { return "dlg_download_add"; }

private:
    std::string layoutName_ = "dlg_download_add";
};

class GreatFlagDialog : public NoTutorialBaseDialog {
public:
    static GreatFlagDialog* create();
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_flag_high"; }
    std::string getMotionName() override { return "dlg_flag_high"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_flag_high", "button_common:ok_1", RESULT_OK});
    }
};
