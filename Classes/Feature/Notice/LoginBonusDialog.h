// The login bonuses of the day: a chain that walks the pending bonuses in the server client's order and opens
// one card per bonus that has one over the same window, the next when the previous closes, and at its end
// clears the granted flag and calls back. The daily card stamps today's day, pops up its reward, and on a
// milestone day of the total logins plays the total gift and pops up that reward too.
#pragma once

#include <functional>
#include <string>

#include "UI/BaseDialog.h"

class LoginBonusData;
class LoginBonusRewardMast;
class NumberSpriteCell;

class LoginBonusDialog : public BaseDialog {
public:
    using Callback = std::function<void()>;
    static constexpr int TOTAL_BONUS_ID = 1;
    static constexpr int CARD_BONUS_ID = 2;

    // Set at the start of every chain and read by the cards.
    static bool _normalOnly;  // the daily card only, plain, without stamping
    static bool _eventOnly;   // event cards only, plain
    static bool _hasEventBonus;
    static bool _hasComebackBonus;

    static void dispLoginBonusDialog(BaseWnd* window, const Callback& onEnd, bool normalOnly, bool eventOnly);
    static void dispLoginBonusDialog(BaseWnd* window, LoginBonusData* bonus, Callback onEnd);
    static bool isReadyLoginBonusDialog();
    // The login count of the first pending bonus of that id, 0 when none is pending.
    static int getLoginCount(int loginBonusId);

    static LoginBonusDialog* create();
    bool init() override;
    bool initWithLoginBonusId(int totalId, int cardId);
    void close(EResultCode code) override;
    void setTapable(bool tapable) override { BaseWnd::setTapable(tapable); }
    bool getAndroidBackKeyDisable() const override { return false; }
    void onAndroidBackKeyReleased() override;
    void opened() override;
    std::string getSsbpPath() override { return "ui/ui_login.ssbp"; }
    std::string getDataKey() override { return "ui_login"; }
    std::string getSsaeName() override { return "anm_dlg_loginbonus_2"; }
    std::string getMotionName() override;
    UiAnime* getLayout();

    void initTotalBonusLayout(LoginBonusRewardMast* row);
    void playGetTotalLoginBonus();
    // Fills the card's reward slots and stamps the days before today; the slot count plus 1.
    static int setupStampCard(UiAnime* card, int loginBonusId);
    // Today's stamp, when the bonus was granted now; otherwise `onSkip`.
    static void playContinuityEffect(BaseDialog* owner, UiAnime* card, int loginBonusId,
                                     const std::function<void(UiAnime*)>& onStamp, const Callback& onSkip);
    // The reward of a day, which the server has put into the gift box, told in front of the card.
    static void openRewardPopup(BaseWnd* card, const LoginBonusRewardMast& row, Callback then);
    // The guide who stamps the day, on the card's "mipogami" part: paused on its first frame, shown or not.
    static UiAnime* makeGuide(UiAnime* dialogPlayer, const std::string& dataKey, bool visible);
    static constexpr const char* GUIDE_PART = "mipogami";
    static constexpr const char* GUIDE_MOTION = "anm_login_mipogami/stamp";
    // The layout's own guide parts: at rest, popping in, idle, and leaving.
    static constexpr const char* GUIDE_AT_REST = "anm_login_mipogami:stamp_1";
    static constexpr const char* GUIDE_APPEAR = "anm_login_mipogami:appear_1";
    static constexpr const char* GUIDE_WAIT = "anm_login_mipogami:wait_1";
    static constexpr const char* GUIDE_OUT = "anm_login_mipogami:out_1";
    static constexpr const char* GUIDE_OUT_MOTION = "anm_login_mipogami/out";
    UiAnime* getGuide() const { return guide_; }

private:
    enum class Phase { CARD, TOTAL };
    void makeCloseButton();
    void onTapClose();
    void setNumber(NumberSpriteCell*& cell, const char* part, int value);

    UiPart* closeButton_ = nullptr;
    UiAnime* guide_ = nullptr;  // a child of the "mipogami" part, or none
    Phase phase_ = Phase::CARD;
    bool totalDue_ = false;
    LoginBonusRewardMast* totalRow_ = nullptr;  // the masters'
    NumberSpriteCell* milestoneCell_ = nullptr;
    NumberSpriteCell* daysLeftCell_ = nullptr;
    NumberSpriteCell* totalAmountCell_ = nullptr;
    int totalId_ = TOTAL_BONUS_ID;
    int cardId_ = CARD_BONUS_ID;
};
