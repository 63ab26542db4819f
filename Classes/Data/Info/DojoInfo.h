// The dojo store. Its master side: the dan levels and the reward for reaching each.
#pragma once

#include <vector>

#include "Data/Mast/EventDojoLevelMast.h"
#include "Data/Mast/EventDojoLevelRewardMast.h"
#include "Data/Mast/MastTable.h"

class DojoInfo {
public:
    static DojoInfo* getInstance();
    DojoInfo() = default;
    DojoInfo(const DojoInfo&) = delete;
    DojoInfo& operator=(const DojoInfo&) = delete;

    void ClearAllMaster() {
        eventDojoLevelMastMap.clear();
        eventDojoLevelRewardMastMap.clear();
    }
    void AddEventDojoLevelMastFromJson(const rapidjson::Value& json) {
        EventDojoLevelMast::make(json, eventDojoLevelMastMap.filer());
    }
    void AddEventDojoLevelRewardMastFromJson(const rapidjson::Value& json) {
        EventDojoLevelRewardMast::make(json, eventDojoLevelRewardMastMap.filer());
    }

    EventDojoLevelMast* getEventDojoLevelMast(int dojoLevel) const { return eventDojoLevelMastMap.find(dojoLevel); }
    EventDojoLevelRewardMast* getEventDojoLevelRewardMast(int dojoLevel) const {
        return eventDojoLevelRewardMastMap.find(dojoLevel);
    }
    // Every level reward in ascending dojoLevel.
    std::vector<EventDojoLevelRewardMast*> getDojoRewardMastList() const {
        return eventDojoLevelRewardMastMap.select([](const EventDojoLevelRewardMast&) { return true; });
    }

    mast::SingleTable<&EventDojoLevelMast::dojoLevel> eventDojoLevelMastMap;
    mast::SingleTable<&EventDojoLevelRewardMast::dojoLevel> eventDojoLevelRewardMastMap;
};
