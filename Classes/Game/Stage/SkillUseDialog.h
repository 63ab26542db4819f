// The skill dialog of the stage window: the piece, its skill's name and what it does. It lies under the board
// while the player picks the target, and a touch beside the board cancels it; in its not-usable look it only
// says why the skill cannot act now.
#pragma once

#include "UI/BaseDialog.h"

class SkillUseDialog : public NoTutorialBaseDialog {
public:
    static SkillUseDialog* createWithMipoId(int mipoId, bool usable);
    virtual bool initWithMipoId(int mipoId, bool usable);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    std::string getDataKey() override { return "ui_puzzle"; }
    std::string getSsaeName() override { return "anm_skill_select"; }
    std::string getMotionName() override { return usable ? "skill_select" : "skill_select_not"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    bool isUsable() const { return usable; }

private:
    bool usable = false;
};
