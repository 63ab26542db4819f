// Opening the ruby or coin shop over a screen whose tap costs more than the player holds.
#include "Feature/Shop/CurrencyLackDialog.h"

#include "Feature/Shop/CoinShopDialog.h"
#include "Feature/Shop/RubyShopDialog.h"
#include "UI/BaseWnd.h"

// Both functions hand openShopDialog a factory instead of a finished shop, and a result callback
// that owns the two continuations by move, so they live as long as the callback does. The two
// differ in the last argument and in the codes that reach the second continuation: the ruby
// version takes every code but RESULT_OK, the coin version RESULT_CANCEL alone.
void RubyLackDialog::doRubyLack(BaseWnd* window, std::function<void()> first, std::function<void()> second) {
    if (!window) return;
    window->openShopDialog([] { return RubyShopDialog::create(); },
                           [first = std::move(first), second = std::move(second)](EResultCode code) {
                               if (code == RESULT_OK) {
                                   if (first) first();
                               } else if (second) {
                                   second();
                               }
                           },
                           true);
}

void CoinLackDialog::doCoinLack(BaseWnd* window, std::function<void()> first, std::function<void()> second) {
    if (!window) return;
    window->openShopDialog([] { return CoinShopDialog::create(); },
                           [first = std::move(first), second = std::move(second)](EResultCode code) {
                               if (code == RESULT_OK) {
                                   // Calling an empty std::function would throw, so each
                                   // continuation is tested before it runs.
                                   if (first) first();
                               } else if (code == RESULT_CANCEL && second) {
                                   second();
                               }
                           },
                           false);
}
