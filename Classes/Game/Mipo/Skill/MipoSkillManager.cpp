// The skill catalogue: the valid types, which of them need a target, when a skill may be used in a stage, and
// the board tests the stage window asks before it shows a skill as usable and when the player taps a target.
#include "Game/Mipo/Skill/MipoSkillManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Core/GameManager.h"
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

constexpr std::array<SkillType, 28> SKILL_TYPES{1,   2,   3,   4,   5,   6,   11,  101, 102, 111, 112, 113, 114, 201,
                                                202, 203, 204, 211, 301, 302, 303, 304, 401, 402, 451, 501, 511, 521};
constexpr std::array<SkillType, 15> TARGETED_TYPES{2,   3,   101, 102, 111, 112, 114, 202,
                                                   211, 301, 302, 304, 401, 402, 451};

template <size_t N>
bool listed(const std::array<SkillType, N>& list, SkillType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

// A normal piece that no score-up skill has marked yet.
bool unmarkedNormal(const MipoBase* piece) {
    return piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->getScoreUpSkillMipoId() == -1;
}

bool deletableNormal(const MipoBase* piece) {
    return piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->isDeletable(nullptr);
}

// Whether an event map whose event is not a ranking fest is in play: its stages live in the event tables.
bool eventTablesInPlay() {
    GameData* data = GameManager::getInstance()->getGameData();
    return data->isEventMap() && !EventInfo::getInstance()->isRankingFest(data->getLastEventId());
}

}  // namespace

MipoSkillManager* MipoSkillManager::getInstance() {
    static MipoSkillManager* instance = new MipoSkillManager();
    return instance;
}

bool MipoSkillManager::isSkillTypeExist(SkillType type) const {
    return listed(SKILL_TYPES, type);
}

int MipoSkillManager::getNumSkillTarget(SkillType type) const {
    return listed(TARGETED_TYPES, type) ? 1 : 0;
}

bool MipoSkillManager::isEqualSkillTargetMipoId(SkillType type, int mipoId) const {
    static const std::vector<int> TYPE_5{63, 64, 65};
    static const std::vector<int> TYPE_6{105, 106, 107};
    const std::vector<int>* ids = type == 5 ? &TYPE_5 : type == 6 ? &TYPE_6 : nullptr;
    return ids && std::find(ids->begin(), ids->end(), mipoId) != ids->end();
}

bool MipoSkillManager::isUsableActiveSkill(const int& stageId, const int& skillId, const bool& bossMission,
                                           UnusableSkillError& error) const {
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
    if (type != 11 && type != 401 && type != 402) return true;
    if (bossMission) {
        error = SKILL_BOSS_MISSION;
        return false;
    }
    if (type == 11) return true;
    GimmickInfo* info = GimmickInfo::getInstance();
    auto acts = [&](GimmickId id) { return type == 401 ? info->isDeletableGimmick(id) : info->isChocolateGimmick(id); };
    for (const StageSetMast* row : setRows)
        if (acts(row->gimmickId)) return true;
    for (const StageAddGimmickMast* row : addRows)
        if (acts(row->gimmickId)) return true;
    error = SKILL_NO_GIMMICK;
    return false;
}

bool MipoSkillManager::isUsableActiveSkill(int skillId, UnusableSkillError& error) const {
    GameData* data = GameManager::getInstance()->getGameData();
    const int stageId = data->isEventMap()  ? data->getLastEventStageId()
                        : data->isDojoMap() ? data->getLastDojoStageId()
                                            : data->getLastNormalStageId();
    const bool bossMission = data->rule.hasBossMission();
    return isUsableActiveSkill(stageId, skillId, bossMission, error);
}

bool MipoSkillManager::isUsableActiveSkill(int stageId, int skillId, UnusableSkillError& error) const {
    const bool bossMission = eventTablesInPlay() ? EventStageInfo::getInstance()->hasBossMission(stageId)
                                                 : StageInfo::getInstance()->hasBossMission(stageId);
    return isUsableActiveSkill(stageId, skillId, bossMission, error);
}

SkillType MipoSkillManager::typeOf(const PlayerMipoData* owner) {
    return owner && owner->activeSkillMast ? owner->activeSkillMast->type : 0;
}

