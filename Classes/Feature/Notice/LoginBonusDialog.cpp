// The day's login bonuses, one card after another: the stamp card, the total-login bonus and the reward pop-ups.
#include "Feature/Notice/LoginBonusDialog.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/Printed.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Mast/LoginBonusRewardMast.h"
#include "Feature/Garden/GardenRewardDialog.h"
#include "Feature/Notice/EventLoginBonusDialog.h"
#include "UI/NumberSprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/RewardVideoDialogs.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

// These four are shared with EventLoginBonusDialog. They keep their values for the whole chain,
// and the cards read them for their motions, the guide, the stamping and the reward pop-ups.
bool LoginBonusDialog::_normalOnly = false;
bool LoginBonusDialog::_eventOnly = false;
bool LoginBonusDialog::_hasEventBonus = false;
bool LoginBonusDialog::_hasComebackBonus = false;

namespace {

constexpr const char* CARD = "dlg_loginbonus_1";
constexpr const char* CLOSE = "button_common:close";
constexpr const char* STAMP_MOTION = "login_stamp/stamp";
// A garden material is told by its own pop-up, with the material's icon.
constexpr int TYPE_DAILY = 1;
// A bonus of this type opens no card of its own: the daily card shows its count, rewards and
// stamps.
constexpr int TYPE_CARD = 2;
constexpr int TYPE_COMEBACK = 3;
// Counted from the start of the stamp's motion; the day's stamp and the total gift both use it.
constexpr int SOUND_DELAY_FRAMES = 24;

NoticeInfo* notices() {
    return NoticeInfo::getInstance();
}

NumberSpriteCell* showNumber(UiAnime* owner, const std::string& part, int value) {
    UiAnime* digits = owner ? owner->playerOfPart(part) : nullptr;
    return digits ? CommonUtil::SetNumberCellRight(digits, value, NumberSprite::TYPE_4) : nullptr;
}

// The milestone with the largest day up to `day`, for a total count past the last one.
LoginBonusRewardMast* lastRowUpTo(int loginBonusId, int day) {
    // Every row is compared, so the rows needn't be sorted. With milestones 10, 30 and 50, day 60
    // gives 50, and day 5 gives null.
    LoginBonusRewardMast* last = nullptr;
    for (const auto& row : notices()->loginBonusRewardMastMap.get(loginBonusId)) {
        if (row->day <= day && (!last || row->day > last->day)) last = row.get();
    }
    return last;
}

const std::vector<std::unique_ptr<LoginBonusData>>& pending() {
    // This is the list itself, not a copy. The chain keeps an index into it while a card is open,
    // so its order must not change before the chain ends.
    return notices()->loginBonusDataList;
}

// Clears the granted flag before the caller hears that the chain ended.
void endChain(const LoginBonusDialog::Callback& onEnd) {
    // Once this is 0, setupStampCard() puts today's stamp in place at once and
    // playContinuityEffect() takes its skip path.
    notices()->setLoginBonusGetFlag(0);
    if (onEnd) onEnd();
}

void runFrom(BaseWnd* window, size_t index, const LoginBonusDialog::Callback& onEnd) {
    // With no pending bonus this holds at index 0, so onEnd is called before
    // dispLoginBonusDialog() returns.
    if (index >= pending().size()) {
        endChain(onEnd);
        return;
    }
    LoginBonusDialog::dispLoginBonusDialog(window, pending()[index].get(), onEnd);
}

}  // namespace

// --- The chain ------------------------------------------------------------------------------------------

void LoginBonusDialog::dispLoginBonusDialog(BaseWnd* window, const Callback& onEnd, bool normalOnly, bool eventOnly) {
    _normalOnly = normalOnly;
    _eventOnly = eventOnly;
    // Reset first, since the statics still hold the values of the previous chain.
    _hasEventBonus = false;
    _hasComebackBonus = false;
    // The whole list is read before the first card opens, because a card must know whether others
    // follow it. Pending types 1, 2 and 3 set only _hasComebackBonus, and the daily card then uses
    // "dlg_loginbonus_2".
    for (const auto& bonus : pending()) {
        if (bonus->loginBonusType == TYPE_COMEBACK)
            _hasComebackBonus = true;
        else if (bonus->loginBonusType != TYPE_DAILY && bonus->loginBonusType != TYPE_CARD)
            _hasEventBonus = true;
    }
    runFrom(window, 0, onEnd);
}

