// A small clover burst wherever the screen is touched, drawn over the scene. It watches touches without
// taking them from the screen below. Five bursts take turns, so a sixth quick tap restarts the oldest.
#pragma once

#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Layer.h"
#include "UI/UiAnime.h"

class TouchEffectLayer : public engine::Layer {
public:
    static constexpr int PLAYER_COUNT = 5;
    static TouchEffectLayer* create();
    bool init() override;
    ~TouchEffectLayer() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void playEndCallback(engine::AnimePlayer* player);
    void setEffectEnabled(bool enabled);
    void setEffectVisible(bool visible);

    const std::vector<engine::RefPtr<UiAnime>>& getPlayers() const { return players_; }

private:
    std::vector<engine::RefPtr<UiAnime>> players_;
    int next_ = 0;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;
};
