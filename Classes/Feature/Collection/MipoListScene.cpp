// The collection scene: the window at the centre, the dialog layer over it, and the map again on leaving.
#include "Feature/Collection/MipoListScene.h"

#include "Core/AudioManager.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Scene.h"
#include "Feature/Collection/MipoListWnd.h"
#include "UI/BaseDialog.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/UIManager.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

// Puts the collection window and a dialog layer into a scene and turns the window's closing result
// into the next scene. createScene wraps the layer from createWithCode; initWithCode opens the
// window and leaves onWndClosed as its callback. If the layer cannot be made, the scene is still
// returned, without it.
engine::Scene* MipoListScene::createScene(ECreateCode code) {
    engine::Scene* scene = engine::Scene::create();
    if (MipoListScene* layer = createWithCode(code)) scene->addChild(layer);
    return scene;
}

MipoListScene* MipoListScene::createWithCode(ECreateCode code) {
    return engine::readied(new MipoListScene(), &MipoListScene::initWithCode, code);
}

bool MipoListScene::initWithCode(ECreateCode code) {
    if (!BaseScene::initWithCode(code)) return false;
    engine::Node* dialogs = engine::Node::create();
    UIManager::setCenter(dialogs);
    // Lies one step above Z_CENTER, so that dialogs cover what stands at the centre, and carries
    // the fixed name of the dialog layer.
    addChild(dialogs, Z_CENTER + 1, BaseDialog::DIALOG_LAYER_NAME);
    MipoListWnd* wnd = MipoListWnd::create();
    if (!wnd) return false;
    addChild(wnd);
    UIManager::setCenter(wnd);
    // onWndClosed is static, so the callback captures nothing and does not depend on this layer
    // being alive.
    wnd->open([](EResultCode result) { onWndClosed(result); });
    CommonUtil::drawOutOfScreen(this);
    return true;
}

void MipoListScene::onWndClosed(EResultCode result) {
    switch (result) {
        case RESULT_OK:
        case RESULT_CANCEL:
            UiServices::get().flow.changeScene(ClearTextureCacheScene::SCENE_MAP, 0);
            break;
        case RESULT_GACHA:
            UiServices::get().flow.changeScene(ClearTextureCacheScene::SCENE_GACHA, 0);
            break;
        default:
            break;
    }
}

// Appends to the list without clearing it, and returns true in every case.
bool MipoListScene::getUseSsbpList(std::vector<std::string>& list) {
    for (const char* file : {"ui/ui_mplist.ssbp", "ui/ui_garden.ssbp", "ui/ui_menu_main.ssbp", "ch/ch_all.ssbp",
                             "ch/ch_puzzle.ssbp", "ch/ch_menu.ssbp"})
        list.push_back(file);
    return true;
}
