#include "Data/Info/BossInfo.h"

#include "App/GameManager.h"

BossInfo* BossInfo::getInstance() {
    return GameManager::getInstance()->getBossInfo();
}
