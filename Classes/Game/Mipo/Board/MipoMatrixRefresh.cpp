// The end of a move: each gimmick whose row names a reaction runs it, step by step in the order of
// GimmickInfo::EMoveEnd, with the board's own rule that cotton candy spreads after the count-downs; then
// protruding walls switch, with a refill, and propeller pieces fly one cell toward the front.
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "Core/AudioManager.h"
#include "Core/GimmickId.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Clock.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"

namespace {
// Handed to the flight of the last piece in moved, the same one that carries the callback; the
// other flights get 0.
constexpr int PROPELLER_LAST_WALK_FRAMES = 42;
constexpr int DISPLACED_MOVE_FRAMES = 10;

// Predicate for the first spreading pass: an empty cell passes, as does a piece that is not super.
// When this pass finds no target, gimmickRefresh tries again with a predicate that accepts any
// cell.
bool noSuperMipo(MipoCell* cell) {
    return !cell->getMipo() || !cell->getMipo()->isSuperMipo();
}

// A null gimmick maps to MOVE_END_NONE, so empty cells and sides without a wall can be asked
// without a check at the caller.
GimmickInfo::EMoveEnd moveEndOf(const MipoGimmick* gimmick) {
    return gimmick ? GimmickInfo::getInstance()->getMoveEnd(gimmick->getGimmickId()) : GimmickInfo::MOVE_END_NONE;
}
}  // namespace

// Outside a move nothing reacts, but the cotton candy is recounted so that the next move compares
// against the current board. During a move, completion waits until refreshPendingCount returns to
// zero, which may be long after this method has returned.
void MipoMatrix::gimmickRefresh(const Fn& completion) {
    if (status != STATUS_MOVING) {
        cottonCandyCount = static_cast<int>(getInnerGimmickList(GIMMICK_COTTON_CANDY).size());
        if (completion) completion();
        return;
    }
    refreshPendingCount = 0;
    auto counted = std::make_shared<Fn>(completion);
    // Each reaction reports here once. Example with two reacting gimmicks: the method's own count
    // makes 1, the gimmicks raise it to 3, one reports during its call (2), the closing reaction()
    // gives 1, and the second gimmick's later report reaches 0 and runs completion.
    Fn reaction = [this, counted] {
        if (--refreshPendingCount == 0 && *counted) (*counted)();
    };
    // Every reaction is counted before any may report.
    ++refreshPendingCount;

    auto react = [this, &reaction](GimmickInfo::EMoveEnd step) {
        // The cells are looked up when the step runs, not once for the whole method, so a gimmick
        // changed by an earlier step is judged by what it is now.
        const std::vector<MipoCell*> cells =
            findMatrixList([step](MipoCell* c) { return moveEndOf(c->getInnerGimmick()) == step; });
        for (MipoCell* cell : cells) {
            MipoGimmick* gimmick = cell->getInnerGimmick();
            // The list is a snapshot; a reaction earlier in this loop may have emptied the cell
            // since.
            if (!gimmick) continue;
            // Counted before the call, because a gimmick may report before reactToMoveEnd returns.
            // A false result means no report will come, so the count is taken back; the method's
            // own count keeps it above zero here.
            ++refreshPendingCount;
            if (!gimmick->reactToMoveEnd(reaction)) --refreshPendingCount;
        }
    };
    react(GimmickInfo::MOVE_END_COUNT_DOWN);

    // Adds at most one cotton candy: sources are tried in random order until one has a target, and
    // those without one are dropped, which ends the loop. The list is taken by value, so the
    // caller can pass the same full list for a second pass.
    auto spread = [this, &reaction](std::vector<MipoCell*> sources, const CellPredicate& predicate) {
        while (!sources.empty()) {
            const size_t index = static_cast<size_t>(engine::Random::next()) % sources.size();
            MipoCell* source = sources[index];
            MipoCell* target = source->getCellChangeCotton(predicate);
            if (!target) {
                sources.erase(sources.begin() + static_cast<std::ptrdiff_t>(index));
                continue;
            }
            // Raised at once, even if the change itself waits for a maker's animation; the caller
            // compares this count to learn whether a target was found.
            ++cottonCandyCount;
            ++refreshPendingCount;
            MipoGimmick* inner = source->getInnerGimmick();
            // Captures reaction by value, since the maker may run it after gimmickRefresh has
            // returned. The tap callback is set after the change, when the target's inner gimmick
            // is the new one.
            auto change = [this, target, reaction] {
                target->changeMipoCotton(reaction);
                if (MipoGimmick* cotton = target->getInnerGimmick())
                    cotton->setTapCallback([this](MipoBase* m) { mipoOnTapped(m); });
            };
            if (inner && inner->getGimmickId() == GIMMICK_COTTON_CANDY_MAKER) {
                inner->playAction(change);
            } else {
                change();
            }
            return;
        }
    };
    if (cottonCandyCount != 0) {
        const std::vector<MipoCell*> list = getInnerGimmickList(GIMMICK_COTTON_CANDY);
        // Cotton candy spreads only if its number is the same as at the last count. Example: 3
        // before and 3 now, so one is added and 4 is kept; 3 before and 2 now, so nothing spreads
        // and 2 becomes the next baseline.
        const int old = cottonCandyCount;
        cottonCandyCount = static_cast<int>(list.size());
        if (old == cottonCandyCount) {
            spread(list, noSuperMipo);
            if (cottonCandyCount == old) spread(list, [](MipoCell*) { return true; });
        }
    } else {
        // Makers act only when the count was already zero on entry. If this move cleared the last
        // cotton candy, the branch above stores 0 and the makers wait for the next move.
        const std::vector<MipoCell*> makers = getInnerGimmickList(GIMMICK_COTTON_CANDY_MAKER);
        if (!makers.empty()) {
            spread(makers, noSuperMipo);
            if (cottonCandyCount == 0) spread(makers, [](MipoCell*) { return true; });
        }
    }

    react(GimmickInfo::MOVE_END_GROW_BACK);
    react(GimmickInfo::MOVE_END_CHANGE_PIECE);
    react(GimmickInfo::MOVE_END_SPIN);
    // Gives back the method's own count. With no reaction outstanding, completion runs right here.
    reaction();
}

