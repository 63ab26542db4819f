// A stand-in dialog on the game's small message box (two buttons, "button_common:ok" and
// "button_common:cancel"), for tests that need a real layout under a window of their own.
#pragma once

#include <string>

#include "UI/BaseDialog.h"

namespace uitest {

class MessageBoxDialog : public BaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_system"; }
    std::string getMotionName() override { return "dlg_system_xs_2"; }
};

}  // namespace uitest
