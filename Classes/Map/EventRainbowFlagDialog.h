// The rainbow-flag challenge: the stage on which the running challenge's rainbow flag can be won (as still to
// win or as won), the challenge's end date with a countdown, whether another challenge follows, its help, and
// the way to the stage (closing with 505).
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class NumberSpriteCell;

class EventRainbowFlagDialog : public NoTutorialBaseDialog {
public:
    static EventRainbowFlagDialog* create() { return engine::createWithInit<EventRainbowFlagDialog>(); }
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_flag_rainbow"; }
    std::string getMotionName() override { return "dlg_flag_rainbow"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;

    // The countdown as HHMMSS: the time left to `endMs`, 0 once it has passed.
    static int countdownOf(int64_t endMs);

private:
    void showStage(UiAnime* frame, int stageId, bool won);
    void updateCountdown();

    NumberSpriteCell* countdown = nullptr;  // owned by its part
    int64_t endMs = 0;
};
