// What the game knows about a kind of board occupant without having one at hand: its place in the stage
// lists, whether it blocks, may be deleted, lies over a cell or moves with the refill, how many hits it takes,
// how its levels fold onto one kind, which animation files go with it and which help pages a stage needs.
// The attributes are a fixed table of the program; only the boss factors of special pieces are master data.
#pragma once

#include <set>

#include "Core/GimmickId.h"
#include "Data/Mast/MastTable.h"
#include "Data/Mast/SupermipoBossFactorMast.h"

class GimmickInfo {
public:
    // Where a kind is placed from the stage rows.
    enum EStageKind { STAGE_INIT_GIMMICK = 0, STAGE_MIPO = 1, STAGE_START_GIMMICK = 2 };

    // What a kind does at the end of each move. The board runs the steps in this order, each over the cells in
    // board order: boxes count down, cotton candy spreads (a rule of the board), changed kinds grow back,
    // portraits change piece, spinning arrows turn; then protruding walls switch, and the board refills.
    enum EMoveEnd {
        MOVE_END_NONE,
        MOVE_END_COUNT_DOWN,
        MOVE_END_GROW_BACK,
        MOVE_END_CHANGE_PIECE,
        MOVE_END_SPIN,
        MOVE_END_WALL_SWITCH,
    };

    // One kind's fixed attributes.
    struct Attributes {
        EStageKind stageKind;
        bool blocking;
        bool deletable;
        bool neverDeletable;
        bool outer;
        bool move;
        bool levelled;            // a deletion takes one level: the kind stays as id - 1 and the cell is not refilled
        bool deletedByNeighbour;  // a plain gimmick of the kind goes when a piece next to it is deleted
        EMoveEnd moveEnd;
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
    bool isLevelled(GimmickId id) const;
    bool isDeletedByNeighbour(GimmickId id) const;
    EMoveEnd getMoveEnd(GimmickId id) const;
    bool isLargeGimmick(GimmickId id) const { return id == GIMMICK_BOSS || id == GIMMICK_COOKIE; }
    bool isChocolateGimmick(GimmickId id) const { return id >= GIMMICK_CHOCOLATE && id <= GIMMICK_CHOCOLATE_LAST; }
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
