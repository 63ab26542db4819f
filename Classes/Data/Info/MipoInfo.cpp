#include "Data/Info/MipoInfo.h"

#include <algorithm>

#include "App/GameManager.h"

MipoInfo* MipoInfo::getInstance() {
    return GameManager::getInstance()->getMipoInfo();
}

void MipoInfo::clearAllMaster() {
    mipoMastMap.clear();
    mipoSkillMastMap.clear();
    mipoLevelupCostMastMap.clear();
    mipoSkillGrowthMastMap.clear();
    mipogamiLetterTextMastMap.clear();
}

void MipoInfo::AddMipoMastFromJson(const rapidjson::Value& json) {
    MipoMast::make(json, mipoMastMap.filer());
}

void MipoInfo::AddMipoSkillMastFromJson(const rapidjson::Value& json) {
    MipoSkillMast::make(json, mipoSkillMastMap.filer());
}

void MipoInfo::AddMipoLevelupCostMastFromJson(const rapidjson::Value& json) {
    MipoLevelupCostMast::make(json, mipoLevelupCostMastMap.filer());
}

void MipoInfo::AddMipoSkillGrowthMastFromJson(const rapidjson::Value& json) {
    MipoSkillGrowthMast::make(json, mipoSkillGrowthMastMap.filer());
}

void MipoInfo::AddMipogamiLetterTextMastFromJson(const rapidjson::Value& json) {
    MipogamiLetterTextMast::make(json, mipogamiLetterTextMastMap.filer());
}

void MipoInfo::initOriginalMipoTextMast() {
    for (const auto& [id, mipo] : mipoMastMap) {
        if (mipo->originalMipoId == 0) continue;
        const MipoMast* original = mipoMastMap.find(mipo->originalMipoId);
        if (original == nullptr) continue;
        if (mipo->productionName.empty()) mipo->productionName = original->productionName;
        if (mipo->originalProfile.empty()) mipo->originalProfile = original->originalProfile;
    }
}

bool MipoInfo::isDelivered(int mipoId) const {
    const MipoMast* mipo = mipoMastMap.find(mipoId);
    return mipo != nullptr && GameManager::getInstance()->getRealCurrentTimeInMillisec() >= mipo->deliverDate;
}

int MipoInfo::getFormationId(int mipoId) const {
    const MipoMast* mipo = mipoMastMap.find(mipoId);
    return mipo == nullptr || mipo->formationId <= 0 ? 1 : mipo->formationId;
}

std::vector<MipoMast*> MipoInfo::getMipoMastVec() const {
    std::vector<MipoMast*> list;
    for (const auto& [id, mipo] : mipoMastMap) list.push_back(mipo.get());
    std::stable_sort(list.begin(), list.end(), [](auto* a, auto* b) { return a->dispOrder < b->dispOrder; });
    return list;
}

MipoSkillMast* MipoInfo::getMipoActiveSkillMast(int mipoId) const {
    return mipoSkillMastMap.find(mipoMastMap.at(mipoId).activeSkillId);
}

MipoSkillMast* MipoInfo::getMipoMapSkillMast(int mipoId) const {
    return mipoSkillMastMap.find(mipoMastMap.at(mipoId).mapSkillId);
}

int MipoInfo::getActiveSkillType(int skillId) const {
    const MipoSkillMast* skill = mipoSkillMastMap.find(skillId);
    return skill == nullptr ? 0 : skill->type;
}

MipoSkillGrowthMast* MipoInfo::getMipoSkillGrowthMast(int skillGrowthId, int skillLevel) const {
    MipoSkillGrowthMast* best = nullptr;
    for (const auto& row : mipoSkillGrowthMastMap.get(skillGrowthId)) {
        if (row->requiredLevel <= skillLevel && (best == nullptr || row->requiredLevel > best->requiredLevel)) {
            best = row.get();
        }
    }
    return best;
}

MipoSkillGrowthMast* MipoInfo::findLevelInLine(const MipoSkillGrowthMast* row, long long level) const {
    if (row == nullptr) return nullptr;
    return mipoSkillGrowthMastMap.findFirst(row->skillGrowthId,
                                            [level](const MipoSkillGrowthMast& other) { return other.level == level; });
}

MipoSkillGrowthMast* MipoInfo::getNextLevelSkillGrowthMast(const MipoSkillGrowthMast* row) const {
    return row == nullptr ? nullptr : findLevelInLine(row, row->level + 1LL);
}

MipoSkillGrowthMast* MipoInfo::getPrevLevelSkillGrowthMast(const MipoSkillGrowthMast* row) const {
    return row == nullptr ? nullptr : findLevelInLine(row, row->level - 1LL);
}

MipoLevelupCostMast* MipoInfo::getMipoLevelupCostMast(int mipoId, int level) const {
    const MipoMast* mipo = mipoMastMap.find(mipoId);
    if (mipo == nullptr) return nullptr;
    return mipoLevelupCostMastMap.findFirst(mipo->mipoGrade,
                                            [level](const MipoLevelupCostMast& row) { return row.level == level; });
}
