// The gacha scene: holds the gacha window; a window closed because a sale began opens the gacha afresh, any
// other close goes back to the map.
#pragma once

#include <string>
#include <vector>

#include "Core/ResultCode.h"
#include "UI/BaseScene.h"

namespace engine {
class Scene;
}

class GachaWnd;

class GachaScene : public BaseScene {
public:
    static engine::Scene* createScene();
    static GachaScene* create();
    bool init() override;
    static bool getUseSsbpList(std::vector<std::string>& list);
    // The scene that a close code of the window leads to.
    static int nextSceneOf(EResultCode code);

private:
    GachaWnd* wnd_ = nullptr;
};
