// The notices shown when a rainbow-flag challenge stage stopped being one while its stage dialog was open: the
// challenge is over, another stage is the challenge now, the period changed while every starred stage already
// has its rainbow flag and the next area is still closed, or it changed otherwise. Each has one OK button.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class PlayerData;

class RainbowBaseDialog : public NoTutorialBaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_rainbow_end"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    virtual const char* getLayoutName() = 0;
};

// The class name is declared by the macro, so it cannot be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define MIPO_RAINBOW_NOTICE(Class, motion, layout)              \
    class Class : public RainbowBaseDialog {                    \
    public:                                                     \
        static Class* create();                                 \
        std::string getMotionName() override { return motion; } \
        const char* getLayoutName() override { return layout; } \
    };
// NOLINTEND(bugprone-macro-parentheses)

MIPO_RAINBOW_NOTICE(RainbowDateChangedDialog, "dlg_event_end_1", "dlg_rainbow_end:dlg_rainbow_end_1")
MIPO_RAINBOW_NOTICE(RainbowEndDialog, "dlg_event_end_2", "dlg_rainbow_end:dlg_rainbow_end_2")
MIPO_RAINBOW_NOTICE(RainbowDateChangedWithHighFlagDialog, "dlg_event_end_3", "dlg_rainbow_end:dlg_rainbow_end_3")
MIPO_RAINBOW_NOTICE(RainbowDateChangedWithNextAreaDialog, "dlg_event_end_4", "dlg_rainbow_end:dlg_rainbow_end_4")

namespace rainbow {

enum class Notice { DATE_CHANGED, ENDED, HIGH_FLAG, NEXT_AREA };

// Which notice a stage dialog shows: the lottery is off, another stage is the challenge, or the period changed
// with the next stage still locked and every starred stage rainbow-flagged, else with a higher flag to win.
Notice noticeFor(bool lottery, bool challengeLeft, bool nextLocked, int starredStages, int rainbowStages);
// The same for the player's own flags; the next stage is the one numbered after the last cleared.
Notice noticeFor(bool lottery, bool challengeLeft, PlayerData& player);
BaseDialog* createNotice(Notice notice);

}  // namespace rainbow
