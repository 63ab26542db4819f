// The root manager's way back to the normal map, which forgets the event in play.
#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "UI/ClearTextureCacheScene.h"

void GameManager::goToNormalMap() {
    gameData->setLastEventId("");
    gameData->setLastMapType(MapInfo::NORMAL);
    replaceSceneAfterClearCache(ClearTextureCacheScene::SCENE_MAP, 0);
}
