// The gacha store. Its master side: the gachas with their periods and prices, their line-ups, and the prize slots
// and bonus rewards of box gachas.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Data/Info/GachaData.h"
#include "Data/Mast/BoxGachaBonusRewardMast.h"
#include "Data/Mast/BoxGachaLineupMast.h"
#include "Data/Mast/GachaLineupMast.h"
#include "Data/Mast/GachaMast.h"
#include "Data/Mast/MastTable.h"

// The machine of a gacha; a gacha master's gachaType uses the same numbers.
enum class EGachaType : int { NONE = 0, MIPOGAMI = 1, POBBIN = 2, BOX = 11 };

class GachaInfo {
public:
    using BoxSlotList = std::vector<std::unique_ptr<BoxGachaPlayerData>>;
    virtual ~GachaInfo() = default;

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

    // Strictly inside its period.
    bool isGachaActive(const GachaMast* mast) const;
    // Id 0 is always valid; another must run now and be its machine's running gacha.
    bool isGachaValid(int gachaId) const;

    void clearGachaLineupList() { gachaLineupList.clear(); }
    void addGachaLineup(int gachaId, const std::vector<GachaLineupMast*>& rows);
    const std::vector<std::unique_ptr<GachaLineupData>>& getGachaLineupDataList() const { return gachaLineupList; }
    // Rebuilds the lineups of the two machines' running gachas from the masters, raises the lineup event and calls
    // back. With the switch GACHA_RATE_ADMIN_CHANGE on, the server's line-up answer fills the list instead, and the
    // callback follows that answer.
    void getGachaLineup(const std::function<void()>& callback);
    // The masters' half of the above: the lineups rebuilt and the lineup event raised.
    void makeGachaLineupFromMasters();
    // Which machine's lineup delivers a piece, swapped on purpose: the mipogami machine's rows give 2, the pobbin
    // machine's 1; 0 when no lineup holds it. Throws std::out_of_range for a row whose gacha has no master.
    int getGachaType(int mipoId);

    void clearGachaSerialDataList() { gachaSerialDataList.clear(); }
    void addGachaSerialData(int resultIndex, int myMipoIndex, int level, int mipoId, int skillLevel,
                            bool boostTargetFlag);

    void clearBoxGachaDataList() { boxGachaDataMap.clear(); }
    // Never null: an empty list is filed for a box gacha that has none.
    BoxSlotList* getBoxGachaDataList(int boxGachaId);
    // Sets the last slot with that order, or appends one.
    void addBoxGachaData(int boxGachaId, int mipoId, int order, int status);
    BoxGachaPlayerData* getBoxGachaData(int boxGachaId, int order) const;
    void updateBoxGachaData(int boxGachaId, int mipoId, int order, int status);
    // Puts every prize of the box back; throws std::out_of_range for a box gacha without rows.
    void makePlayBoxGacha(int boxGachaId);
    bool isPlayBoxGacha() const;
    // Leaves both unchanged when the shown box has no slot list.
    void getBoxGachaCount(int& remaining, int& total) const;

    void setBoxGachaBonusReward(int commodityId, int paramId, int amount) {
        setBoxGachaRewardCommodityId(commodityId);
        setBoxGachaRewardParamId(paramId);
        setBoxGachaRewardAmount(amount);
    }
    void clearBoxGachaBonusReward() { setBoxGachaBonusReward(0, 0, 0); }

    virtual int getBoxGachaId() const { return boxGachaId; }
    virtual void setBoxGachaId(int value) { boxGachaId = value; }
    virtual int getBoxGachaRewardCommodityId() const { return boxGachaRewardCommodityId; }
    virtual void setBoxGachaRewardCommodityId(int value) { boxGachaRewardCommodityId = value; }
    virtual int getBoxGachaRewardParamId() const { return boxGachaRewardParamId; }
    virtual void setBoxGachaRewardParamId(int value) { boxGachaRewardParamId = value; }
    virtual int getBoxGachaRewardAmount() const { return boxGachaRewardAmount; }
    virtual void setBoxGachaRewardAmount(int value) { boxGachaRewardAmount = value; }

    mast::SingleTable<&GachaMast::gachaId> gachaMastMap;
    mast::ListTable<&GachaLineupMast::gachaId> gachaLineupMastMap;
    mast::ListTable<&BoxGachaBonusRewardMast::gachaId> boxGachaBonusRewardMastMap;
    mast::ListTable<&BoxGachaLineupMast::gachaId> boxGachaLineupMastMap;
    // Answers and the lineup refresh fill these; a master reload leaves them.
    std::vector<std::unique_ptr<GachaLineupData>> gachaLineupList;
    std::vector<std::unique_ptr<GachaSerialData>> gachaSerialDataList;
    std::map<int, BoxSlotList> boxGachaDataMap;

private:
    int boxGachaId = -1;
    int boxGachaRewardCommodityId = 0;
    int boxGachaRewardParamId = 0;
    int boxGachaRewardAmount = 0;
};
