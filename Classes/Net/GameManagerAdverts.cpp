// The root manager's advert records: fetched from the server on the main thread, then an interstitial advert is
// preloaded from the publisher's library.
#include "Core/GameManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"

void GameManager::reqGetPlayerAdInfos(const std::function<void(HttpData*)>& callback) {
    engine::log("GameManager::reqGetPlayerAdInfos >>");
    HttpInfo::getInstance()->reqGetPlayerAdInfos(callback, CLIENT_VERSION, OS_TYPE);
}

void GameManager::UpdatePlayerAdInfos() {
    engine::MainQueue::post(
        [this] { reqGetPlayerAdInfos([this](HttpData* data) { onCompletedReqGetPlayerAdInfos(data); }); });
}

void GameManager::onCompletedReqGetPlayerAdInfos(HttpData*) {
    HalvexSdkInterface::getInstance()->loadInterstitial();
}
