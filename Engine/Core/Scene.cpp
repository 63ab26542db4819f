#include "Engine/Core/Scene.h"

#include <limits>

#include "Engine/Core/Director.h"

namespace engine {

Camera* Camera::create() {
    return createWithInit<Camera>();
}

Scene* Scene::create() {
    return createWithInit<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    camera_ = Camera::create();
    // Below every z-order the game uses, so it stays the first child.
    addChild(camera_, std::numeric_limits<int>::min());
    return true;
}

}  // namespace engine
