// Dead ends: a board without a tappable group is shuffled once per move so that two same pieces touch; a
// second dead end in the same move fails the stage, and a board where no group can be made is dealt again.
#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GimmickId.h"
#include "Data/Mast/StageSetMast.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/SkillShuffle.h"
#include "Util/CommonUtil.h"

namespace {
// Puts an occupant into a cell's slot for its kind and empties the other slot.
void place(MipoCell* cell, MipoBase* occupant) {
    if (occupant->getGimmickId() == GIMMICK_NORMAL) {
        cell->setInnerGimmick(nullptr);
        cell->setMipo(static_cast<Mipo*>(occupant));
    } else {
        cell->setMipo(nullptr);
        cell->setInnerGimmick(static_cast<MipoGimmick*>(occupant));
    }
}

// Flies off and pops up again on its (new) cell.
void flyAndPopUp(MipoBase* occupant, MipoBase::Fn completion) {
    engine::RefPtr<MipoBase> keep(occupant);
    occupant->shootOut(
        [keep, completion = std::move(completion)] { keep->popUp(completion ? completion : MipoBase::Fn([] {})); });
}
}  // namespace

void MipoMatrix::refreshGroup(Fn completion) {
    if (refreshGroup()) {
        if (completion) completion();
        return;
    }
    shuffleMipo(std::move(completion));
}

void MipoMatrix::shuffleMipo(Fn completion) {
    if (shuffledThisMove) {
        headerPlayPerfectDeadEndText([this] { playStageFail(RESULT_STAGE_FAILED_DEAD_END); });
        return;
    }
    shuffledThisMove = true;
    headerPlayShuffleText();
    CommonUtil::Delay(
        this, [this, completion = std::move(completion)] { shuffleMipoProc(completion); }, 1.0f);
}

void MipoMatrix::shuffleMipoProc(const Fn& completion) {
    std::vector<MipoCell*> cells;
    std::vector<engine::RefPtr<MipoBase>> occupants;
    Mipo* earlier = nullptr;
    Mipo* later = nullptr;
    for (MipoCell* cell : cellList) {
        Mipo* piece = cell->getMipo();
        MipoGimmick* inner = cell->getInnerGimmick();
        // A cell takes part only when its one occupant moves: whatever else shares its slots stays, and the
        // occupant put there in exchange would push it off its cell.
        if (piece && inner) continue;
        if (piece && !piece->isSuperMipo() && piece->isDeletable(nullptr) && !isWalkingId(piece->getGimmickId())) {
            if (!earlier) {
                for (const auto& o : occupants) {
                    if (o->isEqualNormalMipoId(piece->getMipoId())) {
                        earlier = static_cast<Mipo*>(o.get());
                        later = piece;
                        break;
                    }
                }
            }
            cells.push_back(cell);
            occupants.emplace_back(piece);
        }
        if (inner && inner->isMovable() && inner->isDeletable(nullptr)) {
            cells.push_back(cell);
            occupants.emplace_back(inner);
        }
    }

    // The seed comes from the stage's own generator, so a replay or a seeded run deals the same board again.
    skill_shuffle::shuffle(cells, static_cast<uint32_t>(engine::Random::next()));

    engine::RefPtr<MipoGroup> group;
    if (earlier) {
        for (size_t a = 0; a < cells.size() && !group; ++a) {
            for (size_t b = a + 1; b < cells.size(); ++b) {
                if (!cells[a]->isNeighboring(cells[b])) continue;
                cells[a]->setInnerGimmick(nullptr);
                cells[b]->setInnerGimmick(nullptr);
                cells[a]->setMipo(later);
                cells[b]->setMipo(earlier);
                group = MipoGroup::create();
                group->add(cells[a]);
                group->add(cells[b]);
                break;
            }
        }
    }
    if (!group) group = forceCreateGroup();
    if (!group) {
        const std::vector<StageSetMast*> rows = board_context::stageEmptyRows(board_context::stageId());
        initStageSet(rows, {}, {}, false, [this, completion] { refreshGroup(completion); });
        return;
    }

    std::vector<MipoCell*> groupCells;
    group->every([&](MipoCell* c) { groupCells.push_back(c); });
    for (MipoCell* cell : groupCells) {
        cells.erase(std::remove(cells.begin(), cells.end(), cell), cells.end());
        Mipo* piece = cell->getMipo();
        auto it = std::find_if(occupants.begin(), occupants.end(), [piece](const auto& o) { return o.get() == piece; });
        if (it != occupants.end()) occupants.erase(it);
        if (piece) flyAndPopUp(piece, occupants.empty() ? completion : Fn());
    }
    for (size_t n = 0; n < cells.size() && n < occupants.size(); ++n) place(cells[n], occupants[n].get());
    for (size_t n = 0; n < occupants.size(); ++n)
        flyAndPopUp(occupants[n].get(), n + 1 == occupants.size() ? completion : Fn());
    refreshGroup();
    AudioManager::getInstance()->playSE(AudioManager::SE_SHUFFLE);
}

MipoGroup* MipoMatrix::forceCreateGroup() {
    for (MipoCell* cell : cellList) {
        Mipo* piece = cell->getMipo();
        if (!piece || cell->hasGimmick() || isWalkingId(piece->getGimmickId())) continue;
        MipoCell* neighbour = cell->getNeighborMipoCell();
        if (!neighbour) continue;
        MipoGroup* group = MipoGroup::create();
        group->add(neighbour);
        group->add(cell);
        piece->setMipoId(neighbour->getMipo()->getMipoId(), 1);
        return group;
    }
    return nullptr;
}
