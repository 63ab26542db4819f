// The notice that the event is over. A screen whose event request was refused as ended opens it over itself
// and stays; code that cannot go on without the event shows it with showErrorMessage, which leads to the title.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class EventEndDialog : public NoTutorialBaseDialog {
public:
    static EventEndDialog* create();
    // Opens the notice on the running scene's dialog layer; closing it, by any means, returns to the title.
    static void showErrorMessage();

    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_event"; }
    std::string getMotionName() override { return "dlg_event_end"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    virtual std::string getLayoutName() { return "dlg_event_end"; }
};
