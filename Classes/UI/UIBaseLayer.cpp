#include "UI/UIBaseLayer.h"

#include "Engine/Core/Actions.h"

bool UIBaseLayer::init() {
    if (!Layer::init()) return false;
    touchListener_ = listenToTouches(true);
    // TODO(EventManager): the engine draws with no shader states to rebuild after "event_EnterForeground".
    return true;
}

UIBaseLayer::~UIBaseLayer() = default;

bool UIBaseLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return true;
}

engine::Size UIBaseLayer::getListWndSize(UiAnime*) {
    return {};
}

void UIBaseLayer::callFuncAfterDelay(float seconds, std::function<void()> function) {
    runAction(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(function))));
}
