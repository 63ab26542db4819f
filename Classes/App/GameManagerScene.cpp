// The root manager's scene changes. Every replacement waits for the next pass of the main-thread queue.
#include "App/ClearTextureCacheScene.h"
#include "App/EventManager.h"
#include "App/GameEvent.h"
#include "App/GameManager.h"
#include "App/OpeningScenes.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Net/HttpInfo.h"

namespace {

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
    restartServerClient();
    setToken(TOKEN_INVALID);
    // TODO(TitleScene): queueReplace([] { return TitleScene::createScene(); }).
    engine::log("GameManager::goToTitle: the title scene is not built yet");
}

void GameManager::goToGameStartLoading() {
    EventManager::dispatch(GameEvent::GOTO_LOADING_GAMESTATE);
}

void GameManager::goToGameStartLoadingImpl() {
    // TODO(TitleWnd): forget the remembered title window (setTitleScene(nullptr)).
    // TODO(LoadingScene): queueReplace([] { return LoadingScene::createSceneWithLoadType(3); }).
    engine::log("GameManager::goToGameStartLoadingImpl: the loading scene is not built yet");
}

void GameManager::goToResourceDownload() {
    engine::log("GameManager::goToResourceDownload");
    restartServerClient();
    // TODO(DownloadScene): queueReplace([] { return DownloadScene::createScene(); }).
}

void GameManager::reloadPlayerDataWithLogin() {
    restartServerClient();
    // TODO(LoadingScene): queueReplace([] { return LoadingScene::createSceneWithLoadType(1); }).
}

void GameManager::reloadMasterAndPlayerData() {
    restartServerClient();
    // TODO(LoadingScene): queueReplace([] { return LoadingScene::createSceneWithLoadType(2); }).
}
