// The options menu the map opens: its buttons and the build's version, and the dialog of the player's free and
// paid rubies and coins, whose button the menu keeps hidden.
#include "Feature/Option/OptionDialog.h"

#include "Core/ConfigData.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/PackSaleData.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Render/Label.h"
#include "Feature/Notice/BannerListDialogs.h"
#include "Feature/Notice/LoginBonusDialog.h"
#include "Feature/Option/OptionSettingsDialogs.h"
#include "Feature/Profile/OptionTutorialDialogs.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "Net/HttpInfo.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// The version text's bottom-right corner, from the screen's bottom-right corner.
constexpr float VERSION_RIGHT_MARGIN = 26;
constexpr float VERSION_BOTTOM_MARGIN = 50;

}  // namespace

OptionDialog* OptionDialog::create() {
    return engine::createWithInit<OptionDialog>();
}

// Wires the menu's buttons to their screens, then places the version text. A missing menu layout
// costs only the buttons: the version is still shown and init succeeds.
bool OptionDialog::init() {
    if (!BaseDialog::init()) return false;
    UiAnime* menu = player_ ? player_->playerOfPart(MENU_LAYOUT) : nullptr;
    if (menu) {
        // Makes one button and records it in buttons_. A part that the layout lacks is skipped and
        // gives nullptr, so a layout with fewer buttons still works and the caller can tell
        // whether the button exists.
        auto add = [this, menu](const char* part, std::function<void()> tap) -> UiPart* {
            if (!menu->hasPart(part)) return nullptr;
            UiPart* button = menu->makeButton(
                part, [tap = std::move(tap)](UiPart*) { tap(); }, true, false);
            if (button) buttons_.push_back(button);
            return button;
        };
        add("button_all:opt_news_1", [] {
            // The status has to be set before the hand-over, because the login callbacks read it
            // afterwards. The user centre button below keeps the same order.
            HttpInfo::getInstance()->accountStatus = ACCOUNT_TO_TITLE;
            UiServices::get().goToTitle();
        });
        // Passes a function that creates the dialog, not a finished dialog, so the tap check and
        // the creation stay together in one call. The other buttons that use
        // openDialogToFrontIfTapable do the same.
        add("button_all:opt_event_1",
            [this] { openDialogToFrontIfTapable([] { return BannerIndexDialog::create(); }, nullptr); });
        add("button_all:opt_tutorial_1",
            [this] { openDialogToFrontIfTapable([] { return OptionTutorialIndexDialog::create(); }, nullptr); });
        add("button_all:opt_help_1", [this] { openWithPreventRepeatTap([] { CommonUtil::openZendeskHelpCenter(); }); });
        add("button_all:opt_profile_1",
            [this] { openDialogToFrontIfTapable([] { return ProfileDialog::create(); }, nullptr); });
        add("button_all:opt_connect_1", [] {
            HttpInfo* http = HttpInfo::getInstance();
            http->accountStatus = ACCOUNT_TO_UCENTER;
            http->gotoUcenter();
        });
        add("button_all:opt_sound_1", [this] { openDialogToFront(OptionSoundDialog::create(), nullptr); });
        add("button_all:opt_push_1",
            [this] { openDialogToFrontIfTapable([] { return OptionPushDialog::create(); }, nullptr); });
        add("button_all:opt_history_1", [this] {
            // Tests isTapable() first because openDialogToFront takes a finished dialog, and
            // creating this one already opens the busy overlay and sends the purchase request.
            if (isTapable()) openDialogToFront(OptionHistoryDialog::create(), nullptr);
        });
        // The button is greyed or enabled only if it was really made. Readiness is read once,
        // while the menu is being built.
        if (add("button_all:opt_login_1",
                [this] { LoginBonusDialog::dispLoginBonusDialog(this, nullptr, true, false); }))
            menu->enabledButton("button_all:opt_login_1", LoginBonusDialog::isReadyLoginBonusDialog());
        add("button_all:opt_language_1", [this] { openDialogToFront(OptionLanguageDialog::create(), nullptr); });
    }
    showVersion();
    // The history is built but never shown: the balances are the publisher's to tell.
    if (menu) menu->setPartVisible("button_all:opt_history_1", false);
    return true;
}

