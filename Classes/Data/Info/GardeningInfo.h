// The garden store. Its master side: the materials, the material groups that steps consume, and each piece's
// garden tree of steps and rewards. Its player side: the steps each piece has done, the material stock and the
// room backgrounds owned, with the one that is set.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Data/Info/PlayerMipoData.h"

#include "Data/Mast/GardeningMaterialGroupMast.h"
#include "Data/Mast/GardeningMaterialMast.h"
#include "Data/Mast/GardeningTreeMast.h"
#include "Data/Mast/MastTable.h"

// One gardening step a piece has done.
class MipoGardeningData {
public:
    MipoGardeningData() = default;
    MipoGardeningData(int id, int line, int step) { set(id, line, step); }
    virtual int getMipoId() const { return mipoId; }
    virtual void setMipoId(int id) { mipoId = id; }
    virtual ~MipoGardeningData() = default;

    void clear() { set(0, 0, 0); }
    void set(int id, int line, int step) {
        mipoId = id;
        lineNo = line;
        stepNo = step;
    }
    void set(const MipoGardeningData* other) { set(other->mipoId, other->lineNo, other->stepNo); }

    int mipoId = 0;
    int lineNo = 0;
    int stepNo = 0;
};

// The stock of one material.
class GardeningMaterialData {
public:
    GardeningMaterialData() = default;
    GardeningMaterialData(int id, int count) { set(id, count); }
    virtual ~GardeningMaterialData() = default;

    void clear() { set(0, 0); }
    void set(int id, int count) {
        materialId = id;
        materialCount = count;
    }
    void set(const GardeningMaterialData* other) { set(other->materialId, other->materialCount); }

    int materialId = 0;
    int materialCount = 0;
};

class GardeningInfo {
public:
    using MipoGardeningList = std::vector<std::unique_ptr<MipoGardeningData>>;

    static constexpr int FLOWERBED_MAX_LINE = 10;
    static constexpr int FLOWERBED_MAX_STEP = 5;

    static GardeningInfo* getInstance();
    GardeningInfo() = default;
    virtual ~GardeningInfo() = default;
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
    // The first row of a tree for that step, or null; throws std::out_of_range for a tree without rows.
    GardeningTreeMast* getGardeningTreeMast(int gardeningTreeId, int lineNo, int stepNo) const;
    // The colour (1 to 3) of the first of the group's materials that has one; 0 for none or no group.
    int getMaterialColor(const GardeningMaterialGroupMast* group) const;
    // The flowerbed's letter for that colour: 1 "a", 2 "c", 3 "b", none for 0.
    std::string getMaterialColorChar(const GardeningMaterialGroupMast* group) const;

    // Progress. Each reader replaces its table from one array member of an answer.
    void addMipoGardeningData(const rapidjson::Value& json);
    // A step already recorded for the piece is kept once.
    void addMipoGardeningData(int mipoId, int lineNo, int stepNo);
    MipoGardeningData* getMipoGardeningData(int mipoId, int lineNo, int stepNo) const;
    const MipoGardeningList* getMipoGardeningDataList(int mipoId) const;
    void clearMipoGardeningDataMap() { mipoGardeningDataMap.clear(); }

    // Material stock.
    void addGardeningMaterialData(const rapidjson::Value& json);
    // The first count of a material stays.
    void addGardeningMaterialData(int materialId, int count);
    void updateGardeningMaterialData(int materialId, int count);
    GardeningMaterialData* getGardeningMaterialData(int materialId) const;
    int getGardeningMaterialCount(int materialId) const;
    void clearGardeningMaterialDataMap() { gardeningMaterialDataMap.clear(); }

    // Whether some step of the piece can be done now: not done yet, its predecessor done, its materials in stock.
    bool canGardening(int mipoId) const;
    // Whether the stock covers that step, done or not; throws std::out_of_range when the piece's tree has no rows.
    bool canGardening(int mipoId, int lineNo, int stepNo) const;
    // Whether the stock covers every material of the step's group.
    bool canGardening(const GardeningTreeMast* step) const;

    // Room backgrounds; the default room 0 is always owned.
    void addMipoBackgroundData(const rapidjson::Value& json);
    void addMipoBackgroundData(int mipoId, bool deckSetFlag, int64_t getDate);
    void updateMipoBackgroundData(int mipoId, bool deckSetFlag, int64_t getDate);
    MipoBackgroundData* getMipoBackgroundData(int mipoId) const;
    const std::map<int, std::unique_ptr<MipoBackgroundData>>& getMipoBackgroundDataMap() const {
        return mipoBackgroundDataMap;
    }
    int getSettingBackgroundId() const;
    void setSettingBackgroundId(int mipoId);
    void clearMipoBackgroundDataMap() { mipoBackgroundDataMap.clear(); }

    mast::SingleTable<&GardeningMaterialGroupMast::materialGroupId> gardeningMaterialGroupMastMap;
    mast::SingleTable<&GardeningMaterialMast::materialId> gardeningMaterialMastMap;
    mast::ListTable<&GardeningTreeMast::gardeningTreeId> gardeningTreeMastMap;

private:
    bool isStepDone(int mipoId, int lineNo, int stepNo) const { return getMipoGardeningData(mipoId, lineNo, stepNo); }

    std::map<int, MipoGardeningList> mipoGardeningDataMap;
    std::map<int, std::unique_ptr<GardeningMaterialData>> gardeningMaterialDataMap;
    std::map<int, std::unique_ptr<MipoBackgroundData>> mipoBackgroundDataMap;
};
