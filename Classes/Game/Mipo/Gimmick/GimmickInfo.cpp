// The attribute questions about a kind, answered from the gimmick table, and the fold, group, help-page and
// animation-dependent tables.
#include "Data/Info/GimmickInfo.h"

#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageInfo.h"
#include "Game/Mipo/Gimmick/GimmickTable.h"

namespace {

using gimmick_table::forEachId;
using gimmick_table::IdRun;

// A fold's answer that stands for the kind itself.
constexpr int SELF = INT_MIN;

// One run of kinds with three independent answers, read through fold() by a pointer to the wanted
// column. A kind may fold in one column and stand for itself in another: 201 has SELF as org and
// type but 201 as group.
struct FoldRow {
    std::vector<IdRun> ids;
    GimmickId org;
    GimmickId group;
    // Unlike org and group, this column also uses -1, which fold() hands back as it is and
    // getGimmickTutorialList drops.
    int type;
};

// kinds | first level, add-in group, help-page type
const std::vector<FoldRow> FOLD_ROWS = {
    {{{0, 1}, {11, 11}, {101, 101}, {10001, 10004}, {20000, 20000}}, SELF, SELF, -1},
    {{{111, 112}, {121, 122}, {131, 132}, {141, 142}}, SELF, SELF, 111},
    {{{201, 201}}, SELF, 201, SELF},
    {{{202, 203}}, 201, 201, 202},
    {{{220, 229}}, SELF, 220, 220},
    {{{302, 305}}, 301, SELF, 302},
    {{{361, 361}, {371, 371}}, SELF, SELF, 301},
    {{{362, 365}}, 361, SELF, 302},
    {{{372, 375}}, 371, SELF, 302},
    {{{402, 407}}, 401, SELF, 402},
    {{{702, 703}}, 701, SELF, 702},
    {{{900, 909}}, SELF, 900, 900},
    {{{910, 915}}, SELF, 910, 910},
    {{{1301, 1301}}, SELF, 1301, 1301},
    {{{1302, 1302}}, 1301, 1301, 1301},
    {{{1321, 1321}}, SELF, 1321, 1321},
    {{{1322, 1322}}, 1321, 1321, 1321},
    {{{1511, 1512}}, SELF, SELF, 1511},
    {{{1611, 1661, 10}, {1691, 1691}}, SELF, 1611, 1611},
    {{{1711, 1761, 10}, {1791, 1791}}, SELF, 1711, 1711},
    {{{2100, 2109}, {2111, 2119}}, SELF, SELF, 2100},
};

// Null means that no row names the kind, which fold() treats like SELF in all three columns. The
// returned row belongs to FOLD_ROWS and lives as long as the program.
const FoldRow* findFold(GimmickId id) {
    static const std::map<GimmickId, const FoldRow*> table = [] {
        std::map<GimmickId, const FoldRow*> built;
        // The map points into FOLD_ROWS, so that vector must not change once this has run. If two
        // rows name the same kind, try_emplace keeps the earlier one.
        for (const FoldRow& row : FOLD_ROWS) forEachId(row.ids, [&](GimmickId g) { built.try_emplace(g, &row); });
        return built;
    }();
    auto it = table.find(id);
    return it == table.end() ? nullptr : it->second;
}

// Serves all three fold columns. For 203, org gives 201, group gives 201 and type gives 202; 311
// has no row, so each column gives 311 back.
GimmickId fold(GimmickId id, GimmickId FoldRow::*column) {
    const FoldRow* row = findFold(id);
    if (!row || row->*column == SELF) return id;
    return row->*column;
}

// The dependents replace the kind and are not added to it, so a kind that needs its own files has
// to appear on the right as well: 202 lists 201 to 203, while 220 lists 221 and 231 without
// itself.
struct DependentRow {
    std::vector<IdRun> ids;
    std::vector<IdRun> dependents;
};

// kinds | the kinds whose animation files go with them (a kind not listed goes with itself alone)
const std::vector<DependentRow> DEPENDENT_ROWS = {
    {{{0, 0}, {11, 11}, {21, 21}, {10001, 10004}, {20000, 20000}}, {}},
    {{{202, 203}}, {{201, 203}}},
    {{{220, 229}}, {{221, 221}, {231, 231}}},
    {{{302, 305}}, {{301, 305}}},
    {{{311, 311}}, {{301, 301}, {311, 311}, {361, 361}, {371, 371}}},
    {{{362, 365}}, {{361, 365}}},
    {{{372, 375}}, {{371, 375}}},
    {{{402, 407}}, {{401, 407}}},
    {{{702, 703}}, {{701, 703}}},
    {{{891, 891}}, {{801, 801}, {891, 891}}},
    {{{900, 909}}, {{901, 909}}},
    {{{910, 915}}, {{911, 915}}},
    {{{1301, 1302}}, {{1301, 1302}}},
    {{{1321, 1322}}, {{1321, 1322}}},
    {{{1491, 1491}}, {{1401, 1401}, {1491, 1491}}},
    {{{1492, 1492}}, {{1402, 1402}, {1492, 1492}}},
    {{{1511, 1513}}, {{1511, 1513}}},
    {{{1611, 1661, 10}, {1691, 1691}}, {{1611, 1661, 10}}},
    {{{1711, 1761, 10}, {1791, 1791}}, {{1711, 1761, 10}}},
    {{{1901, 1901}, {1991, 1991}}, {{1901, 1901}, {1991, 1991}}},
    {{{2102, 2109}, {2112, 2119}}, {{2100, 2101}, {2111, 2111}}},
    {{{2201, 2204}}, {{201, 201}, {2201, 2204}}},
};

// Both ends belong to the range.
bool inRange(GimmickId id, GimmickId lo, GimmickId hi) {
    return id >= lo && id <= hi;
}

}  // namespace

