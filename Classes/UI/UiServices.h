// The few services of the application core that the UI framework calls: sound effects, toasts, the
// tutorial's state and the way back to the title. Each is a replaceable function, so that the framework
// runs in tests without the application, and the application installs its own at start.
#pragma once

#include <functional>
#include <string>

struct UiServices {
    // A sound effect by its number; 0 is never played.
    std::function<void(int se)> playSE;
    std::function<void(const std::string& text)> showToast;
    std::function<bool()> isTutorialPlaying;
    std::function<void()> goToTitle;
    std::function<void()> endApplication;

    static UiServices& get();
    // Back to the services the application core gives.
    static void reset();
};

// Sound effects the framework plays.
enum class UiSE : int {
    None = 0,
    Tap = 1,
    Open = 2,
    Close = 3,
};
