// The map hub's scene: it picks the normal, event, fest or dojo map window by its creation code and the last
// map played, chooses the music, and turns the code the window closes with into the next scene change.
#pragma once

#include <string>
#include <vector>

#include "Core/ResultCode.h"
#include "UI/BaseScene.h"

namespace engine {
class Scene;
}
class BaseWnd;

class MapScene : public BaseScene {
public:
    enum MapType { MAP_NORMAL = 0, MAP_EVENT = 1, MAP_FEST = 2, MAP_DOJO = 3 };

    static engine::Scene* createScene(ECreateCode code);
    static MapScene* createWithCode(ECreateCode code);
    bool initWithCode(ECreateCode code) override;

    void makeWnd(int type, ECreateCode code);
    static void playBGM(ECreateCode code);
    static bool getUseSsbpList(std::vector<std::string>& list);
    // The scene change a map window's close code leads to.
    static void onMapClosed(EResultCode result);

private:
    BaseWnd* wnd_ = nullptr;  // a child of the scene
};
