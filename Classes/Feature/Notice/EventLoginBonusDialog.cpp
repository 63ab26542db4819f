// An event or comeback login bonus card: its days and stamps, today's stamp dropping on, and the day's reward
// before it closes.
#include "Feature/Notice/EventLoginBonusDialog.h"

#include <algorithm>
#include <cstdio>

#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/LoginBonusData.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Feature/Notice/LoginBonusDialog.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* CLOSE = "button_common:close";
constexpr const char* PICTURE_PART = "ui_lg000_dlg_base";

// The card's days stand in rows of five, three rows of them, one row pitch apart.
constexpr int DAYS_PER_ROW = 5;
constexpr int DAY_ROWS = 3;
constexpr float ROW_PITCH = 135;

// A bonus of fewer days leaves whole rows empty: the end date moves up under the last row in use, so that no
// hole opens above it; the room left goes to the foot of the card, where the guide stands.
void closeUpEmptyRows(UiAnime* card, int shownDays) {
    // The division rounds up: 7 days give (7 + 4) / 5 = 2 rows, so one row of 135 is freed. The
    // clamp keeps the count between one row and three, so 0 days free 270 and no more.
    const int rows = std::clamp((shownDays + DAYS_PER_ROW - 1) / DAYS_PER_ROW, 1, DAY_ROWS);
    const float freed = float(DAY_ROWS - rows) * ROW_PITCH;
    if (freed <= 0) return;
    for (const char* part : {"date_bar", "ui_dummy_systemfont_1", "ui_systemfont_date"})
        card->setPartOffset(part, {0, freed});
}

}  // namespace

EventLoginBonusDialog* EventLoginBonusDialog::createWithLoginBonusId(int loginBonusId) {
    auto* dialog = new EventLoginBonusDialog();
    dialog->initWithLoginBonusId(loginBonusId);
    dialog->autorelease();
    return dialog;
}

// The type is tested before the chain's flags, because a comeback card has a single motion. The
// last motion, "dlg_ev_loginbonus_1", is reached only when the chain has no comeback bonus, and
// close() relies on that.
std::string EventLoginBonusDialog::getMotionName() {
    if (type_ == TYPE_COMEBACK) return "dlg_comeback_loginbonus";
    if (LoginBonusDialog::_eventOnly) return "dlg_ev_loginbonus_normal";
    if (LoginBonusDialog::_hasComebackBonus) return "dlg_ev_loginbonus_2";
    return "dlg_ev_loginbonus_1";
}

// The days sit in a nested player whose part differs by type. The result is null before the player
// exists or when the layout lacks the part, so callers check it.
UiAnime* EventLoginBonusDialog::getLayout() {
    if (!player_) return nullptr;
    const char* part = type_ == TYPE_COMEBACK ? "dlg_loginbonus_comeback:dlg_lo_1" : "dlg_ev_loginbonus";
    return player_->hasPart(part) ? player_->playerOfPart(part) : nullptr;
}

bool EventLoginBonusDialog::initWithLoginBonusId(int loginBonusId) {
    setTapable(true);
    loginBonusId_ = loginBonusId;
    const LoginBonusData* bonus = NoticeInfo::getInstance()->getLoginBonusData(loginBonusId);
    // getSsaeName() and getMotionName() choose by type_, so the bonus is looked up before
    // BaseDialog::init(). An id without data leaves type_ at 0, which selects the event layout.
    if (bonus) {
        type_ = bonus->loginBonusType;
        resourceId_ = bonus->resourceId;
    }
    if (!BaseDialog::init()) return false;
    // The guide is made visible at once but paused; the delayed step in opened() sets it going.
    // The layout's own resting guide is hidden so that two don't stand there together.
    if (!LoginBonusDialog::_eventOnly && player_->hasPart(LoginBonusDialog::GUIDE_PART)) {
        player_->setPartVisible(LoginBonusDialog::GUIDE_AT_REST, false);
        guide_ = LoginBonusDialog::makeGuide(player_, getDataKey(), true);
    }
    closeButton_ = player_->makeButton(CLOSE, [this](UiPart*) { onTapClose(); });
    // The button stays disabled until enableClose(), so the stamp can't be cut short by a tap on
    // it.
    if (closeButton_) closeButton_->setEnabledButton(false);
    UiAnime* card = getLayout();
    if (!card) return true;
    if (type_ != TYPE_COMEBACK) {
        // The sheet is held before its frame is looked up by name. A resourceId_ of 7 asks for
        // "ui_lg007_dlg_base.png"; if no such frame is found, the part keeps what it has.
        sheets_.hold(ResourcesManager::getLoginBonusSheet(resourceId_));
        engine::SpriteFrame* picture =
            engine::SpriteFrameCache::getInstance().findSpriteFrame(printed("ui_lg%03d_dlg_base.png", resourceId_));
        if (picture && card->hasPart(PICTURE_PART)) {
            CommonUtil::ChangeRefEmpty(card, PICTURE_PART, "ui_dummy_common");
            card->addChildNode(PICTURE_PART, engine::Sprite::createWithSpriteFrame(picture));
        }
    }
    // An end date of 0 means none is set, and the date text is left alone.
    if (bonus && bonus->endDate != 0) CommonUtil::setEndDateToDialog(card, int64_t(bonus->endDate));
    if (UiAnime* digits = card->hasPart("num_login_1") ? card->playerOfPart("num_login_1") : nullptr)
        CommonUtil::SetNumberCellRight(digits, LoginBonusDialog::getLoginCount(loginBonusId), NumberSprite::TYPE_4);
    // The card has fifteen days; a bonus of fewer rows hides the rest.
    const int firstHidden = LoginBonusDialog::setupStampCard(card, loginBonusId);
    // setupStampCard() returns the number of reward rows plus 1. Ten rewards give 11, so slots 11
    // to 15 are hidden; fifteen give 16 and the loop doesn't run.
    for (int slot = firstHidden; slot <= MAX_SLOTS; ++slot) {
        card->setPartVisible(printed("layout_set_gift:set_gift_%d", slot), false);
        card->setPartVisible(printed("get_gift%d", slot), false);
    }
    closeUpEmptyRows(card, std::min(firstHidden - 1, MAX_SLOTS));
    return true;
}

