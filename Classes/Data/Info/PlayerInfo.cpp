#include "Data/Info/PlayerInfo.h"

#include "App/GameManager.h"

PlayerInfo* PlayerInfo::getInstance() {
    return GameManager::getInstance()->playerInfo.get();
}
