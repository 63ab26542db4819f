// The title: the artwork with its start prompt, the version, the age marks and the account, help and
// recommend buttons. While the player looks at it, the window logs in to the publisher, settles a pending
// account link, reads the maintenance notice, the server's address and the recommend banners; only then does a
// tap start the game.
#pragma once

#include <chrono>
#include <optional>

#include "Core/EventManager.h"
#include "UI/BaseScene.h"
#include "UI/BaseWnd.h"

namespace engine {
class Scene;
}
class HttpData;

class TitleScene : public BaseScene {
public:
    static engine::Scene* createScene();
    static TitleScene* create();
    bool init() override;
    void onEnter() override;

private:
    EventManager events_;
};

class TitleWnd : public BaseWnd {
public:
    enum TapState : int {
        TAP_BUSY = 0,
        TAP_WAITING = 1,
        TAP_STARTING = 2,
    };
    // How long a start may take before the prompt comes back.
    static constexpr float START_RETRY_SECONDS = 3.0f;
    // Strips of the visible area that never start the game: the bottom and the top.
    static constexpr float TAP_BOTTOM_MARGIN = 100;
    static constexpr float TAP_TOP_MARGIN = 80;

    static TitleWnd* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void opened() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onAndroidBackKeyReleased() override;

    void backToInitState();
    void reqGetCDNNotice();
    void reqGetServerUrl();
    void onCompletedReqGetServerUrl(HttpData* data);
    void onGetRecommendBannerList(HttpData* data);
    void gameStart();
    void loadData();

    // The maintenance text of a notice file, or "" when it reports none or cannot be read.
    static std::string maintenanceTextOf(bool ok, const char* body);
    // Whether a touch at this point of the visible area may start the game.
    static bool isInStartArea(const engine::Vec2& location);
    // Whether a tap on the start area starts the game now.
    bool takesTaps() const { return tapState_ == TAP_WAITING && isTapable(); }
    // Whether the start prompt is up, so that a player can see the title takes taps.
    bool showsPrompt() const;
    // When the last of the title's answers, the recommend banners, arrived from the network; none before.
    std::optional<std::chrono::steady_clock::time_point> lastAnswerAt() const { return lastAnswerAt_; }

private:
    void setUpButtons();
    void finishAccountLink();
    void showPrompt(bool shown);

    int tapState_ = TAP_BUSY;
    std::optional<std::chrono::steady_clock::time_point> lastAnswerAt_;
};
