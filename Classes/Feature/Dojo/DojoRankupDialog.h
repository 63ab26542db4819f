// The dojo rank-up: the belt and rank text of the level before, switched to the new level at frame 35 of the
// animation, and the reward of the new level. However it closes, the new level becomes the shown one and the
// dojo window is told to refresh.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class DojoRankupDialog : public NoTutorialBaseDialog {
public:
    static constexpr int SWITCH_FRAME = 35;
    static constexpr float MUSIC_DELAY = 3;

    static DojoRankupDialog* createWithDojoLevel(int preDojoLevel, int afterDojoLevel);
    virtual bool initWithDojoLevel(int pre, int after);

    virtual int getPreDojoLevel() const { return preDojoLevel; }
    virtual void setPreDojoLevel(int level) { preDojoLevel = level; }

    void update(float dt) override;
    void open(ResultCallback callback) override;
    void close(EResultCode code) override;
    void opened() override { setTapable(true); }
    std::string getSsbpPath() override { return "ui/ui_menu_dojo.ssbp"; }
    std::string getDataKey() override { return "ui_menu_dojo"; }
    std::string getSsaeName() override { return "anm_dojo_rankup"; }
    std::string getMotionName() override { return "dojo_rankup"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;

    bool isSwitched() const { return switched; }
    // The display switch, once the animation has reached the switch frame.
    void switchToAfterLevel();

private:
    DojoRankupDialog() = default;
    int preDojoLevel = -1;
    int afterDojoLevel = -1;
    bool switched = false;
};
