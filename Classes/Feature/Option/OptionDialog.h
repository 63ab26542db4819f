// The options menu that the map opens: eleven buttons that open the settings, news, help, profile and
// login-bonus screens over it or hand over to the title or the publisher's user centre, and the build's version
// in the corner. Closing it writes the settings file and tells the map, whose tutorial waits for that. The
// purchase history, a small dialog of the paid and free balances, belongs to it too.
#pragma once

#include "UI/BaseDialog.h"

namespace engine {
class Label;
}

class OptionDialog : public BaseDialog {
public:
    // The account status that the publisher's login callbacks read after each hand-over.
    enum AccountStatus : int { ACCOUNT_TO_TITLE = 1, ACCOUNT_TO_UCENTER = 2 };

    static OptionDialog* create();
    ~OptionDialog() override = default;
    bool init() override;
    void close(EResultCode code) override;
    void closed() override;
    UiPart* getTutorialFocusPart(int step, int& kind) override;
    std::string getSsbpPath() override { return "ui/ui_menu_option.ssbp"; }
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_option"; }
    std::string getMotionName() override { return "dlg_option_2"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    void showVersion();
    engine::Label* getVersionLabel() const { return versionLabel; }

    static constexpr const char* MENU_LAYOUT = "dlg_option_2:dlg_option_1";

private:
    engine::Label* versionLabel = nullptr;  // a child of the dialog once shown
};

class OptionHistoryDialog : public BaseDialog {
public:
    static OptionHistoryDialog* create();
    ~OptionHistoryDialog() override = default;
    bool init() override;
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_option"; }
    std::string getMotionName() override { return "dlg_option_history"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    // The four balances of the player's purchase record, when there is one.
    void updateData();
};
