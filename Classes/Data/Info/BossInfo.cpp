// The boss store's one instance, which the root manager owns.
#include "Data/Info/BossInfo.h"

#include "Core/GameManager.h"

BossInfo* BossInfo::getInstance() {
    return GameManager::getInstance()->getBossInfo();
}
