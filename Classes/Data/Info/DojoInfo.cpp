#include "Data/Info/DojoInfo.h"

#include "App/GameManager.h"
#include "Data/Info/FriendData.h"

DojoInfo* DojoInfo::getInstance() {
    return GameManager::getInstance()->getDojoInfo();
}

DojoInfo::DojoInfo() = default;
DojoInfo::~DojoInfo() = default;

std::vector<EventDojoLevelRewardMast*> DojoInfo::getDojoRewardMastList() const {
    return dojoLevelRewardMastMap.select([](const EventDojoLevelRewardMast&) { return true; });
}
