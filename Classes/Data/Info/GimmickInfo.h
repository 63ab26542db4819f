// The gimmick attribute service. Its master side: the boss factor of each special piece and combination.
#pragma once

#include "Data/Mast/MastTable.h"
#include "Data/Mast/SupermipoBossFactorMast.h"

class GimmickInfo {
public:
    static GimmickInfo* getInstance();
    GimmickInfo() = default;
    GimmickInfo(const GimmickInfo&) = delete;
    GimmickInfo& operator=(const GimmickInfo&) = delete;

    void clearAllMaster() { supermipoBossFactorMastMap.clear(); }
    void AddSupermipoBossFactorMastFromJson(const rapidjson::Value& json) {
        SupermipoBossFactorMast::make(json, supermipoBossFactorMastMap.filer());
    }

    SupermipoBossFactorMast* getSupermipoBossFactorMast(int gimmickId) const {
        return supermipoBossFactorMastMap.find(gimmickId);
    }

    mast::SingleTable<&SupermipoBossFactorMast::gimmickId> supermipoBossFactorMastMap;
};
