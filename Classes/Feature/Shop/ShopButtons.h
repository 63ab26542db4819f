// The currency header's plus buttons open the shops over a window: the clover shop (or, while endless clovers
// run, their notice), the coin shop and the ruby shop, none while a tutorial plays nor over a window that has left
// the screen.
#pragma once

class BaseWnd;
class EventManager;

namespace shop {

// The listeners live in `events`, which the window owns.
void listenPlusButtons(BaseWnd* window, EventManager& events);

void openCloverShop(BaseWnd* window);
void openCoinShop(BaseWnd* window);
void openRubyShop(BaseWnd* window);

}  // namespace shop
