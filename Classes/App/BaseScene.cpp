// Scene set-up shared by every scene: the centred layout node, the offset node and the busy-overlay hand-over.
#include "App/BaseScene.h"

#include "App/GameApplication.h"
#include "UI/LoadModalWnd.h"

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
    return true;
}

void BaseScene::onEnter() {
    Layer::onEnter();
    LoadModalWnd::close();
}

void BaseScene::onExit() {
    Layer::onExit();
    LoadModalWnd::open();
}
