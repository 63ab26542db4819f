#include "Data/Info/DojoInfo.h"

#include "App/GameManager.h"

DojoInfo* DojoInfo::getInstance() {
    return GameManager::getInstance()->getDojoInfo();
}
