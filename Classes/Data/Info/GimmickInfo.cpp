/*
 * Fetches the one gimmick store that the game manager holds.
 */
#include "Data/Info/GimmickInfo.h"

#include "App/GameManager.h"

GimmickInfo* GimmickInfo::getInstance() {
    return GameManager::getInstance()->getGimmickInfo();
}
