// The root of what is on screen. Its first child is its camera and its second the game's layer.
#pragma once

#include "Engine/Core/Node.h"

namespace engine {

// The node that stands for the view onto the scene; it sits first among the scene's children.
class Camera : public Node {
public:
    static Camera* create();
};

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    Camera* getDefaultCamera() const { return camera_; }

private:
    RefPtr<Camera> camera_;  // the first child, kept even if someone removes it
};

}  // namespace engine
