// The notice that the stage just played raised the player's own best score: the player's panel with the new
// score, and the coins that sharing the record brings. The result dialog opens it after its guide character.
#pragma once

#include "UI/BaseDialog.h"

class OvertakeHighScoreDialog : public BaseDialog {
public:
    // The coins a shared high score brings, the same for every record.
    static constexpr int SHARE_REWARD_COIN = 50;

    static OvertakeHighScoreDialog* create();
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_rendition.ssbp"; }
    std::string getDataKey() override { return "ui_rendition"; }
    std::string getSsaeName() override { return "anm_overtake_high-score"; }
    std::string getMotionName() override { return "overtake_high-score"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
};
