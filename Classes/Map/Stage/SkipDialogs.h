// The skip ticket's confirmation, and the menu of the player's three trial stages in which only the first one
// not yet cleared can be chosen.
#pragma once

#include "UI/BaseDialog.h"

class SkipConfirmDialog : public NoTutorialBaseDialog {
public:
    static SkipConfirmDialog* create();
    std::string getSsbpPath() override { return "ui/ui_skip.ssbp"; }
    std::string getDataKey() override { return "ui_skip"; }
    std::string getSsaeName() override { return "anm_dlg_skip_confirm"; }
    std::string getMotionName() override { return "dlg_skip_confirm"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    virtual const char* getLayoutName() { return "dlg_skip_confirm"; }
};

class SkipMenuDialog : public NoTutorialBaseDialog {
public:
    static constexpr int TRIAL_STAGE_COUNT = 3;
    // Null when the layout lacks the menu or the player has fewer than three trial stages.
    static SkipMenuDialog* create();
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_skip.ssbp"; }
    std::string getDataKey() override { return "ui_skip"; }
    std::string getSsaeName() override { return "anm_dlg_skip_menu"; }
    std::string getMotionName() override { return "dlg_skip_menu"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    int getSelectedTrialStageNo() const { return selectedTrialStageNo; }

private:
    int selectedTrialStageNo = 0;
};