std::vector<MipoCell*> MipoMatrix::getPropellerMipottoMipoList() const {
    return findMatrixList(
        [](MipoCell* c) { return c->getMipo() && c->getMipo()->getGimmickId() == GIMMICK_WALKING_2; });
}

void MipoMatrix::gimmickRefreshPropellerMipottoMipo(const Fn& completion) {
    if (status != STATUS_MOVING) {
        if (completion) completion();
        return;
    }
    std::vector<Mipo*> candidates;
    // The starting cells are noted before any swap, because the sort below needs them after the
    // pieces have changed cells.
    std::map<Mipo*, MipoCell*> startCell;
    for (MipoCell* cell : getPropellerMipottoMipoList()) {
        Mipo* piece = cell->getMipo();
        // Pieces on a cell with a goal player, pieces whose fill-moved flag is set and, below,
        // pieces inside a doughnut stay where they are this move.
        if (cell->hasGoalPlayer() || piece->getFillMovedFlg()) continue;
        if (cell->getOuterGimmick() && cell->getOuterGimmick()->getGimmickId() == GIMMICK_DOUGHNUT) continue;
        candidates.push_back(piece);
        startCell[piece] = cell;
    }
    if (candidates.empty()) {
        if (completion) completion();
        return;
    }
    std::vector<Mipo*> moved;
    std::vector<MipoBase*> displaced;
    for (Mipo* piece : candidates) {
        // Read afresh for each piece, since an earlier swap in this loop may have put it on
        // another cell.
        MipoCell* cell = piece->getMipoCell();
        MipoCell* target = cell->getSkillTargetMoveFront(true);
        if (!target) continue;
        // Taken before the swap overwrites the target's slots; null when the target is empty.
        MipoBase* other = target->getInner();
        if (Mipo* otherPiece = target->getMipo()) {
            cell->setMipo(otherPiece);
        } else {
            // Covers both a gimmick and an empty target: the inner gimmick, or null, moves back
            // into the cell the piece leaves.
            cell->setMipo(nullptr);
            cell->setInnerGimmick(target->getInnerGimmick());
            target->setInnerGimmick(nullptr);
        }
        target->setMipo(piece);
        // Keeps moved and displaced disjoint, so an occupant gets either a flight or a slide. A
        // piece pushed aside earlier that now flies itself leaves displaced, and one that has
        // already flown is not added to it.
        displaced.erase(std::remove(displaced.begin(), displaced.end(), piece), displaced.end());
        if (std::find(moved.begin(), moved.end(), piece) == moved.end()) moved.push_back(piece);
        if (other && std::find(displaced.begin(), displaced.end(), other) == displaced.end() &&
            std::find(moved.begin(), moved.end(), other) == moved.end())
            displaced.push_back(other);
    }
    if (moved.empty()) {
        if (completion) completion();
        return;
    }
    const bool turned = MipoCell::isTurned();
    // Larger starting j first, or larger i when the board is turned. Starts at j 2 and j 5 are
    // ordered 5, then 2, so the piece from j 2 comes last and carries the callback.
    std::stable_sort(moved.begin(), moved.end(), [&](Mipo* a, Mipo* b) {
        const auto& x = startCell[a]->getIndex();
        const auto& y = startCell[b]->getIndex();
        return turned ? x.i > y.i : x.j > y.j;
    });
    // The continuation is in place before any flight can end.
    std::vector<engine::RefPtr<MipoBase>> held(moved.begin(), moved.end());
    held.insert(held.end(), displaced.begin(), displaced.end());
    Fn then = completion;
    // The captured references keep the occupants alive until their positions are reset. The groups
    // are rebuilt after that, and a dead end found there leads to a shuffle before then runs.
    propellerCallback = [this, held, then] {
        for (const auto& occupant : held) occupant->resetPosition();
        refreshGroup(then);
    };
    for (size_t k = 0; k < moved.size(); ++k) {
        if (k + 1 < moved.size()) {
            moved[k]->playPropellerMipottoMoveAnime(nullptr, 0, 0);
        } else {
            moved[k]->playPropellerMipottoMoveAnime(
                [this] {
                    if (propellerCallback) {
                        // Called through a copy, so that assigning propellerCallback during the
                        // call cannot destroy the function being run.
                        Fn fn = propellerCallback;
                        fn();
                    }
                },
                0, PROPELLER_LAST_WALK_FRAMES);
        }
    }
    for (MipoBase* occupant : displaced) {
        MipoCell* back = occupant->getMipoCell() ? occupant->getMipoCell()->getBackDirection() : nullptr;
        MipoBase* companion = nullptr;
        // Only a normal piece that was not itself displaced is passed as the companion; otherwise
        // move gets null.
        if (back && back->getMipo() && back->getMipo()->getGimmickId() == GIMMICK_NORMAL &&
            std::find(displaced.begin(), displaced.end(), back->getMipo()) == displaced.end())
            companion = back->getMipo();
        occupant->move(companion, DISPLACED_MOVE_FRAMES);
    }
    AudioManager::getInstance()->playSE(AudioManager::SE_MIPOIDO);
}

