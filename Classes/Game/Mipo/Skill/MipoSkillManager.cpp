// The skill catalogue: the valid types, which of them need a target, when a skill may be used in a stage, and
// the board tests the stage window asks before it shows a skill as usable and when the player taps a target.
#include "Game/Mipo/Skill/MipoSkillManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Core/GameManager.h"
#include "Core/SkillType.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerMipoData.h"
#include "Data/Info/StageInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"

namespace {

// Decides whether a skill may be used at three levels: by the stage's tables, by the whole board
// and by one tapped target. The two short forms of isUsableActiveSkill find the missing stage id
// or boss mission flag and pass it to the long form, which holds the rule. For targeted types
// checkSkillUse puts the piece of each cell to checkSkillTarget, while the others have tests of
// their own in its switch. A new type has to be entered in this list, or isUsableActiveSkill
// refuses it with SKILL_NO_TYPE.
constexpr std::array<SkillType, 28> SKILL_TYPES{SKILL_SCORE_UP,
                                                SKILL_SCORE_UP_NEIGHBOR,
                                                SKILL_SCORE_UP_ONE,
                                                SKILL_SCORE_UP_ALL,
                                                SKILL_SCORE_UP_SPECIAL_1,
                                                SKILL_SCORE_UP_SPECIAL_2,
                                                SKILL_MOVES_UP,
                                                SKILL_MOVE_FRONT,
                                                SKILL_MOVE_BACK,
                                                SKILL_GATHER,
                                                SKILL_GATHER_OTHER,
                                                SKILL_GATHER_RANDOM,
                                                SKILL_GATHER_OTHER_OR_RANDOM,
                                                SKILL_CHANGE_MOST,
                                                SKILL_CHANGE_CHAIN,
                                                SKILL_INCREASE,
                                                SKILL_CHANGE_CHAIN_RANDOM,
                                                SKILL_CHANGE_DRUM_OR_COIN,
                                                SKILL_MOVE_AWAY,
                                                SKILL_MOVE_AWAY_NEIGHBOR,
                                                SKILL_MOVE_AWAY_EXCEPT,
                                                SKILL_MOVE_AWAY_CHAIN,
                                                SKILL_DELETE_NEIGHBOR_ONE,
                                                SKILL_DELETE_NEIGHBOR_CHOCOLATE,
                                                SKILL_DELETE_RANDOM,
                                                SKILL_GET_COIN,
                                                SKILL_FILL_FIX,
                                                SKILL_SPACE_DROP};
// Membership here sends checkSkillUse through checkSkillTarget; a type left out goes through its
// switch instead. The size must match the entries: 16 with only 15 names would add an element of
// value 0.
constexpr std::array<SkillType, 15> TARGETED_TYPES{SKILL_SCORE_UP_NEIGHBOR,
                                                   SKILL_SCORE_UP_ONE,
                                                   SKILL_MOVE_FRONT,
                                                   SKILL_MOVE_BACK,
                                                   SKILL_GATHER,
                                                   SKILL_GATHER_OTHER,
                                                   SKILL_GATHER_OTHER_OR_RANDOM,
                                                   SKILL_CHANGE_CHAIN,
                                                   SKILL_CHANGE_DRUM_OR_COIN,
                                                   SKILL_MOVE_AWAY,
                                                   SKILL_MOVE_AWAY_NEIGHBOR,
                                                   SKILL_MOVE_AWAY_CHAIN,
                                                   SKILL_DELETE_NEIGHBOR_ONE,
                                                   SKILL_DELETE_NEIGHBOR_CHOCOLATE,
                                                   SKILL_DELETE_RANDOM};

template <size_t N>
bool listed(const std::array<SkillType, N>& list, SkillType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// A normal piece that no score-up skill has marked yet.
bool unmarkedNormal(const MipoBase* piece) {
    return piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->getScoreUpSkillMipoId() == -1;
}

// Null is accepted, so the piece of an empty cell can be passed in directly.
bool deletableNormal(const MipoBase* piece) {
    return piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->isDeletable(nullptr);
}

// Whether an event map whose event is not a ranking fest is in play: its stages live in the event tables.
bool eventTablesInPlay() {
    GameData* data = GameManager::getInstance()->getGameData();
    // During a ranking fest the answer is false even on an event map, so its stages are looked up
    // in StageInfo.
    return data->isEventMap() && !EventInfo::getInstance()->isRankingFest(data->getLastEventId());
}

}  // namespace

MipoSkillManager* MipoSkillManager::getInstance() {
    // Created on the first call and never deleted, so the pointer stays valid until the program
    // ends.
    static MipoSkillManager* instance = new MipoSkillManager();
    return instance;
}

bool MipoSkillManager::isSkillTypeExist(SkillType type) const {
    return listed(SKILL_TYPES, type);
}

// A type that is in neither list also gives 0, so this cannot tell an unknown type from one
// without a target.
int MipoSkillManager::getNumSkillTarget(SkillType type) const {
    return listed(TARGETED_TYPES, type) ? 1 : 0;
}

bool MipoSkillManager::isEqualSkillTargetMipoId(SkillType type, int mipoId) const {
    static const std::vector<int> SPECIAL_1_PIECES{63, 64, 65};
    static const std::vector<int> SPECIAL_2_PIECES{105, 106, 107};
    // Other types leave the pointer null, which makes the answer false whatever the id. For
    // SKILL_SCORE_UP_SPECIAL_2, id 106 matches and 64 does not.
    const std::vector<int>* ids = type == SKILL_SCORE_UP_SPECIAL_1   ? &SPECIAL_1_PIECES
                                  : type == SKILL_SCORE_UP_SPECIAL_2 ? &SPECIAL_2_PIECES
                                                                     : nullptr;
    return ids && std::find(ids->begin(), ids->end(), mipoId) != ids->end();
}

// Each path sets error, to SKILL_USABLE where the result is true. The tests run from the general
// to the special: unknown type, types that do not depend on the stage, boss mission, and last the
// search for a fitting gimmick.
bool MipoSkillManager::isUsableActiveSkill(const int& stageId, const int& skillId, const bool& bossMission,
                                           UnusableSkillError& error) const {
    // The casts give both branches the one type that the conditional operator needs, so the code
    // below reads either set of tables in the same way.
    StageTables* tables = eventTablesInPlay() ? static_cast<StageTables*>(EventStageInfo::getInstance())
                                              : static_cast<StageTables*>(StageInfo::getInstance());
    const std::vector<StageSetMast*> setRows =
        tables->stageSetMastMap.select(stageId, [](const StageSetMast&) { return true; });
    const std::vector<StageAddGimmickMast*> addRows =
        tables->stageAddGimmickMastMap.select(stageId, [](const StageAddGimmickMast&) { return true; });

    const SkillType type = MipoInfo::getInstance()->getActiveSkillType(skillId);
    if (!isSkillTypeExist(type)) {
        error = SKILL_NO_TYPE;
        return false;
    }
    error = SKILL_USABLE;
    // Only these three types depend on the stage; every other known type is usable without a look
    // at the rows.
    if (type != SKILL_MOVES_UP && type != SKILL_DELETE_NEIGHBOR_ONE && type != SKILL_DELETE_NEIGHBOR_CHOCOLATE)
        return true;
    // Tested before the gimmicks, so a boss mission refuses all three types even where a fitting
    // gimmick is present.
    if (bossMission) {
        error = SKILL_BOSS_MISSION;
        return false;
    }
    if (type == SKILL_MOVES_UP) return true;
    GimmickInfo* info = GimmickInfo::getInstance();
    // The one-neighbour skill accepts any deletable gimmick, the chocolate skill only chocolate
    // ones.
    auto acts = [&](GimmickId id) {
        return type == SKILL_DELETE_NEIGHBOR_ONE ? info->isDeletableGimmick(id) : info->isChocolateGimmick(id);
    };
    // One match is enough. The added gimmicks are searched as well, so a stage with nothing
    // fitting in its set rows can still qualify through them.
    for (const StageSetMast* row : setRows)
        if (acts(row->gimmickId)) return true;
    for (const StageAddGimmickMast* row : addRows)
        if (acts(row->gimmickId)) return true;
    error = SKILL_NO_GIMMICK;
    return false;
}

bool MipoSkillManager::isUsableActiveSkill(int skillId, UnusableSkillError& error) const {
    GameData* data = GameManager::getInstance()->getGameData();
    // The event map is asked first, then the dojo; anything else counts as a normal stage.
    const int stageId = data->isEventMap()  ? data->getLastEventStageId()
                        : data->isDojoMap() ? data->getLastDojoStageId()
                                            : data->getLastNormalStageId();
    // The flag comes from the rule of the game in progress, not from the stage tables as in the
    // overload with a stage id.
    const bool bossMission = data->rule.hasBossMission();
    return isUsableActiveSkill(stageId, skillId, bossMission, error);
}

bool MipoSkillManager::isUsableActiveSkill(int stageId, int skillId, UnusableSkillError& error) const {
    // The stage is given by id and need not be the one in play, so the flag is looked up in the
    // tables that hold it.
    const bool bossMission = eventTablesInPlay() ? EventStageInfo::getInstance()->hasBossMission(stageId)
                                                 : StageInfo::getInstance()->hasBossMission(stageId);
    return isUsableActiveSkill(stageId, skillId, bossMission, error);
}

// A missing owner or an owner without a skill record gives SKILL_TYPE_NONE, which is not in
// SKILL_TYPES.
SkillType MipoSkillManager::typeOf(const PlayerMipoData* owner) {
    return owner && owner->activeSkillMast ? owner->activeSkillMast->type : SKILL_TYPE_NONE;
}

// The owner must not be null, since its id is read at once; a missing skill record is allowed.
bool MipoSkillManager::checkSkillUse(MipoMatrix* matrix, const PlayerMipoData* owner) const {
    const SkillType type = typeOf(owner);
    const int ownerId = owner->mipoId;
    if (getNumSkillTarget(type) == 1) {
        // The skill is usable if at least one cell holds an acceptable target. The null test comes
        // first because checkSkillTarget dereferences the piece.
        return matrix->checkSkillUse(
            [&](MipoCell* cell) { return cell->getMipo() && checkSkillTarget(matrix, cell->getMipo(), owner); });
    }
    // Every skill without a target needs a deletable normal piece of the owner's id on the board,
    // even where the switch below looks at something else, such as a free space.
    if (!matrix->checkSkillUse([&](MipoCell* cell) { return matrix->hasDeletableNormalMipo(cell, ownerId); }))
        return false;
    switch (type) {
        case SKILL_SCORE_UP:
            // Narrower than the test above: if all the owner's pieces are already marked, the
            // skill has nothing to raise.
            return matrix->checkSkillUse([&](MipoCell* cell) {
                return unmarkedNormal(cell->getMipo()) && cell->getMipo()->getMipoId() == ownerId;
            });
        case SKILL_SCORE_UP_ALL:
            return matrix->checkSkillUse([](MipoCell* cell) { return unmarkedNormal(cell->getMipo()); });
        case SKILL_SCORE_UP_SPECIAL_1:
        case SKILL_SCORE_UP_SPECIAL_2:
            return matrix->checkSkillUse([&](MipoCell* cell) {
                return unmarkedNormal(cell->getMipo()) && isEqualSkillTargetMipoId(type, cell->getMipo()->getMipoId());
            });
        case SKILL_GATHER_RANDOM:
            return matrix->checkSkillUse(
                [&](MipoCell* cell) { return matrix->checkSkillTargetGather(cell, ownerId, ownerId); });
        case SKILL_CHANGE_MOST:
            // There must be a piece of another id to change; a board with only the owner's pieces
            // gives false.
            return matrix->checkSkillUse([&](MipoCell* cell) {
                return deletableNormal(cell->getMipo()) && cell->getMipo()->getMipoId() != ownerId;
            });
        case SKILL_INCREASE:
            return matrix->checkSkillUse([&](MipoCell* cell) {
                // Both conditions must hold around the same cell. Tested apart, they would accept
                // a board where the owner's pieces touch no deletable piece of another id.
                if (!matrix->hasDeletableNormalMipo(cell, ownerId)) return false;
                return !cell->getNeighborCellList(
                                [&](MipoCell* n) {
                                    return deletableNormal(n->getMipo()) && n->getMipo()->getMipoId() != ownerId;
                                },
                                true)
                            .empty();
            });
        case SKILL_CHANGE_CHAIN_RANDOM:
            // The same test as for the targeted chain change, except that any cell on the board
            // may pass it.
            return matrix->checkSkillUse(
                [&](MipoCell* cell) { return matrix->checkSkillTargetChangeChain(cell, ownerId); });
        case SKILL_SPACE_DROP:
            return matrix->checkSkillUse([](MipoCell* cell) { return cell->isSpace(); });
        // What arrives here, for instance SKILL_MOVES_UP or SKILL_GET_COIN, needs no more than the
        // owner's piece found above.
        default:
            return true;
    }
}

// Answers for one occupant of the board, both for a tap and for each cell that checkSkillUse
// tries. Neither target nor owner may be null.
bool MipoSkillManager::checkSkillTarget(MipoMatrix* matrix, const MipoBase* target, const PlayerMipoData* owner) const {
    const SkillType type = typeOf(owner);
    const int ownerId = owner->mipoId;
    MipoCell* cell = target->getMipoCell();
    // An occupant that is in no cell cannot be a target, and the tests below need the cell.
    if (!cell) return false;
    // This is the cell's piece, which may be null when the target is another kind of occupant;
    // unmarkedNormal copes with that.
    Mipo* piece = cell->getMipo();
    // The requirement most targeted skills share: a deletable normal occupant with the owner's id.
    const bool kin =
        target->isDeletable(nullptr) && target->getGimmickId() == GIMMICK_NORMAL && target->getMipoId() == ownerId;
    // The neighbours are searched only when this is called, so the cases that test kin first skip
    // the search for a wrong target.
    auto anyOpenNeighbour = [&](const MipoCell::Condition& test) {
        return !cell->getNeighborCellList(test, true).empty();
    };
    switch (type) {
        case SKILL_SCORE_UP:
            return unmarkedNormal(piece) && piece->getMipoId() == ownerId;
        case SKILL_SCORE_UP_NEIGHBOR:
            return kin && anyOpenNeighbour([](MipoCell* n) { return unmarkedNormal(n->getMipo()); });
        case SKILL_SCORE_UP_ONE:
            return kin && target->getScoreUpSkillMipoId() == -1;
        case SKILL_SCORE_UP_ALL:
            return unmarkedNormal(piece);
        case SKILL_SCORE_UP_SPECIAL_1:
        case SKILL_SCORE_UP_SPECIAL_2:
            return unmarkedNormal(piece) && isEqualSkillTargetMipoId(type, piece->getMipoId());
        case SKILL_MOVE_FRONT:
            return kin && cell->getSkillTargetMoveFront(false);
        case SKILL_MOVE_BACK:
            return kin && cell->getSkillTargetMoveBack(false);
        case SKILL_GATHER:
            return matrix->checkSkillTargetGather(cell, ownerId, ownerId);
        case SKILL_GATHER_OTHER:
        case SKILL_GATHER_OTHER_OR_RANDOM:
            // One other id that can be gathered here is enough. With the ids 3, 7 and 9 and an
            // owner of id 7, only 3 and 9 are tried.
            for (int id : StageInfo::getInstance()->getAppearMipoId()) {
                if (id == ownerId) continue;
                if (matrix->checkSkillTargetGather(cell, ownerId, id)) return true;
            }
            return false;
        case SKILL_CHANGE_CHAIN:
        case SKILL_MOVE_AWAY_CHAIN:
            return matrix->checkSkillTargetChangeChain(cell, ownerId);
        case SKILL_CHANGE_DRUM_OR_COIN:
        case SKILL_MOVE_AWAY:
        case SKILL_DELETE_RANDOM:
            return kin;
        case SKILL_MOVE_AWAY_NEIGHBOR:
            return kin &&
                   anyOpenNeighbour([](MipoCell* n) { return n->getMipo() && n->getMipo()->isDeletable(nullptr); });
        // The one case where the target must not be of the owner's id, since this skill moves the
        // other pieces.
        case SKILL_MOVE_AWAY_EXCEPT:
            return deletableNormal(target) && target->getMipoId() != ownerId;
        case SKILL_DELETE_NEIGHBOR_ONE: {
            if (!kin) return false;
            auto outerCounts = [](MipoCell* c) {
                return c->getOuterGimmick() && !c->getOuterGimmick()->isNeverDeletable();
            };
            // A neighbour counts through a deletable inner gimmick or through an outer one that is
            // not permanently undeletable.
            if (anyOpenNeighbour([&](MipoCell* n) {
                    return (n->getInnerGimmick() && n->getInnerGimmick()->isDeletable(nullptr)) || outerCounts(n);
                }))
                return true;
            // The target's own cell counts too, but only through its outer gimmick.
            return outerCounts(cell);
        }
        case SKILL_DELETE_NEIGHBOR_CHOCOLATE:
            // Only inner gimmicks of the neighbours are looked at; an outer one does not help this
            // skill.
            return kin && anyOpenNeighbour([](MipoCell* n) {
                       return n->getInnerGimmick() &&
                              GimmickInfo::getInstance()->isChocolateGimmick(n->getInnerGimmick()->getGimmickId());
                   });
        case SKILL_SPACE_DROP:
            // The target plays no part here: any free space on the board makes every occupant
            // acceptable.
            return matrix->checkSkillUse([](MipoCell* c) { return c->isSpace(); });
        // These types act without a chosen target, so any occupant in a cell passes.
        case SKILL_MOVES_UP:
        case SKILL_GATHER_RANDOM:
        case SKILL_CHANGE_MOST:
        case SKILL_INCREASE:
        case SKILL_CHANGE_CHAIN_RANDOM:
        case SKILL_GET_COIN:
        case SKILL_FILL_FIX:
            return true;
        // Types without a case, SKILL_TYPE_NONE among them, accept no target.
        default:
            return false;
    }
}
