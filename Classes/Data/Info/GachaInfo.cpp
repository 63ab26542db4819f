#include "Data/Info/GachaInfo.h"

#include "App/GameManager.h"

GachaInfo* GachaInfo::getInstance() {
    return GameManager::getInstance()->getGachaInfo();
}

void GachaInfo::clearAllMaster() {
    gachaMastMap.clear();
    gachaLineupMastMap.clear();
    boxGachaBonusRewardMastMap.clear();
    boxGachaLineupMastMap.clear();
}

void GachaInfo::AddGachaMastFromJson(const rapidjson::Value& json) {
    GachaMast::make(json, gachaMastMap.filer());
}

void GachaInfo::AddGachaLineupMastFromJson(const rapidjson::Value& json) {
    GachaLineupMast::make(json, gachaLineupMastMap.filer());
}

void GachaInfo::AddBoxGachaBonusRewardMastFromJson(const rapidjson::Value& json) {
    BoxGachaBonusRewardMast::make(json, boxGachaBonusRewardMastMap.filer());
}

void GachaInfo::AddBoxGachaLineupMastFromJson(const rapidjson::Value& json) {
    BoxGachaLineupMast::make(json, boxGachaLineupMastMap.filer());
}

int GachaInfo::getActiveGachaID(int gachaType) const {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    const GachaMast* best = nullptr;
    for (const auto& [id, gacha] : gachaMastMap) {
        const bool active = gacha->beginDate < now && now < gacha->endDate;
        if (id == 0 || gacha->gachaType != gachaType || !active || gacha->beginDate <= 0) continue;
        // Ascending ids, so a later row wins only with a strictly later start.
        if (best == nullptr || gacha->beginDate > best->beginDate) best = gacha.get();
    }
    return best == nullptr ? -1 : best->gachaId;
}

int GachaInfo::getMipoIdFromOrder(int gachaId, int order) const {
    const BoxGachaLineupMast* slot =
        boxGachaLineupMastMap.findFirst(gachaId, [order](const BoxGachaLineupMast& row) { return row.order == order; });
    return slot == nullptr ? -1 : slot->mipoId;
}
