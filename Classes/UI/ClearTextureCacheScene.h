// The transition between the main scenes. It frees what the old scene loaded a piece per frame (the animation
// data that is not kept, then the game's textures, unused sprite frames and textures), preloads the files the
// next scene declares, and only then makes the next scene. Kept files are registered here for the process:
// eternal ones survive every change, retained ones every change but the return to the title after a logout
// or a language change. The screens register what they keep through the registry below; the steps, which make the
// next scene, are the application's own.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "UI/BaseScene.h"

namespace engine {
class Scene;
}

class ClearTextureCacheScene : public BaseScene {
public:
    enum SCENE {
        SCENE_TITLE = 0,
        SCENE_TITLE_RELOAD = 1,
        SCENE_SPLASH = 2,
        SCENE_TITLE_MOVIE = 3,
        SCENE_TITLE_RESTART = 4,
        SCENE_DOWNLOAD = 5,
        SCENE_GAME_START_LOADING = 6,
        SCENE_MAP = 7,
        SCENE_MAIN = 8,
        SCENE_GACHA = 9,
        SCENE_COLLECTION = 10,
    };

    static engine::Scene* createScene(int scene, ECreateCode code);
    static ClearTextureCacheScene* createWithNextScene(int scene, ECreateCode code);
    bool initWithNextScene(int scene, ECreateCode code);
    ~ClearTextureCacheScene() override = default;

    static bool addSsbpDataRetain(const std::string& path, bool eternal);
    static void readdSsbpDataRetain();
    // Forgets every kept file and gives its textures back, as the end of the process does.
    static void forgetSsbpDataRetain();
    static bool isEternitySsbpData(const std::string& dataKey);
    static bool isRetainSsbpData(const std::string& dataKey);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void loadResources();
    void goToNextScene();
    int getUseSsbpList();

    int getStep() const { return step_; }
    int getNextScene() const { return nextScene_; }
    ECreateCode getNextCode() const { return createCode_; }
    bool isLoaded() const { return loaded_; }

private:
    void collectNamesToRemove();
    void removeNextName();
    // Gives back, or takes, the extra hold on a kept file's textures.
    static void holdTextures(const std::string& dataKey, bool hold);

    int nextScene_ = 0;
    ECreateCode createCode_ = 0;
    int step_ = 0;
    std::vector<std::string> names_;
    int pending_ = 0;
    bool loaded_ = false;

    static std::unordered_map<std::string, std::string> retainSsbpFilepathMap_;
    static std::unordered_map<std::string, std::string> eternitySsbpFilepathMap_;
};
