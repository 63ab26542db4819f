// The few services of the application core that the UI framework calls: sound effects, toasts, the
// tutorial's state and the way back to the title. Each is a replaceable function, so that the framework
// runs in tests without the application, and the application installs its own at start.
#pragma once

#include <functional>
#include <string>

class BaseWnd;
class EventManager;

struct UiServices {
    // A sound effect by its number; 0 is never played.
    std::function<void(int se)> playSE;
    std::function<void(const std::string& text)> showToast;
    std::function<bool()> isTutorialPlaying;
    std::function<void()> goToTitle;
    std::function<void()> endApplication;
    // A sound under a tag: one still playing under the same tag starts again.
    std::function<void(int se, int tag)> playTaggedSE;

    // The tutorial chain (the tutorial manager's state).
    struct Tutorial {
        std::function<void(int tutorialId)> start;
        std::function<void()> advance;
        std::function<void(bool sendEnd)> skip;
        // Makes step 10305 current.
        std::function<void()> forced;
        std::function<bool(int tutorialId)> isAutoSkip;
        std::function<bool(int tutorialId)> isVisibleSkipButton;
        // The current step's id and type, 0 without one.
        std::function<int()> currentId;
        std::function<int()> currentType;
        // The completion log of a step.
        std::function<void(int tutorialId)> sendLog;
        // The nickname, first picture and invitation dialogs of a new player, then `done`.
        std::function<void(BaseWnd* over, std::function<void()> done)> askNickname;
        std::function<void(std::function<void()> done)> openReviewGuide;
        std::function<void(const std::string& key, const std::string& value)> crashKey;
    } tutorial;

    // What the screens read of the stage in play and the events.
    struct Game {
        std::function<int()> reservedRuby;
        std::function<int()> reservedCoin;
        std::function<std::string()> lastEventId;
        std::function<bool()> isEventMap;
        std::function<bool()> isDojoMap;
        // Event points the last stage earned.
        std::function<int()> eventPoint;
        std::function<bool(const std::string& eventId)> isPointEvent;
        std::function<bool(const std::string& eventId)> isRankingFest;
        std::function<bool(int commodityId)> isEventPointCommodity;
        std::function<void()> updatePlayerAdInfos;
    } game;

    // The shops and the stage dialogs that screens below them open. The application installs them
    // (GameApplication::installServices); without it none opens.
    struct Screens {
        // The currency header's plus buttons of a window, heard through the window's own `events`.
        std::function<void(BaseWnd* window, EventManager& events)> listenShopButtons;
        // The ruby or the coin shop for a price the player cannot pay, with the two continuations of the lack
        // dialogs (CurrencyLackDialog.h); a shop that cannot open runs neither.
        std::function<void(BaseWnd* window, std::function<void()> first, std::function<void()> second)> rubyLack;
        std::function<void(BaseWnd* window, std::function<void()> first, std::function<void()> second)> coinLack;
        // The stage dialog that plays the stage in play again, or none.
        std::function<BaseWnd*()> retryStageInfoDialog;
    } screens;

    // The scene changes and the login of the application's flows. The application installs them
    // (GameApplication::installServices); without it none happens.
    struct Flow {
        // The cache-clearing scene, then the scene it names (ClearTextureCacheScene's numbers) with its code.
        std::function<void(int scene, int code)> changeScene;
        // Forgets the event in play and opens the normal map.
        std::function<void()> goToNormalMap;
        std::function<void()> goToResourceDownload;
        // The master version checked (all masters fetched anew when it changed), the login, then `done`.
        std::function<void(std::function<void()> done)> checkMasterAndLogin;
    } flow;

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