void LoginBonusDialog::dispLoginBonusDialog(BaseWnd* window, LoginBonusData* bonus, Callback onEnd) {
    // The bonus is found by its address, not its id. One that isn't in the list ends the chain,
    // and onEnd still runs.
    size_t index = 0;
    while (index < pending().size() && pending()[index].get() != bonus) ++index;
    if (index >= pending().size()) {
        endChain(onEnd);
        return;
    }
    BaseDialog* dialog = nullptr;
    // With types 1, 2, 3 and 4 pending, _normalOnly opens a card for 1 alone, _eventOnly for 4
    // alone, and neither flag for 1, 3 and 4.
    switch (bonus->loginBonusType) {
        case TYPE_CARD:
            break;
        case TYPE_DAILY:
            if (!_eventOnly) dialog = LoginBonusDialog::create();
            break;
        case TYPE_COMEBACK:
            if (!_normalOnly && !_eventOnly)
                dialog = EventLoginBonusDialog::createWithLoginBonusId(bonus->loginBonusId);
            break;
        default:
            if (!_normalOnly) dialog = EventLoginBonusDialog::createWithLoginBonusId(bonus->loginBonusId);
            break;
    }
    // A bonus without a card is passed over at once; runFrom() calls back into this method with
    // the next one.
    if (!dialog) {
        runFrom(window, index + 1, onEnd);
        return;
    }
    // The reference keeps the window alive while the card is open, as the next card opens over it.
    // The result code is ignored, so the chain goes on however the card was closed.
    engine::RefPtr<BaseWnd> self(window);
    window->openDialogToFront(
        dialog, [self, index, onEnd = std::move(onEnd)](EResultCode) { runFrom(self.get(), index + 1, onEnd); });
}

bool LoginBonusDialog::isReadyLoginBonusDialog() {
    return !pending().empty();
}

int LoginBonusDialog::getLoginCount(int loginBonusId) {
    for (const auto& bonus : pending()) {
        if (bonus->loginBonusId == loginBonusId) return bonus->loginCount;
    }
    return 0;
}

// --- The daily card -------------------------------------------------------------------------------------

LoginBonusDialog* LoginBonusDialog::create() {
    return engine::createWithInit<LoginBonusDialog>();
}

bool LoginBonusDialog::init() {
    // One card shows two bonuses: the total logins with their milestones, and the stamp card.
    return initWithLoginBonusId(TOTAL_BONUS_ID, CARD_BONUS_ID);
}

// "dlg_loginbonus_1" means that no event or comeback bonus is pending. close() tests for this
// name, so the two must be changed together.
std::string LoginBonusDialog::getMotionName() {
    if (_normalOnly) return "dlg_loginbonus_normal";
    if (_hasEventBonus || _hasComebackBonus) return "dlg_loginbonus_2";
    return "dlg_loginbonus_1";
}

UiAnime* LoginBonusDialog::getLayout() {
    return player_ ? player_->playerOfPart(CARD) : nullptr;
}

