// The collection's scene: it opens the collection window and goes back to the map when the window closes.
#pragma once

#include <string>
#include <vector>

#include "Core/ResultCode.h"
#include "UI/BaseScene.h"

namespace engine {
class Scene;
}

class MipoListScene : public BaseScene {
public:
    static engine::Scene* createScene(ECreateCode code);
    static MipoListScene* createWithCode(ECreateCode code);
    bool initWithCode(ECreateCode code) override;
    static bool getUseSsbpList(std::vector<std::string>& list);
    // 0 and 1 go back to the map, 254 to the gacha; any other result stays.
    static void onWndClosed(EResultCode result);
};
