// The layer under every window and tab page: the names of its layout, the layout player, the custom-event
// listeners it owns and a touch listener that takes every touch reaching the layer, so nothing under a
// window receives taps.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "App/EventManager.h"
#include "Engine/Core/Layer.h"
#include "UI/UiAnime.h"

class UIBaseLayer : public engine::Layer {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The size of a list's window on the given player (lists override it).
    virtual engine::Size getListWndSize(UiAnime* player);

    UiAnime* getPlayer() const { return player_; }
    const std::string& getAnimationName() const { return animationName_; }
    const std::string& getMotion() const { return motionName_; }
    EventManager& getEventManager() { return events_; }

    // Runs the function after a delay, as an action on the layer (dropped when the layer goes).
    void callFuncAfterDelay(float seconds, std::function<void()> function);

    ~UIBaseLayer() override;

protected:
    std::string ssbpPath_;
    std::string dataKey_;
    std::string packName_;
    std::string motionName_;
    std::string animationName_;
    UiAnime* player_ = nullptr;  // a child of the layer
    EventManager events_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
