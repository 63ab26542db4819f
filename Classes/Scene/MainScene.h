// The stage scene: prepares the stage state, opens the stage window and, when it closes, turns its close code
// into the next scene (the map with the result dialog's code, the stage again, or the title).
#pragma once

#include <string>
#include <vector>

#include "Core/ResultCode.h"
#include "UI/BaseScene.h"

namespace engine {
class Scene;
}

class MainWnd;

class MainScene : public BaseScene {
public:
    static engine::Scene* createScene();
    static MainScene* create();
    bool init() override;

    // The animation files the stage needs, loaded before the scene is made.
    static bool getUseSsbpList(std::vector<std::string>& list);
    // The next scene and its creation code for the close code of the stage window and the result code it kept.
    struct Next {
        int scene;
        ECreateCode code;
    };
    static Next nextSceneOf(EResultCode closeCode, ECreateCode windowCode);

    MainWnd* getMainWnd() const { return wnd; }

private:
    void onWndClosed(EResultCode code);

    MainWnd* wnd = nullptr;
};
