// Scene set-up shared by every scene: the centred layout node, the offset node and the busy-overlay hand-over.
#include "UI/BaseScene.h"

#include "Core/GameManager.h"
#include "Core/ScreenLayout.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "UI/BaseDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/TouchEffectLayer.h"
#include "UI/UIManager.h"

BaseScene::~BaseScene() {
    // The root manager switches the running scene's layer; a scene that goes takes its layer with it.
    GameManager* manager = GameManager::getInstance();
    if (touchEffect_ && manager->getTouchEffectLayer() == touchEffect_) manager->setTouchEffectLayer(nullptr);
}

bool BaseScene::initWithCode(ECreateCode code) {
    if (!Layer::init()) return false;
    createCode_ = code;
    const engine::Vec2 gap = screen_layout::designResolutionGap();
    centerNode_ = engine::Node::create();
    centerNode_->setPosition(gap);
    addChild(centerNode_, Z_CENTER);
    if (TouchEffectLayer* effect = TouchEffectLayer::create()) {
        GameManager::getInstance()->setTouchEffectLayer(effect);
        addChild(effect, Z_TAP_EFFECT);
        touchEffect_ = effect;
    }
    offsetNode_ = engine::Node::create();
    offsetNode_->setPosition(gap);
    addChild(offsetNode_, Z_OFFSET);
    // Dialogs of the whole screen open here, centred like the windows.
    dialogLayer_ = engine::Node::create();
    UIManager::setCenter(dialogLayer_);
    addChild(dialogLayer_, Z_DIALOG, BaseDialog::DIALOG_LAYER_NAME);
    return true;
}

namespace {
// An overlay opened on a leaving scene would die with it, so the leave is carried over to the next enter.
int pendingHandOvers = 0;
}  // namespace

void BaseScene::onEnter() {
    Layer::onEnter();
    if (pendingHandOvers > 0) {
        --pendingHandOvers;
    } else {
        LoadModalWnd::close();
    }
}

void BaseScene::onExit() {
    Layer::onExit();
    if (engine::Director::getInstance()->getRunningScene() == getScene()) {
        ++pendingHandOvers;
    } else {
        LoadModalWnd::open();
    }
}

int BaseScene::getPendingHandOvers() {
    return pendingHandOvers;
}
