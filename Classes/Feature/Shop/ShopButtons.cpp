// The currency header's plus buttons and the shop each opens over its window.
#include "Feature/Shop/ShopButtons.h"

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Friend/FriendDialog.h"
#include "Feature/Shop/CloverShopDialog.h"
#include "Feature/Shop/CoinShopDialog.h"
#include "Feature/Shop/RubyShopDialog.h"
#include "UI/BaseWnd.h"
#include "UI/UiServices.h"

namespace shop {
namespace {

bool tutorialPlaying() {
    UiServices& services = UiServices::get();
    return services.isTutorialPlaying && services.isTutorialPlaying();
}

// A window that has left the screen, still held by an answer on its way, hears the plus buttons of the screen
// that followed it: a shop opened on it would never show, and the shop's callback would hold the window for ever.
bool answersPlusButtons(const BaseWnd* window) {
    return window->isRunning() && !tutorialPlaying();
}

}  // namespace

void openCloverShop(BaseWnd* window) {
    if (GameManager::getInstance()->getMyPlayerData()->isCloverUnlimited()) {
        window->openDialogToFront(CloverBoughtEndlessDialog::create(), nullptr);
        return;
    }
    window->openShopDialog([] { return CloverShopDialog::create(); },
                           [window](EResultCode code) {
                               if (code == RESULT_FRIEND_SEARCH)
                                   window->openDialogToFront(FriendDialog::create(), nullptr);
                           },
                           false);
}

void openCoinShop(BaseWnd* window) {
    window->openShopDialog([] { return CoinShopDialog::create(); }, nullptr, false);
}

void openRubyShop(BaseWnd* window) {
    window->openShopDialog([] { return RubyShopDialog::create(); }, nullptr, true);
}

void listenPlusButtons(BaseWnd* window, EventManager& events) {
    events.addListener(GameEvent::PLUS_CLOVER_BTN_TAPPED, [window](engine::EventCustom*) {
        if (answersPlusButtons(window)) openCloverShop(window);
    });
    events.addListener(GameEvent::PLUS_COIN_BTN_TAPPED, [window](engine::EventCustom*) {
        if (answersPlusButtons(window)) openCoinShop(window);
    });
    events.addListener(GameEvent::PLUS_RUBY_BTN_TAPPED, [window](engine::EventCustom*) {
        if (answersPlusButtons(window)) openRubyShop(window);
    });
}

}  // namespace shop
