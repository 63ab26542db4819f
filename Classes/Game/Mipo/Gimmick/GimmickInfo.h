// What the game knows about a kind of board occupant without having one at hand: its place in the stage
// lists, whether it blocks, may be deleted, lies over a cell or moves with the refill, how many hits it takes,
// how its levels fold onto one kind, which animation files go with it and which help pages a stage needs.
// The attributes are a fixed table of the program; only the boss factors of special pieces are master data.
#pragma once

#include <set>

#include "Data/Mast/MastTable.h"
#include "Data/Mast/SupermipoBossFactorMast.h"

// The kind of a board occupant.
using GimmickId = int;

// The kinds the code names. Gimmicks with behaviour of their own are named by their families.
enum EGimmickId : GimmickId {
    GIMMICK_NONE = 0,
    GIMMICK_NORMAL = 1,
    GIMMICK_WALKING_1 = 11,
    GIMMICK_WALKING_2 = 21,
    GIMMICK_HOLE = 101,
    GIMMICK_WALL_FIXED = 151,
    GIMMICK_WALL_PROTRUDE = 152,
    GIMMICK_SPRING_OUT = 161,
    GIMMICK_MACARON = 201,
    GIMMICK_COUNT_DOWN_BOX = 221,
    GIMMICK_JELLY = 301,
    GIMMICK_DOUGHNUT = 501,
    GIMMICK_COTTON_CANDY = 801,
    GIMMICK_COTTON_CANDY_MAKER = 891,
    GIMMICK_BALLOON = 900,
    GIMMICK_COOKIE = 1101,
    GIMMICK_WAFFLE_MAKER_1 = 1491,
    GIMMICK_WAFFLE_MAKER_2 = 1492,
    GIMMICK_JUICER = 1511,
    GIMMICK_FRUIT = 1512,
    GIMMICK_FRUIT_JUICE = 1513,
    GIMMICK_MARSHMALLOW = 1901,
    GIMMICK_MARSHMALLOW_BOX = 1991,
    GIMMICK_CIRCLE = 10001,
    GIMMICK_LINE_V = 10002,
    GIMMICK_LINE_H = 10003,
    GIMMICK_RANDOM_LINE = 10004,
    GIMMICK_RAINBOW = 20000,
    GIMMICK_COMBI_CROSS = 30001,
    GIMMICK_COMBI_BIG_CIRCLE = 30002,
    GIMMICK_COMBI_BIG_CROSS = 30003,
    GIMMICK_COMBI_RAINBOW_CIRCLE = 30005,
    GIMMICK_COMBI_BIG_WAVE = 30006,
    GIMMICK_COMBI_RAINBOW_LINE_V = 30007,
    GIMMICK_COMBI_RAINBOW_LINE_H = 30008,
    GIMMICK_ITEM_HANDBELL = 40001,
    GIMMICK_ITEM_SNOW_DRUM = 40002,
    GIMMICK_ITEM_RAINBOW_DRUM = 40003,
    GIMMICK_BOSS = 99999,
};

class GimmickInfo {
public:
    // Where a kind is placed from the stage rows.
    enum EStageKind { STAGE_INIT_GIMMICK = 0, STAGE_MIPO = 1, STAGE_START_GIMMICK = 2 };

    // One kind's fixed attributes.
    struct Attributes {
        EStageKind stageKind;
        bool blocking;
        bool deletable;
        bool neverDeletable;
        bool outer;
        bool move;
    };

    static GimmickInfo* getInstance();
    GimmickInfo() = default;
    GimmickInfo(const GimmickInfo&) = delete;
    GimmickInfo& operator=(const GimmickInfo&) = delete;
    virtual ~GimmickInfo() = default;

    // The row of a kind, null for a kind the table does not list.
    static const Attributes* findAttributes(GimmickId id);

    bool isStageInitGimmick(GimmickId id) const;
    bool isStageMipo(GimmickId id) const;
    bool isStageStartGimmick(GimmickId id) const;
    bool isBlocking(GimmickId id) const;
    bool isDeletableGimmick(GimmickId id) const;
    bool isNeverDeletableGimmick(GimmickId id) const;
    bool isOuterGimmick(GimmickId id) const;
    bool isMoveGimmick(GimmickId id) const;
    bool isLargeGimmick(GimmickId id) const { return id == GIMMICK_BOSS || id == GIMMICK_COOKIE; }
    bool isChocolateGimmick(GimmickId id) const { return id >= 401 && id <= 407; }
    bool isCreamEclairGimmick(GimmickId id) const;
    bool isCreamEclairGimmick(GimmickId id, int& creamLevel, int& eclairLevel) const;
    int getDeleteCount(GimmickId id) const;
    GimmickId getOrgGimmickId(GimmickId id) const;
    GimmickId getStageAddGimmickGroup(GimmickId id) const;
    // The help-page type of a kind, -1 for a kind without a page.
    int getGimmickType(GimmickId id) const;
    // The kinds whose animation files go with this kind.
    std::set<GimmickId> getGimmickDependent(GimmickId id) const;
    // The help pages of the stage in play.
    std::set<int> getGimmickTutorialList() const;
    // The help pages of a set of kinds.
    std::set<int> getGimmickTutorialList(const std::set<GimmickId>& ids) const;

    void clearAllMaster() { supermipoBossFactorMastMap.clear(); }
    void AddSupermipoBossFactorMastFromJson(const rapidjson::Value& json) {
        SupermipoBossFactorMast::make(json, supermipoBossFactorMastMap.filer());
    }
    SupermipoBossFactorMast* getSupermipoBossFactorMast(int gimmickId) const {
        return supermipoBossFactorMastMap.find(gimmickId);
    }
    // The boss factor of a special piece or combination; std::out_of_range when the masters lack its row.
    int getBossFactor(GimmickId id) const;

    mast::SingleTable<&SupermipoBossFactorMast::gimmickId> supermipoBossFactorMastMap;
};