GimmickInfo* GimmickInfo::getInstance() {
    return GameManager::getInstance()->getGimmickInfo();
}

// The pointer leads into the static table: it stays valid, must not be deleted, and needs no
// GimmickInfo object to be obtained.
const GimmickInfo::Attributes* GimmickInfo::findAttributes(GimmickId id) {
    const gimmick_table::Row* row = gimmick_table::find(id);
    return row ? &row->attributes : nullptr;
}

namespace {
// A flag of the table, or the answer for a kind the table does not list.
bool flagOf(GimmickId id, bool GimmickInfo::Attributes::*field, bool missing) {
    // The caller picks the answer for unlisted kinds, since no single default fits. Such a kind,
    // 30004 for example, counts as blocking and deletable, and as not outer, not moving and not
    // never-deletable.
    const GimmickInfo::Attributes* a = GimmickInfo::findAttributes(id);
    return a ? a->*field : missing;
}

bool stageKindIs(GimmickId id, GimmickInfo::EStageKind kind, bool missing) {
    const GimmickInfo::Attributes* a = GimmickInfo::findAttributes(id);
    return a ? a->stageKind == kind : missing;
}
}  // namespace

bool GimmickInfo::isStageInitGimmick(GimmickId id) const {
    return stageKindIs(id, STAGE_INIT_GIMMICK, false);
}
bool GimmickInfo::isStageMipo(GimmickId id) const {
    return stageKindIs(id, STAGE_MIPO, false);
}
// True for an unlisted kind, while the two questions above answer false, so one and only one of
// the three holds for any id.
bool GimmickInfo::isStageStartGimmick(GimmickId id) const {
    return stageKindIs(id, STAGE_START_GIMMICK, true);
}
bool GimmickInfo::isBlocking(GimmickId id) const {
    return flagOf(id, &Attributes::blocking, true);
}
bool GimmickInfo::isDeletableGimmick(GimmickId id) const {
    return flagOf(id, &Attributes::deletable, true);
}
bool GimmickInfo::isNeverDeletableGimmick(GimmickId id) const {
    return flagOf(id, &Attributes::neverDeletable, false);
}
bool GimmickInfo::isOuterGimmick(GimmickId id) const {
    return flagOf(id, &Attributes::outer, false);
}
bool GimmickInfo::isMoveGimmick(GimmickId id) const {
    return flagOf(id, &Attributes::move, false);
}
bool GimmickInfo::isLevelled(GimmickId id) const {
    return flagOf(id, &Attributes::levelled, false);
}
bool GimmickInfo::isDeletedByNeighbour(GimmickId id) const {
    return flagOf(id, &Attributes::deletedByNeighbour, false);
}
// An unlisted kind does nothing at the end of a move.
GimmickInfo::EMoveEnd GimmickInfo::getMoveEnd(GimmickId id) const {
    const Attributes* a = findAttributes(id);
    return a ? a->moveEnd : MOVE_END_NONE;
}

