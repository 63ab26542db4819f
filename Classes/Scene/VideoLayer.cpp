// The movie layer. The back key's stop is posted to the next pass of the frame loop, as a key arrives in
// the middle of the dispatch.
#include "Scene/VideoLayer.h"

#include "Core/ConfigData.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/MainQueue.h"

// Plays one movie in a player child sized to the visible area and stops it early when the caller
// permits skipping. After init has registered the touch listener, play creates the player, wires
// its events to the stored callback and starts it. A tap and the back key both end in
// stopIfSkippable, the tap at once and the key through the main queue. Until play has run there is
// no player, so the small forwarding methods check for null first.
VideoLayer* VideoLayer::create() {
    return engine::createWithInit<VideoLayer>();
}

bool VideoLayer::init() {
    if (!Layer::init()) return false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void VideoLayer::play(const std::string& file, Callback callback, bool skip) {
    callback_ = std::move(callback);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    player_ = engine::VideoPlayer::create();
    player_->setContentSize(visible);
    player_->setAnchorPoint({0.5f, 0.5f});
    // The anchor is the player's middle, so half the visible size centres it: a 960 x 640 area
    // gives (480, 320).
    player_->setPosition({visible.width / 2, visible.height / 2});
    player_->setFullScreenEnabled(true);
    player_->setKeepAspectRatioEnabled(true);
    player_->setVolume(ConfigData::getInstance()->getBgmVolume());
    addChild(player_);
    player_->addEventListener([this](engine::Ref* sender, engine::VideoPlayer::EventType type) {
        // The callback is looked up when an event arrives, and calling an empty std::function
        // would throw, so a caller may pass none.
        if (callback_) callback_(sender, type);
    });
    player_->setSkipEnabled(skip);
    player_->setFileName(file);
    player_->play();

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this, skip](engine::KeyCode key, engine::Event*) {
        if (key != engine::KeyCode::Back) return;
        // The posted closure outlives this handler, so it holds a counted reference; a bare this
        // could dangle if the layer were released before the queue runs.
        engine::RefPtr<VideoLayer> self(this);
        engine::MainQueue::post([self, skip] {
            if (skip) self->stopIfSkippable();
        });
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void VideoLayer::stopIfSkippable() {
    // The state is read at the moment of stopping, so a queued back key that arrives after the
    // movie has ended does nothing.
    if (player_ && player_->isSkipEnabled() && player_->isPlaying()) player_->stop();
}

bool VideoLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    stopIfSkippable();
    // The result depends on visibility alone, not on whether the tap stopped a movie, so a visible
    // layer also claims touches while skipping is off.
    return isVisible();
}

void VideoLayer::setVisible(bool visible) {
    Layer::setVisible(visible);
    if (player_) player_->setVisible(visible);
}

void VideoLayer::videoResume() {
    if (player_) player_->resume();
}

bool VideoLayer::isPlaying() const {
    return player_ && player_->isPlaying();
}

void VideoLayer::seekTo(float seconds) {
    if (player_) player_->seekTo(seconds);
}