// Puts the build's version in the corner, hidden at first and shown by a delayed action. Without a
// label from GameManager it stops early and versionLabel stays null, which close() allows for.
void OptionDialog::showVersion() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    versionLabel = GameManager::getVersionLabel();
    if (!versionLabel) return;
    versionLabel->setSystemFontSize(30);
    // Anchors the label by its bottom-right corner, so a longer version text grows to the left and
    // keeps its margin.
    versionLabel->setAnchorPoint({1, 0});
    // Positions count from the screen's centre, hence the halves. On a visible size of 1000 x 600,
    // x is 500 - 26 = 474 and y is 50 - 300 = -250.
    versionLabel->setPosition(
        {visible.width * 0.5f - VERSION_RIGHT_MARGIN, VERSION_BOTTOM_MARGIN - visible.height * 0.5f});
    versionLabel->setTextColor({0, 0, 0, 255});
    versionLabel->enableOutline({255, 255, 255, 255}, 1);
    versionLabel->setVisible(false);
    addChild(versionLabel);
    // It appears once the menu has begun to pop open, and goes at once when it closes.
    versionLabel->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::Show::create()));
}

void OptionDialog::close(EResultCode code) {
    // Hidden before the base class starts closing, so the text does not stay in the corner while
    // the dialog goes.
    if (versionLabel) versionLabel->setVisible(false);
    BaseDialog::close(code);
}

// Saves first, so the settings have been handed to the file before a listener reacts to the event.
void OptionDialog::closed() {
    ConfigData::getInstance()->save();
    EventManager::dispatch(GameEvent::CLOSE_DIALOG_OPTION);
}

// Maps a tutorial step to the menu button to point at: 2302, for example, gives the profile
// button. Other steps return nullptr, as does a missing menu. kind is written before the step is
// checked, so it is set even then.
UiPart* OptionDialog::getTutorialFocusPart(int step, int& kind) {
    kind = FOCUS_ANIME_MIDDLE;
    const char* part = nullptr;
    switch (step) {
        case 2301:
            part = "button_all:opt_tutorial_1";
            break;
        case 2302:
            part = "button_all:opt_profile_1";
            break;
        case 2303:
            part = "button_all:opt_connect_1";
            break;
        default:
            return nullptr;
    }
    UiAnime* menu = player_ ? player_->playerOfPart(MENU_LAYOUT) : nullptr;
    return menu ? menu->spriteOfPart(part) : nullptr;
}

OptionHistoryDialog* OptionHistoryDialog::create() {
    return engine::createWithInit<OptionHistoryDialog>();
}

bool OptionHistoryDialog::init() {
    if (!BaseDialog::init()) return false;
    LoadModalWnd::open();
    // The reference travels with the callbacks and keeps the dialog alive until the answer has
    // been handled, even if the player has closed it by then.
    engine::RefPtr<OptionHistoryDialog> self(this);
    GameManager::getInstance()->reqGetPlayerPurchaseData([self](HttpData*) {
        // Hands the drawing to the main queue instead of touching the labels inside the request's
        // callback.
        engine::MainQueue::post([self] {
            self->updateData();
            // Closed after updateData(), so the overlay stays up until the rows are filled.
            // updateData() returning early still leads here.
            LoadModalWnd::close();
        });
    });
    return true;
}

// Copies the four balances into the panel's text parts. Without the panel or a purchase record it
// returns and leaves the layout's texts as they are.
void OptionHistoryDialog::updateData() {
    if (!player_ || !player_->hasPart("dlg_option_history:dlg_history_1")) return;
    const PurchaseData* purchase = GameManager::getInstance()->getMyPurchaseData();
    if (!purchase) return;
    UiAnime* panel = player_->playerOfPart("dlg_option_history:dlg_history_1");
    // Pairs each text part with its balance; the order here decides which amount stands on which
    // row.
    const std::pair<const char*, int> rows[] = {{"ui_systemfont_1", purchase->freeRuby},
                                                {"ui_systemfont_2", purchase->paidRuby},
                                                {"ui_systemfont_3", purchase->freeCoin},
                                                {"ui_systemfont_4", purchase->paidCoin}};
    for (const auto& [part, amount] : rows)
        panel->setSystemText(part, CommonUtil::separate(amount), 30, text_look::INK, engine::TextHAlignment::LEFT);
}