// The bases 2100, 2101 and 2111 are left out, although the fold table gives them the same help
// page, 2100.
bool GimmickInfo::isCreamEclairGimmick(GimmickId id) const {
    return inRange(id, 2102, 2109) || inRange(id, 2112, 2119);
}

// Both levels are cleared first, so a false answer leaves two zeros and a true one sets just one
// of them, from 2 to 9. For example 2115 gives eclair level 5 and 2104 gives cream level 4.
bool GimmickInfo::isCreamEclairGimmick(GimmickId id, int& creamLevel, int& eclairLevel) const {
    creamLevel = 0;
    eclairLevel = 0;
    if (inRange(id, 2112, 2119)) {
        eclairLevel = id - 2110;
        return true;
    }
    if (inRange(id, 2102, 2109)) {
        creamLevel = id - 2100;
        return true;
    }
    return false;
}

int GimmickInfo::getDeleteCount(GimmickId id) const {
    if (id == GIMMICK_COOKIE) return 15;
    // The last digit is the level: 2104 takes 4 hits and 2117 takes 7, in agreement with the
    // levels of the overload above.
    if (isCreamEclairGimmick(id)) return id % 10;
    return 1;
}

// Lets all levels be counted as one kind: 203 becomes 201 and 305 becomes 301.
GimmickId GimmickInfo::getOrgGimmickId(GimmickId id) const {
    return fold(id, &FoldRow::org);
}

GimmickId GimmickInfo::getStageAddGimmickGroup(GimmickId id) const {
    return fold(id, &FoldRow::group);
}

int GimmickInfo::getGimmickType(GimmickId id) const {
    return fold(id, &FoldRow::type);
}

std::set<GimmickId> GimmickInfo::getGimmickDependent(GimmickId id) const {
    // The first row that names the kind decides. A row with no dependents, such as the one for
    // kind 0, gives an empty set, which differs from an unlisted kind's set of itself.
    for (const DependentRow& row : DEPENDENT_ROWS) {
        bool named = false;
        forEachId(row.ids, [&](GimmickId g) { named = named || g == id; });
        if (!named) continue;
        std::set<GimmickId> dependents;
        forEachId(row.dependents, [&](GimmickId g) { dependents.insert(g); });
        return dependents;
    }
    return {id};
}

std::set<int> GimmickInfo::getGimmickTutorialList(const std::set<GimmickId>& ids) const {
    std::set<int> types;
    for (GimmickId id : ids) {
        int type = getGimmickType(id);
        // Kinds without a page add nothing and shared pages merge, so the kinds 1, 202 and 203
        // together give just page 202.
        if (type != -1) types.insert(type);
    }
    return types;
}

std::set<int> GimmickInfo::getGimmickTutorialList() const {
    StageInfo* stages = StageInfo::getInstance();
    // The same stage id is the key into either source, the event stage rows or the ordinary ones.
    int stageId = stages->getCurrentStageId();
    // On an event map outside ranking fests the kinds come from the event stage tables.
    const GameRule::PlayMap map = GameManager::getInstance()->getGameData()->playMap();
    if (map.eventMap && !map.rankingFest)
        return getGimmickTutorialList(EventStageInfo::getInstance()->getGimmickIdList(stageId));
    return getGimmickTutorialList(stages->getGimmickIdList(stageId));
}

int GimmickInfo::getBossFactor(GimmickId id) const {
    const SupermipoBossFactorMast* row = getSupermipoBossFactorMast(id);
    // The row exists only after AddSupermipoBossFactorMastFromJson has loaded it and until
    // clearAllMaster drops it. A caller that cannot be sure of it can test
    // getSupermipoBossFactorMast for null instead of catching.
    if (!row) throw std::out_of_range("GimmickInfo::getBossFactor: no boss factor for " + std::to_string(id));
    return row->factor;
}
