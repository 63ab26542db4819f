// The bosses of boss stages and the gimmicks each drops when it moves. The board, the boss occupant, the stage
// rules and the header read the two tables directly; a checked lookup of an unknown boss throws.
#pragma once

#include "Data/Mast/BossAddGimmickMast.h"
#include "Data/Mast/BossMast.h"
#include "Data/Mast/MastTable.h"

class BossInfo {
public:
    static BossInfo* getInstance();
    BossInfo() = default;
    virtual ~BossInfo() { clearAllMaster(); }
    BossInfo(const BossInfo&) = delete;
    BossInfo& operator=(const BossInfo&) = delete;

    void clearAllMaster() {
        bossMastMap.clear();
        bossAddGimmickMastMap.clear();
    }
    void AddBossMastFromJson(const rapidjson::Value& json) { BossMast::make(json, bossMastMap.filer()); }
    void AddBossAddGimmickMastFromJson(const rapidjson::Value& json) {
        BossAddGimmickMast::make(json, bossAddGimmickMastMap.filer());
    }

    mast::SingleTable<&BossMast::bossId> bossMastMap;
    mast::ListTable<&BossAddGimmickMast::bossId> bossAddGimmickMastMap;
};
