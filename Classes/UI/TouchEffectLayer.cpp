// The touch bursts: a ring of five effect players, the oldest restarted at each new touch.
#include "UI/TouchEffectLayer.h"

#include "Engine/Anime/AnimeDataStore.h"
#include "UI/ClearTextureCacheScene.h"

TouchEffectLayer* TouchEffectLayer::create() {
    return engine::createWithInit<TouchEffectLayer>();
}

bool TouchEffectLayer::init() {
    if (!Layer::init()) return false;
    // Every scene has one, so its file is kept through every scene change.
    ClearTextureCacheScene::addSsbpDataRetain("ui/ui_tap_effect.ssbp", true);
    engine::AnimeDataStore::getInstance().addData("ui/ui_tap_effect.ssbp");
    for (int i = 0; i < PLAYER_COUNT; ++i) {
        UiAnime* player = UiAnime::create("ui_tap_effect");
        player->setVisible(false);
        player->setEndCallback([this](engine::AnimePlayer* ended) { playEndCallback(ended); });
        addChild(player);
        players_.emplace_back(player);
    }
    next_ = 0;
    listener_ = listenToTouches(false);
    return true;
}

TouchEffectLayer::~TouchEffectLayer() = default;

bool TouchEffectLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    UiAnime* player = players_[size_t(next_)].get();
    // The bursts have no particles of their own to restart; the motion restarts from its first frame.
    player->setPosition(convertToNodeSpace(touch->getLocation()));
    player->setVisible(true);
    player->play("eff_tap_clover/clover", 1);
    next_ = next_ == PLAYER_COUNT - 1 ? 0 : next_ + 1;
    return true;
}

void TouchEffectLayer::playEndCallback(engine::AnimePlayer* player) {
    player->setVisible(false);
}

void TouchEffectLayer::setEffectEnabled(bool enabled) {
    if (listener_) listener_->setEnabled(enabled);
}

void TouchEffectLayer::setEffectVisible(bool visible) {
    if (listener_) setVisible(visible);
}
