// The scenes before the title: the opening movie, the loading notice that follows it for 2.5 seconds, and
// the logo splash that leads to the movie.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/EventManager.h"
#include "Engine/UI/VideoPlayer.h"
#include "Scene/VideoLayer.h"
#include "UI/BaseScene.h"

namespace engine {
class Scene;
}

class TitleMovieScene : public BaseScene {
public:
    static inline const std::string MOVIE_FILE = "opening.mp4";
    static engine::Scene* createScene();
    static TitleMovieScene* create();
    bool init() override;
    ~TitleMovieScene() override = default;

    void showOpeningMovie();
    void gotoLoadNoticeScene();
    void gotoTitleScene();

    int64_t getStartTime() const { return startTime_; }

private:
    void playMovie();
    void onVideoEvent(engine::VideoPlayer::EventType type);

    // Null until the first playMovie(); from then on the child layer that holds the current
    // player, replaced on each return to the foreground.
    VideoLayer* videoLayer_ = nullptr;
    EventManager events_;
    // In milliseconds of device time. After a return from the background this is the moment the
    // movie would have started had it run without a break, not the moment the player was created.
    int64_t startTime_ = 0;
    // Device time in milliseconds at the last move to the background; it has meaning only together
    // with startTime_.
    int64_t backgroundTime_ = 0;
};

class LoadNoticeScene : public BaseScene {
public:
    static constexpr float SHOW_SECONDS = 2.5f;
    static engine::Scene* createScene();
    static LoadNoticeScene* create();
    bool init() override;
    ~LoadNoticeScene() override = default;
    void update(float dt) override;

    void showLoadingNotice();
    void gotoTitleScene();
    float getRemainingTime() const { return remaining_; }

private:
    // Seconds left, counted down by update().
    float remaining_ = 0;
    EventManager events_;
    // True until the change to the title has been queued.
    bool goAhead_ = true;
};

class SplashScene : public BaseScene {
public:
    static engine::Scene* createScene();
    static SplashScene* create();
    bool init() override;
    ~SplashScene() override = default;

    void nextSplash();
    void showSplash(int number, const std::string& file, bool fadeIn);
    void goToTitleMovie();
    void callFuncAfterDelay(float seconds, std::function<void()> func);

private:
    // 0 before a logo is shown, 1 while the logo is up, 2 once the movie has been queued.
    int splashNumber_ = 0;
    bool tappable_ = false;
};
