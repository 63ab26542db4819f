#include "Data/Info/GameInfo.h"

#include <algorithm>

#include "App/GameManager.h"
#include "App/LocalizedManager.h"

GameInfo* GameInfo::getInstance() {
    return GameManager::getInstance()->gameInfo.get();
}

void GameInfo::clearAllMaster() {
    resourceMastList.clear();
    titleMastMap.clear();
}

void GameInfo::addResourceMastFromJson(const rapidjson::Value& json) {
    ResourceMast::make(json, [this](std::unique_ptr<ResourceMast> pack) {
        const bool ourPlatform = pack->osCode == 0 || pack->osCode == 2;
        if (ourPlatform && pack->clientRev <= GameManager::getRevisionNo()) resourceMastList.push_back(std::move(pack));
    });
    std::stable_sort(resourceMastList.begin(), resourceMastList.end(), [](const auto& a, const auto& b) {
        return a->version != b->version ? a->version < b->version : a->langId < b->langId;
    });
}

void GameInfo::AddTitleMastFromJson(const rapidjson::Value& json) {
    TitleMast::make(json, titleMastMap.filer());
}

std::vector<ResourceMast*> GameInfo::getNeedsResouceMastList(const std::vector<ResourceMast*>& held, int langId) const {
    std::vector<ResourceMast*> needed;
    for (const auto& pack : resourceMastList) {
        if (pack->langId != 0 && pack->langId != langId) continue;
        const bool isHeld = std::any_of(held.begin(), held.end(), [&](const ResourceMast* h) { return *h == *pack; });
        if (!isHeld) needed.push_back(pack.get());
    }
    return needed;
}

std::vector<ResourceMast*> GameInfo::getNeedsResouceMastList(const std::vector<ResourceMast*>& held) const {
    return getNeedsResouceMastList(held, LocalizedManager::getLangId());
}

bool GameInfo::isResourceMastExist(const ResourceMast& record) const {
    return std::any_of(resourceMastList.begin(), resourceMastList.end(),
                       [&](const auto& pack) { return *pack == record; });
}
