// The root manager's scene changes. Every replacement waits for the next pass of the main-thread queue.
#include "App/OpeningScenes.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/RenderTexture.h"
#include "Net/HttpInfo.h"
#include "Scene/DownloadScene.h"
#include "Scene/LoadingScene.h"
#include "Scene/TitleScene.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/TouchEffectLayer.h"

namespace {

// The factory runs inside the posted task, not at the call, so the scene is built on the
// main-thread queue just before it is swapped in. Whatever a factory captures must outlive the
// call; those here capture nothing, or two ints by value. A factory that returns null leaves the
// running scene in place.
void queueReplace(std::function<engine::Scene*()> make) {
    engine::MainQueue::post([make = std::move(make)] {
        if (engine::Scene* scene = make()) engine::Director::getInstance()->replaceScene(scene);
    });
}

// The server client's queue is emptied and the client restarted before a scene that talks to it anew.
void restartServerClient() {
    HttpInfo* http = HttpInfo::getInstance();
    http->removeAllQueue();
    http->restart();
}

}  // namespace

void GameManager::replaceSceneAfterClearCache(int scene, int code) {
    queueReplace([scene, code] { return ClearTextureCacheScene::createScene(scene, code); });
}

void GameManager::gotoLoadNotice() {
    queueReplace([] { return LoadNoticeScene::createScene(); });
}

void GameManager::goToTitleMovie() {
    queueReplace([] { return TitleMovieScene::createScene(); });
}

void GameManager::goToTitle() {
    // Client and token are reset at once, while the swap still waits in the queue, so TitleScene
    // is created after both.
    restartServerClient();
    setToken(TOKEN_INVALID);
    queueReplace([] { return TitleScene::createScene(); });
}

void GameManager::goToGameStartLoading() {
    // This sends an event and changes no scene; the change itself sits in
    // goToGameStartLoadingImpl.
    EventManager::dispatch(GameEvent::GOTO_LOADING_GAMESTATE);
}

void GameManager::goToGameStartLoadingImpl() {
    // The stored title scene is cleared before the replacement is queued, so the manager does not
    // keep a pointer to a scene about to leave.
    setTitleScene(nullptr);
    queueReplace([] { return LoadingScene::createSceneWithLoadType(LoadingScene::LOAD_TYPE_CHECK_MASTER); });
}

void GameManager::goToResourceDownload() {
    engine::log("GameManager::goToResourceDownload");
    restartServerClient();
    queueReplace([] { return DownloadScene::createScene(); });
}

void GameManager::reloadPlayerDataWithLogin() {
    restartServerClient();
    queueReplace([] { return LoadingScene::createSceneWithLoadType(LoadingScene::LOAD_TYPE_LOGIN); });
}

void GameManager::reloadMasterAndPlayerData() {
    restartServerClient();
    queueReplace([] { return LoadingScene::createSceneWithLoadType(LoadingScene::LOAD_TYPE_DOWNLOAD_MASTER); });
}

void GameManager::initTitleSceneState() {
    EventManager::dispatch(GameEvent::INIT_TITLE_SCENE_STATE);
}

void GameManager::initTitleSceneStateImpl() {
    if (titleWnd) titleWnd->backToInitState();
}

void GameManager::setTouchEffectEnabled(bool enabled) {
    // Without a layer the request is dropped, not remembered, so a layer set later does not learn
    // of it from here.
    if (touchEffectLayer) touchEffectLayer->setEffectEnabled(enabled);
}
