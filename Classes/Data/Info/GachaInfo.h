// The gacha store. Its master side: the gachas with their periods and prices, their line-ups, and the prize slots
// and bonus rewards of box gachas.
#pragma once

#include "Data/Mast/BoxGachaBonusRewardMast.h"
#include "Data/Mast/BoxGachaLineupMast.h"
#include "Data/Mast/GachaLineupMast.h"
#include "Data/Mast/GachaMast.h"
#include "Data/Mast/MastTable.h"

class GachaInfo {
public:
    static GachaInfo* getInstance();
    GachaInfo() = default;
    GachaInfo(const GachaInfo&) = delete;
    GachaInfo& operator=(const GachaInfo&) = delete;

    void clearAllMaster();
    void AddGachaMastFromJson(const rapidjson::Value& json);
    void AddGachaLineupMastFromJson(const rapidjson::Value& json);
    void AddBoxGachaBonusRewardMastFromJson(const rapidjson::Value& json);
    void AddBoxGachaLineupMastFromJson(const rapidjson::Value& json);

    GachaMast* getGachaMast(int gachaId) const { return gachaMastMap.find(gachaId); }
    // The gacha a machine (EGachaType) offers now: of the gachas of that type strictly inside their period, the
    // latest beginDate, the lower id on a tie; -1 when there is none. Id 0 and a beginDate of 0 or less never win.
    int getActiveGachaID(int gachaType) const;
    // The piece of the first box row with that slot number, or -1.
    int getMipoIdFromOrder(int gachaId, int order) const;

    mast::SingleTable<&GachaMast::gachaId> gachaMastMap;
    mast::ListTable<&GachaLineupMast::gachaId> gachaLineupMastMap;
    mast::ListTable<&BoxGachaBonusRewardMast::gachaId> boxGachaBonusRewardMastMap;
    mast::ListTable<&BoxGachaLineupMast::gachaId> boxGachaLineupMastMap;
};