bool LoginBonusDialog::initWithLoginBonusId(int totalId, int cardId) {
    if (!BaseDialog::init()) return false;
    setTapable(true);
    totalId_ = totalId;
    cardId_ = cardId;
    const int totalCount = getLoginCount(totalId_);
    const int cardCount = getLoginCount(cardId_);
    totalRow_ = notices()->getLoginBonusRewardMast(totalId_, totalCount);
    // Recorded now, because totalRow_ may be replaced below by a later milestone that is only for
    // display.
    totalDue_ = totalRow_ != nullptr;
    // Made hidden; opened() swaps it with the layout's resting guide. It stays null for the plain
    // card, so its users check it.
    if (!_normalOnly) guide_ = makeGuide(player_, getDataKey(), false);
    makeCloseButton();
    if (closeButton_) closeButton_->setEnabledButton(false);
    UiAnime* card = getLayout();
    if (!card) return true;
    showNumber(card, "num_login_1", cardCount);
    showNumber(card, "num_login_2", totalCount);
    setupStampCard(card, cardId_);
    // The total gift stays hidden until playGetTotalLoginBonus() shows it.
    card->setPartVisible("get_gift0_1", false);
    card->setPartVisible("renewal_gift0", false);
    // Past the last milestone there is no next row: the total area keeps the last one reached.
    if (!(notices()->getLoginBonusGetFlag() && totalRow_)) {
        // Today's milestone stays on show only when the bonus was granted now; in other cases the
        // area looks ahead to the next one.
        totalRow_ = notices()->getNextLoginBonusRewardMast(totalId_, totalCount);
        if (!totalRow_) totalRow_ = lastRowUpTo(totalId_, totalCount);
    }
    initTotalBonusLayout(totalRow_);
    return true;
}

// The first call makes the cell and remembers it through the reference; later calls only change
// its number, so no second set of digits is laid over the first.
void LoginBonusDialog::setNumber(NumberSpriteCell*& cell, const char* part, int value) {
    if (cell)
        cell->setNumber(value);
    else
        cell = showNumber(getLayout(), part, value);
}

void LoginBonusDialog::initTotalBonusLayout(LoginBonusRewardMast* row) {
    UiAnime* card = getLayout();
    if (!card) return;
    // Without any milestone in the masters the total area stays away.
    card->setPartVisible("total_area", row != nullptr);
    if (!row) return;
    setNumber(milestoneCell_, "num_login_gift", row->day);
    // Day 30 with 27 logins leaves 3. When the last milestone is already passed the difference is
    // negative, and max() shows 0.
    setNumber(daysLeftCell_, "num_logoinbonus", std::max(0, row->day - getLoginCount(row->loginBonusId)));
    UiAnime* slot = card->playerOfPart("layout_set_gift:set_gift_7");
    if (!slot) return;
    // The same reuse as in setNumber(), which can't serve here because it looks for the digits in
    // the card and not in this slot.
    if (totalAmountCell_)
        totalAmountCell_->setNumber(row->amount);
    else
        totalAmountCell_ = showNumber(slot, "num_gift", row->amount);
    CommonUtil::changeItemIcon(slot, "ui_gifticon_dummy", row->commodityId, row->paramId, true);
}

int LoginBonusDialog::setupStampCard(UiAnime* card, int loginBonusId) {
    const int count = getLoginCount(loginBonusId);
    const auto& rows = notices()->loginBonusRewardMastMap.get(loginBonusId);
    // Slots are numbered from 1 in the order of the reward rows, to match the part names.
    int slot = 0;
    for (const auto& row : rows) {
        ++slot;
        if (UiAnime* gift = card->playerOfPart(printed("layout_set_gift:set_gift_%d", slot))) {
            showNumber(gift, "num_gift", row->amount);
            CommonUtil::changeItemIcon(gift, "ui_gifticon_dummy", row->commodityId, row->paramId, true);
        }
        const std::string stampPart = printed("get_gift%d", slot);
        if (UiAnime* stamp = card->playerOfPart(stampPart)) {
            // Strictly less, so today is left open for playContinuityEffect(). With a count of 3,
            // days 1 and 2 are stamped and day 3 is not.
            const bool stamped = row->day < count;
            // The motion is started only to be frozen: on its last frame for a stamped day, on
            // frame 0 and hidden for the others.
            stamp->play(STAMP_MOTION, 1, 0);
            stamp->setFrame(stamped ? stamp->getLastFrame() : 0);
            stamp->pauseAnime();
            card->setPartVisible(stampPart, stamped);
        }
    }
    // Shown again later the same day, today's stamp is already there.
    if (!notices()->getLoginBonusGetFlag()) {
        // The count itself serves as the slot number here, which needs the reward of day n to
        // stand in row n. hasPart() covers a count without a slot, such as 0 when the bonus isn't
        // pending.
        const std::string today = printed("get_gift%d", count);
        if (UiAnime* stamp = card->hasPart(today) ? card->playerOfPart(today) : nullptr) {
            stamp->play(STAMP_MOTION, 1, 0);
            stamp->setFrame(stamp->getLastFrame());
            stamp->pauseAnime();
            card->setPartVisible(today, true);
        }
    }
    // The first slot without a reward; EventLoginBonusDialog hides its slots from there on.
    return slot + 1;
}

