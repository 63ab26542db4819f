// The card of an event or comeback login bonus: up to fifteen days with their rewards and stamps, the end date
// and the event's picture. Today's stamp drops on, and the close button pops up the day's reward first.
#pragma once

#include <string>

#include "Core/ResourcesManager.h"
#include "UI/BaseDialog.h"

class LoginBonusRewardMast;

class EventLoginBonusDialog : public BaseDialog {
public:
    static constexpr int TYPE_COMEBACK = 3;
    static constexpr int MAX_SLOTS = 15;

    static EventLoginBonusDialog* createWithLoginBonusId(int loginBonusId);
    bool initWithLoginBonusId(int loginBonusId);
    void close(EResultCode code) override;
    bool getAndroidBackKeyDisable() const override { return false; }
    void onAndroidBackKeyReleased() override { close(RESULT_CLOSE); }
    void opened() override;
    std::string getSsbpPath() override { return "ui/ui_login.ssbp"; }
    std::string getDataKey() override { return "ui_login"; }
    std::string getSsaeName() override {
        return type_ == TYPE_COMEBACK ? "anm_dlg_comeback_login_2" : "anm_dlg_ev_login_2";
    }
    std::string getMotionName() override;
    UiAnime* getLayout();

    int getType() const { return type_; }
    UiAnime* getGuide() const { return guide_; }

private:
    void onTapClose();
    void enableClose();

    UiPart* closeButton_ = nullptr;
    UiAnime* guide_ = nullptr;  // a child of the "mipogami" part, or none
    int loginBonusId_ = 0;
    int type_ = 0;
    int resourceId_ = 0;
    HeldSheets sheets_;  // the bonus's picture's
};