void EventLoginBonusDialog::enableClose() {
    if (closeButton_) closeButton_->setEnabledButton(true);
    setTapable(true);
}

void EventLoginBonusDialog::opened() {
    BaseDialog::opened();
    // Without stamping there is nothing to wait for, so the card can be closed as soon as it is
    // open.
    if (LoginBonusDialog::_eventOnly) {
        enableClose();
        return;
    }
    if (guide_) {
        for (const char* part :
             {LoginBonusDialog::GUIDE_WAIT, LoginBonusDialog::GUIDE_AT_REST, LoginBonusDialog::GUIDE_OUT})
            player_->setPartVisible(part, false);
    }
    // The captured reference keeps the dialog alive until the delayed call has run.
    engine::RefPtr<EventLoginBonusDialog> self(this);
    CommonUtil::Delay(
        this,
        [self] {
            // The guide and the stamp start together. Closing is allowed when the stamp's motion
            // ends, or at once when playContinuityEffect() has no stamp to play.
            if (self->guide_) self->guide_->resumeAnime();
            LoginBonusDialog::playContinuityEffect(
                self.get(), self->getLayout(), self->loginBonusId_,
                [self](UiAnime* stamp) {
                    stamp->setEndCallback([self](engine::AnimePlayer*) { self->enableClose(); });
                },
                [self] { self->enableClose(); });
        },
        0.5f);
}

void EventLoginBonusDialog::onTapClose() {
    if (!closeButton_ || !isTapable()) return;
    // Disabled before the pop-up opens, so a second tap can't open another one.
    closeButton_->setEnabledButton(false);
    const LoginBonusRewardMast* row = NoticeInfo::getInstance()->getLoginBonusRewardMast(
        loginBonusId_, LoginBonusDialog::getLoginCount(loginBonusId_));
    // A day without a reward, or a plain event card, closes straight away.
    if (!row || LoginBonusDialog::_eventOnly) {
        close(RESULT_OK);
        return;
    }
    engine::RefPtr<EventLoginBonusDialog> self(this);
    LoginBonusDialog::openRewardPopup(this, *row, [self] { self->close(RESULT_OK); });
}

void EventLoginBonusDialog::close(EResultCode code) {
    // The guide leaves with the last card of the chain; a comeback card always comes last.
    const std::string motion = getMotionName();
    if (guide_ && (motion == "dlg_comeback_loginbonus" || motion == "dlg_ev_loginbonus_1")) {
        // opened() hid this part, so it must be shown again before its motion plays; guide_ is
        // hidden in its place.
        player_->setPartVisible(LoginBonusDialog::GUIDE_OUT, true);
        if (UiAnime* out = player_->hasPart(LoginBonusDialog::GUIDE_OUT)
                               ? player_->playerOfPart(LoginBonusDialog::GUIDE_OUT)
                               : nullptr)
            out->play(LoginBonusDialog::GUIDE_OUT_MOTION, 1, 0);
        guide_->setVisible(false);
    }
    BaseWnd::close(code);
}
