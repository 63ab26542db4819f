// Scene set-up shared by every scene: the centred layout node, the offset node and the busy-overlay hand-over.
#include "App/BaseScene.h"

#include "App/GameApplication.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "UI/BaseDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/UIManager.h"

bool BaseScene::initWithCode(ECreateCode code) {
    if (!Layer::init()) return false;
    createCode_ = code;
    const engine::Vec2 gap = GameApplication::getDesignResolutionGapPosition();
    centerNode_ = engine::Node::create();
    centerNode_->setPosition(gap);
    addChild(centerNode_, Z_CENTER);
    // TODO(TapEffectLayer): TapEffectLayer::create() added at Z_TAP_EFFECT.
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
