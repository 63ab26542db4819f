// The settings behind the options menu: music and sound volumes on two sliders that apply at once, three
// notification switches, and the language, whose change asks whether to go back to the title and then starts
// again from it without the downloaded pictures and banners. The sound and push dialogs write the settings
// file when they close, the language dialog when a change is confirmed. All draw from the options project,
// which the menu has loaded.
#pragma once

#include "UI/BaseDialog.h"
#include "UI/VolumeSliders.h"

class OptionSoundDialog : public BaseDialog {
public:
    static OptionSoundDialog* create();
    ~OptionSoundDialog() override = default;
    bool init() override;
    void closed() override;
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_option"; }
    std::string getMotionName() override { return "dlg_option_sound"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    GaugeSprite* getBgmGauge() const { return sliders.getBgmGauge(); }
    GaugeSprite* getSeGauge() const { return sliders.getSeGauge(); }

    static constexpr const char* LAYOUT = "dlg_option_sound";

private:
    VolumeSliders sliders;
};

class OptionPushDialog : public BaseDialog {
public:
    static OptionPushDialog* create();
    ~OptionPushDialog() override = default;
    bool init() override;
    void closed() override;
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_option"; }
    std::string getMotionName() override { return "dlg_option_push"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }

    static constexpr const char* LAYOUT = "dlg_option_push:dlg_push_1";
};

class OptionLanguageDialog : public BaseDialog {
public:
    static OptionLanguageDialog* create();
    ~OptionLanguageDialog() override = default;
    bool init() override;
    void closed() override;
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_option"; }
    std::string getMotionName() override { return "dlg_option_language"; }

    // The language id that the stored choice stands for: 0 is the device's.
    static int effectiveLangId();

    static constexpr const char* LAYOUT = "dlg_option_language";
    static constexpr int LANGUAGES = 3;

private:
    void onSwitch(int index, bool on);
    void onOk();

    int langAtOpening = 0;
    bool changed = false;
};

// Whether to go back to the title for the new language: OK 0, cancel 1.
class AskTitleBackDialog : public BaseDialog {
public:
    static AskTitleBackDialog* create();
    ~AskTitleBackDialog() override = default;
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_option"; }
    std::string getMotionName() override { return "dlg_option_ask_titleback"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_option_ask_titleback", "button_common:cancel_1", RESULT_CANCEL});
        rows.push_back({"dlg_option_ask_titleback", "button_common:ok_1", RESULT_OK});
    }
};
