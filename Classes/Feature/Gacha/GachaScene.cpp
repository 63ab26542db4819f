// The gacha scene: its window and dialog layer, and after the window closes the gacha afresh if a sale began,
// else the map.
#include "Feature/Gacha/GachaScene.h"

#include "Core/AudioManager.h"
#include "Engine/Core/Scene.h"
#include "Feature/Gacha/GachaWnd.h"
#include "UI/BaseDialog.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/UIManager.h"
#include "UI/UiServices.h"

// Runs the gacha screen as a scene with one layer, which holds the window and a separate layer for
// dialogs. init builds both and opens the window; the window's close code then picks the next
// scene. If the layer cannot be made, the scene is returned empty.
engine::Scene* GachaScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (GachaScene* layer = create()) scene->addChild(layer);
    return scene;
}

GachaScene* GachaScene::create() {
    return engine::createWithInit<GachaScene>();
}

bool GachaScene::getUseSsbpList(std::vector<std::string>& list) {
    for (const char* file :
         {"ui/ui_mplist.ssbp", "ui/ui_menu_main.ssbp", "ui/ui_num_all.ssbp", "ch/ch_all.ssbp", "ch/ch_puzzle.ssbp"})
        list.emplace_back(file);
    return true;
}

int GachaScene::nextSceneOf(EResultCode code) {
    return code == RESULT_SHOP_CHANGED ? ClearTextureCacheScene::SCENE_GACHA : ClearTextureCacheScene::SCENE_MAP;
}

bool GachaScene::init() {
    if (!BaseScene::initWithCode(0)) return false;
    // The dialog layer is in place, under the name dialogs are looked up by, before the window is
    // made, and one step above it so that dialogs cover it.
    engine::Node* dialogs = engine::Node::create();
    UIManager::setCenter(dialogs);
    addChild(dialogs, Z_CENTER + 1, BaseDialog::DIALOG_LAYER_NAME);
    wnd_ = GachaWnd::create();
    if (!wnd_) return false;
    addChild(wnd_, Z_CENTER);
    UIManager::setCenter(wnd_);
    wnd_->open([this](EResultCode code) {
        // Cleared before the scene change, so the pointer does not outlive the closed window.
        wnd_ = nullptr;
        UiServices::get().flow.changeScene(nextSceneOf(code), 0);
    });
    return true;
}
