// A tap that costs more rubies or coins than the player holds opens the matching shop over the screen that
// noticed it. The screen hands over two continuations: the first runs when the shop closes with 0, the second
// (if any) when it closes otherwise; a shop that cannot open runs neither.
#pragma once

#include <functional>

class BaseWnd;

class RubyLackDialog {
public:
    // The ruby shop may stand over an open coin or clover shop; every code but 0 runs the second continuation.
    static void doRubyLack(BaseWnd* window, std::function<void()> first, std::function<void()> second);
};

class CoinLackDialog {
public:
    // The coin shop opens only when no shop is open; 1 runs the second continuation, other codes nothing.
    static void doCoinLack(BaseWnd* window, std::function<void()> first, std::function<void()> second);
};
