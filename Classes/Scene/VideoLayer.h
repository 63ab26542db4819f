// A full-screen movie over everything else. It hands every event of its player to one callback, and when the
// caller allows it a tap or the back key stops the movie, which the callback hears as the stopped event.
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Layer.h"
#include "Engine/UI/VideoPlayer.h"

class VideoLayer : public engine::Layer {
public:
    using Callback = std::function<void(engine::Ref* sender, engine::VideoPlayer::EventType type)>;

    static VideoLayer* create();
    bool init() override;
    // A second call makes a second player; callers make a new layer instead.
    void play(const std::string& file, Callback callback, bool skip);
    // A visible layer takes every touch, with or without a movie.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void setVisible(bool visible) override;
    // Carries on with a paused movie (after a return from the background).
    void videoResume();
    bool isPlaying() const;
    void seekTo(float seconds);
    engine::VideoPlayer* getPlayer() const { return player_; }

private:
    void stopIfSkippable();

    engine::VideoPlayer* player_ = nullptr;  // a child of the layer
    Callback callback_;
};