void LoginBonusDialog::playContinuityEffect(BaseDialog* owner, UiAnime* card, int loginBonusId,
                                            const std::function<void(UiAnime*)>& onStamp, const Callback& onSkip) {
    const std::string part = printed("get_gift%d", getLoginCount(loginBonusId));
    UiAnime* stamp = card && card->hasPart(part) ? card->playerOfPart(part) : nullptr;
    // Either onSkip or onStamp is called, not both, so a caller that must enable its button has to
    // do it on both paths.
    if (!stamp || !notices()->getLoginBonusGetFlag()) {
        if (onSkip) onSkip();
        return;
    }
    // Called before play(), so the caller's end callback is in place when the motion starts.
    if (onStamp) onStamp(stamp);
    // setupStampCard() left today's stamp hidden on its first frame.
    card->setPartVisible(part, true);
    stamp->play(STAMP_MOTION, 1, 0);
    CommonUtil::DelayFrame(
        owner, [] { AudioManager::getInstance()->playSE(AudioManager::SE_LOGINBONUS); }, SOUND_DELAY_FRAMES);
}

UiAnime* LoginBonusDialog::makeGuide(UiAnime* dialogPlayer, const std::string& dataKey, bool visible) {
    if (!dialogPlayer || !dialogPlayer->hasPart(GUIDE_PART)) return nullptr;
    UiAnime* guide = UiAnime::create(dataKey);
    // Played and paused at once, so that a later resumeAnime() runs the motion from its start.
    guide->play(GUIDE_MOTION, 1, 0);
    guide->pauseAnime();
    guide->setVisible(visible);
    dialogPlayer->addChildNode(GUIDE_PART, guide);
    return guide;
}

// Runs at init and again for the total gift, when the new button takes the place of the old one in
// closeButton_.
void LoginBonusDialog::makeCloseButton() {
    closeButton_ = player_ ? player_->makeButton(CLOSE, [this](UiPart*) { onTapClose(); }) : nullptr;
}

void LoginBonusDialog::opened() {
    BaseDialog::opened();
    // The plain card has no stamp to wait for and can be closed at once.
    if (_normalOnly) {
        if (closeButton_) closeButton_->setEnabledButton(true);
        setTapable(true);
        return;
    }
    // The guide at rest in the layout steps aside for the one that stamps.
    if (guide_) {
        player_->setPartVisible(GUIDE_AT_REST, false);
        guide_->setVisible(true);
    }
    CommonUtil::Delay(
        this,
        [this] {
            if (guide_) guide_->resumeAnime();
            // Runs when the stamp's motion ends, or straight away if there is none to play;
            // without the second path the button would stay disabled.
            auto enable = [this] {
                if (closeButton_) closeButton_->setEnabledButton(true);
                setTapable(true);
            };
            playContinuityEffect(
                this, getLayout(), cardId_,
                [enable](UiAnime* stamp) { stamp->setEndCallback([enable](engine::AnimePlayer*) { enable(); }); },
                enable);
        },
        0.5f);
}

