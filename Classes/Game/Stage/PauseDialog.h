// The pause dialog over a paused stage: the stage number (or the fest term), the music and sound sliders that
// take effect at once and are saved when it closes, and resume, give up and (outside the dojo) restart. Giving
// up asks once more in PauseGiveUpAskDialog. Both only report their close code; the stage window acts on it.
#pragma once

#include "UI/BaseDialog.h"
#include "UI/VolumeSliders.h"

class PauseDialog : public BaseDialog {
public:
    static PauseDialog* create();
    ~PauseDialog() override;
    bool init() override;
    void close(EResultCode code) override;
    void onAndroidBackKeyReleased() override { close(RESULT_RESUME); }
    void closed() override;
    std::string getSsbpPath() override;
    std::string getDataKey() override;
    std::string getSsaeName() override;
    std::string getMotionName() override { return "dlg_pause"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    // The part whose nested player holds the panel, its buttons and its sliders.
    const char* getLayoutName() const;

    GaugeSprite* getBgmGauge() const { return sliders.getBgmGauge(); }
    GaugeSprite* getSeGauge() const { return sliders.getSeGauge(); }

private:
    void showStageNumber(UiAnime* layout);

    VolumeSliders sliders;
};

class PauseGiveUpAskDialog : public BaseDialog {
public:
    static PauseGiveUpAskDialog* create();
    ~PauseGiveUpAskDialog() override = default;
    std::string getSsbpPath() override;
    std::string getDataKey() override;
    std::string getSsaeName() override;
    std::string getMotionName() override { return "dlg_pause_giveup"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    const char* getLayoutName() const;
};