bool MipoSkillManager::checkSkillUse(MipoMatrix* matrix, const PlayerMipoData* owner) const {
    const SkillType type = typeOf(owner);
    const int ownerId = owner->mipoId;
    if (getNumSkillTarget(type) == 1) {
        return matrix->checkSkillUse(
            [&](MipoCell* cell) { return cell->getMipo() && checkSkillTarget(matrix, cell->getMipo(), owner); });
    }
    if (!matrix->checkSkillUse([&](MipoCell* cell) { return matrix->hasDeletableNormalMipo(cell, ownerId); }))
        return false;
    switch (type) {
        case 1:
            return matrix->checkSkillUse([&](MipoCell* cell) {
                return unmarkedNormal(cell->getMipo()) && cell->getMipo()->getMipoId() == ownerId;
            });
        case 4:
            return matrix->checkSkillUse([](MipoCell* cell) { return unmarkedNormal(cell->getMipo()); });
        case 5:
        case 6:
            return matrix->checkSkillUse([&](MipoCell* cell) {
                return unmarkedNormal(cell->getMipo()) && isEqualSkillTargetMipoId(type, cell->getMipo()->getMipoId());
            });
        case 113:
            return matrix->checkSkillUse(
                [&](MipoCell* cell) { return matrix->checkSkillTargetGather(cell, ownerId, ownerId); });
        case 201:
            return matrix->checkSkillUse([&](MipoCell* cell) {
                return deletableNormal(cell->getMipo()) && cell->getMipo()->getMipoId() != ownerId;
            });
        case 203:
            return matrix->checkSkillUse([&](MipoCell* cell) {
                if (!matrix->hasDeletableNormalMipo(cell, ownerId)) return false;
                return !cell->getNeighborCellList(
                                [&](MipoCell* n) {
                                    return deletableNormal(n->getMipo()) && n->getMipo()->getMipoId() != ownerId;
                                },
                                true)
                            .empty();
            });
        case 204:
            return matrix->checkSkillUse(
                [&](MipoCell* cell) { return matrix->checkSkillTargetChangeChain(cell, ownerId); });
        case 521:
            return matrix->checkSkillUse([](MipoCell* cell) { return cell->isSpace(); });
        default:
            return true;
    }
}

bool MipoSkillManager::checkSkillTarget(MipoMatrix* matrix, const MipoBase* target, const PlayerMipoData* owner) const {
    const SkillType type = typeOf(owner);
    const int ownerId = owner->mipoId;
    MipoCell* cell = target->getMipoCell();
    if (!cell) return false;
    Mipo* piece = cell->getMipo();
    const bool kin =
        target->isDeletable(nullptr) && target->getGimmickId() == GIMMICK_NORMAL && target->getMipoId() == ownerId;
    auto anyOpenNeighbour = [&](const MipoCell::Condition& test) {
        return !cell->getNeighborCellList(test, true).empty();
    };
    switch (type) {
        case 1:
            return unmarkedNormal(piece) && piece->getMipoId() == ownerId;
        case 2:
            return kin && anyOpenNeighbour([](MipoCell* n) { return unmarkedNormal(n->getMipo()); });
        case 3:
            return kin && target->getScoreUpSkillMipoId() == -1;
        case 4:
            return unmarkedNormal(piece);
        case 5:
        case 6:
            return unmarkedNormal(piece) && isEqualSkillTargetMipoId(type, piece->getMipoId());
        case 101:
            return kin && cell->getSkillTargetMoveFront(false);
        case 102:
            return kin && cell->getSkillTargetMoveBack(false);
        case 111:
            return matrix->checkSkillTargetGather(cell, ownerId, ownerId);
        case 112:
        case 114:
            for (int id : StageInfo::getInstance()->getAppearMipoId()) {
                if (id == ownerId) continue;
                if (matrix->checkSkillTargetGather(cell, ownerId, id)) return true;
            }
            return false;
        case 202:
        case 304:
            return matrix->checkSkillTargetChangeChain(cell, ownerId);
        case 211:
        case 301:
        case 451:
            return kin;
        case 302:
            return kin &&
                   anyOpenNeighbour([](MipoCell* n) { return n->getMipo() && n->getMipo()->isDeletable(nullptr); });
        case 303:
            return deletableNormal(target) && target->getMipoId() != ownerId;
        case 401: {
            if (!kin) return false;
            auto outerCounts = [](MipoCell* c) {
                return c->getOuterGimmick() && !c->getOuterGimmick()->isNeverDeletable();
            };
            if (anyOpenNeighbour([&](MipoCell* n) {
                    return (n->getInnerGimmick() && n->getInnerGimmick()->isDeletable(nullptr)) || outerCounts(n);
                }))
                return true;
            return outerCounts(cell);
        }
        case 402:
            return kin && anyOpenNeighbour([](MipoCell* n) {
                       return n->getInnerGimmick() &&
                              GimmickInfo::getInstance()->isChocolateGimmick(n->getInnerGimmick()->getGimmickId());
                   });
        case 521:
            return matrix->checkSkillUse([](MipoCell* c) { return c->isSpace(); });
        case 11:
        case 113:
        case 201:
        case 203:
        case 204:
        case 501:
        case 511:
            return true;
        default:
            return false;
    }
}