void LoginBonusDialog::openRewardPopup(BaseWnd* card, const LoginBonusRewardMast& row, Callback then) {
    // Only the garden pop-up takes paramId; the other is given the commodity and the amount.
    BaseWnd* popup =
        row.commodityId == COMMODITY_GARDEN_MATERIAL
            ? static_cast<BaseWnd*>(GardenRewardDialog::createWithCommodityId(row.commodityId, row.amount, row.paramId))
            : MapVideoRewardDialog::createWithCommodityId(row.commodityId, row.amount);
    // The next step waits until the pop-up closes, whatever its result code.
    card->openDialogToFront(popup, [then = std::move(then)](EResultCode) {
        if (then) then();
    });
}

void LoginBonusDialog::onTapClose() {
    if (!closeButton_ || !isTapable()) return;
    // Blocks a second tap while the pop-up is being opened.
    closeButton_->setEnabledButton(false);
    engine::RefPtr<LoginBonusDialog> self(this);
    // The second tap, after the total gift has played: it tells that reward and then closes the
    // card.
    if (phase_ == Phase::TOTAL) {
        if (totalRow_)
            openRewardPopup(this, *totalRow_, [self] { self->close(RESULT_OK); });
        else
            close(RESULT_OK);
        return;
    }
    const LoginBonusRewardMast* row = notices()->getLoginBonusRewardMast(cardId_, getLoginCount(cardId_));
    // A day without a reward row, or the plain card, closes here and doesn't go on to the total
    // gift.
    if (!row || _normalOnly) {
        close(RESULT_OK);
        return;
    }
    // The order is the day's reward, then, if a milestone is due, the total gift half a second
    // after the pop-up closes. The captured reference keeps the card alive through these steps.
    openRewardPopup(this, *row, [self] {
        self->setTapable(true);
        if (self->totalDue_)
            CommonUtil::Delay(
                self.get(), [self] { self->playGetTotalLoginBonus(); }, 0.5f);
        else
            self->close(RESULT_OK);
    });
}

void LoginBonusDialog::playGetTotalLoginBonus() {
    setTapable(true);
    // Cleared so the gift isn't played again; the phase makes the next tap lead to the total
    // reward.
    totalDue_ = false;
    phase_ = Phase::TOTAL;
    UiAnime* card = getLayout();
    UiAnime* gift = card ? card->playerOfPart("get_gift0_1") : nullptr;
    // Without the gift part there is no motion whose end could bring the button back, so it is
    // made now.
    if (!gift) {
        makeCloseButton();
        return;
    }
    card->setPartVisible("get_gift0_1", true);
    // Set before play(). The button returns only when the gift's motion has ended.
    gift->setEndCallback([this](engine::AnimePlayer*) {
        makeCloseButton();
        if (closeButton_) closeButton_->setEnabledButton(true);
    });
    gift->play("login_total/total", 1, 0);
    CommonUtil::DelayFrame(
        this, [] { AudioManager::getInstance()->playSE(AudioManager::SE_LOGINBONUS); }, SOUND_DELAY_FRAMES);
    // The guide stamps a second time, from the start of the motion.
    if (guide_) guide_->play(GUIDE_MOTION, 1, 0);
}

void LoginBonusDialog::onAndroidBackKeyReleased() {
    // The back key acts as a tap on the close button and only while that is enabled, so it can't
    // cut the stamping short or pass over the reward pop-ups.
    if (closeButton_ && closeButton_->isEnabledButton()) onTapClose();
}

void LoginBonusDialog::close(EResultCode code) {
    // The guide waves goodbye only when no other card follows this one.
    if (guide_ && getMotionName() == "dlg_loginbonus_1") {
        // Everything but the leaving guide is hidden, so that only one is seen. When another card
        // follows, this is left out and the guide appears again on that card.
        player_->setPartVisible(GUIDE_AT_REST, false);
        player_->setPartVisible(GUIDE_APPEAR, false);
        guide_->setVisible(false);
        if (UiAnime* out = player_->hasPart(GUIDE_OUT) ? player_->playerOfPart(GUIDE_OUT) : nullptr)
            out->play(GUIDE_OUT_MOTION, 1, 0);
    }
    BaseWnd::close(code);
}
