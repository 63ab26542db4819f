#include "Data/Info/BossInfo.h"

#include "Core/GameManager.h"

BossInfo* BossInfo::getInstance() {
    return GameManager::getInstance()->getBossInfo();
}
