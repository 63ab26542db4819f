// The nickname a new player chooses in the tutorial. It has no close button: it closes itself once the server
// has answered the name, and the tutorial goes on with the first picture choice.
#pragma once

#include "Engine/UI/EditBox.h"
#include "UI/BaseDialog.h"

namespace engine {
class Label;
}

class ProfileSetUserNameDialog : public NoTutorialBaseDialog, public engine::EditBoxDelegate {
public:
    static constexpr const char* LAYOUT = "dlg_nickname:dlg_nickname_1";

    static ProfileSetUserNameDialog* create();
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_frienddata.ssbp"; }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getSsaeName() override { return "anm_dlg_nickname"; }
    std::string getMotionName() override { return "dlg_friend_nickname"; }

    void editBoxEditingDidBegin(engine::EditBox* box) override;
    void editBoxEditingDidEnd(engine::EditBox* box) override;
    void editBoxReturn(engine::EditBox*) override {}

    // The name offered to a player who skips the whole tutorial: Rookie00 to Rookie99.
    static std::string defaultName(int number);
    engine::EditBox* getNameBox() const { return nameBox_; }

private:
    void onOk();

    engine::Label* placeholder_ = nullptr;  // a child of the name field
    engine::EditBox* nameBox_ = nullptr;    // a child of the name field
};
