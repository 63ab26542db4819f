#include "Data/Info/GardeningInfo.h"

#include "App/GameManager.h"

GardeningInfo* GardeningInfo::getInstance() {
    return GameManager::getInstance()->getGardeningInfo();
}

int GardeningInfo::getMaterialColor(const GardeningMaterialGroupMast* group) const {
    if (group == nullptr) return 0;
    for (int materialId :
         {group->useMaterialId1, group->useMaterialId2, group->useMaterialId3, group->useMaterialId4}) {
        const GardeningMaterialMast* material = gardeningMaterialMastMap.find(materialId);
        if (material != nullptr && material->materialColor >= 1 && material->materialColor <= 3) {
            return material->materialColor;
        }
    }
    return 0;
}

std::string GardeningInfo::getMaterialColorChar(const GardeningMaterialGroupMast* group) const {
    // The flowerbed's art names colour 2 "c" and colour 3 "b".
    static const char* const letters[] = {"", "a", "c", "b"};
    return letters[getMaterialColor(group)];
}
