// The garden store. Its master side: the materials, the material groups that steps consume, and each piece's
// garden tree of steps and rewards.
#pragma once

#include <string>

#include "Data/Mast/GardeningMaterialGroupMast.h"
#include "Data/Mast/GardeningMaterialMast.h"
#include "Data/Mast/GardeningTreeMast.h"
#include "Data/Mast/MastTable.h"

class GardeningInfo {
public:
    static constexpr int FLOWERBED_MAX_LINE = 10;
    static constexpr int FLOWERBED_MAX_STEP = 5;

    static GardeningInfo* getInstance();
    GardeningInfo() = default;
    GardeningInfo(const GardeningInfo&) = delete;
    GardeningInfo& operator=(const GardeningInfo&) = delete;

    void clearAllMaster() {
        gardeningMaterialGroupMastMap.clear();
        gardeningMaterialMastMap.clear();
        gardeningTreeMastMap.clear();
    }
    void AddGardeningMaterialGroupMastFromJson(const rapidjson::Value& json) {
        GardeningMaterialGroupMast::make(json, gardeningMaterialGroupMastMap.filer());
    }
    void AddGardeningMaterialMastFromJson(const rapidjson::Value& json) {
        GardeningMaterialMast::make(json, gardeningMaterialMastMap.filer());
    }
    void AddGardeningTreeMastFromJson(const rapidjson::Value& json) {
        GardeningTreeMast::make(json, gardeningTreeMastMap.filer());
    }

    GardeningMaterialMast* getGardeningMaterialMast(int materialId) const {
        return gardeningMaterialMastMap.find(materialId);
    }
    GardeningMaterialGroupMast* getGardeningMaterialGroupMast(int materialGroupId) const {
        return gardeningMaterialGroupMastMap.find(materialGroupId);
    }
    // The first row of a tree for that step, or null.
    GardeningTreeMast* getGardeningTreeMast(int gardeningTreeId, int lineNo, int stepNo) const {
        return gardeningTreeMastMap.findFirst(gardeningTreeId, [&](const GardeningTreeMast& row) {
            return row.lineNo == lineNo && row.stepNo == stepNo;
        });
    }
    // The colour (1 to 3) of the first of the group's materials that has one; 0 for none or no group.
    int getMaterialColor(const GardeningMaterialGroupMast* group) const;
    // The flowerbed's letter for that colour: 1 "a", 2 "c", 3 "b", none for 0.
    std::string getMaterialColorChar(const GardeningMaterialGroupMast* group) const;

    mast::SingleTable<&GardeningMaterialGroupMast::materialGroupId> gardeningMaterialGroupMastMap;
    mast::SingleTable<&GardeningMaterialMast::materialId> gardeningMaterialMastMap;
    mast::ListTable<&GardeningTreeMast::gardeningTreeId> gardeningTreeMastMap;
};