void MipoMatrix::gimmickRefreshWall(const Fn& completion) {
    if (status != STATUS_MOVING) {
        if (completion) completion();
        return;
    }
    static const MipoCell::ECellDirection SIDES[] = {MipoCell::BACK,  MipoCell::RIGHT_BACK, MipoCell::RIGHT_FRONT,
                                                     MipoCell::FRONT, MipoCell::LEFT_FRONT, MipoCell::LEFT_BACK};
    // Each wall once, in the order the cells first meet it.
    std::vector<MipoGimmick*> walls;
    for (MipoCell* cell : cellList)
        for (MipoCell::ECellDirection side : SIDES) {
            MipoGimmick* wall = cell->getWall(side);
            // A wall between two cells is registered with both, so without the search it would be
            // switched twice.
            if (moveEndOf(wall) == GimmickInfo::MOVE_END_WALL_SWITCH &&
                std::find(walls.begin(), walls.end(), wall) == walls.end())
                walls.push_back(wall);
        }
    if (walls.empty()) {
        if (completion) completion();
        return;
    }
    Fn then = completion;
    // Runs after the last wall's switch. The goal is checked once the refill has ended, and the
    // status is set before the continuation, which runs whether or not the stage was cleared.
    Fn refill = [this, then] {
        mipoFill([this, then] {
            if (board_context::gameData()->checkGameClear()) {
                status = STATUS_CLEARED;
                playStageClear();
            }
            if (then) then();
        });
    };
    // The last to switch refills the board.
    for (size_t k = 0; k + 1 < walls.size(); ++k) walls[k]->reactToMoveEnd(nullptr);
    // The list is not empty here. With a single wall the loop above does nothing and this call
    // does both the switch and the refill.
    walls.back()->reactToMoveEnd(refill);
}
