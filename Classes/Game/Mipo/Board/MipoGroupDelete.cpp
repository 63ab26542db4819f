// Deleting a group's area: every occupant goes with a delay that grows with its distance from the trigger,
// hit multi-hit gimmicks show their damage, neighbours look surprised, and a large normal group pulls its
// pieces into the tapped one, which becomes a special piece. The group reports once everything has ended.
#include <algorithm>

#include "Core/AudioManager.h"
#include "Data/Info/GimmickInfo.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"
#include "Game/Mipo/Score/PuzzleScoreAnimeManager.h"
#include "UI/UiAnime.h"

namespace {

// A cell that nothing in the table touches keeps this distance, so its delay stays finite: 99 * 3
// = 297 in a normal deletion.
constexpr int NO_NEIGHBOUR_DISTANCE = 99;

bool holdsPiece(MipoCell* cell) {
    return cell->hasMipo();
}

// Where an occupant's picture stands on the board, which the score layer shares.
engine::Vec2 picturePosition(MipoBase* occupant) {
    engine::Node* picture = occupant->getMainPlayer();
    return picture ? picture->getPosition() : occupant->getPosition();
}

}  // namespace

// Accepts null, so callers can pass a cell's getters straight in. A special piece that refuses the
// ordinary check still goes when it is the trigger itself and the caller allows it; other special
// pieces get no such exception.
bool MipoGroup::isDeletable(MipoBase* occupant, MipoCell* trigger, bool allowTriggerSpecial) {
    if (!occupant) return false;
    if (occupant->isDeletable(trigger)) return true;
    return occupant->isSuperMipo() && allowTriggerSpecial && occupant->getMipoCell() == trigger;
}

// --- Delays ---------------------------------------------------------------------------------------------------

void MipoGroup::calcCellDistance(MipoCell* cell, DistanceTable* table, int distance) {
    // Ends the walk at the group's edge and at the edge of the board, where links are null. A
    // trigger outside the group therefore leaves the table empty.
    if (!contains(cell)) return;
    auto it = table->find(cell);
    // The walk is depth-first, so a cell may first be reached by a detour, say at 5, and later at
    // 2. Only a strictly shorter way gets past this line; it overwrites the entry and walks the
    // neighbours again. That is also what ends the recursion.
    if (it != table->end() && it->second <= distance) return;
    (*table)[cell] = distance;
    for (MipoCell* next : {cell->getBack(), cell->getLeftBack(), cell->getRightBack(), cell->getFront(),
                           cell->getLeftFront(), cell->getRightFront()}) {
        calcCellDistance(next, table, distance + 1);
    }
}

// Takes the smallest distance among the table's cells that border the list, plus one: neighbours
// at 4 and 2 give 3. With several cells in the list, the one nearest the trigger decides.
int MipoGroup::calcDistance(const DistanceTable& table, const std::vector<MipoCell*>& list) {
    int result = NO_NEIGHBOUR_DISTANCE;
    for (MipoCell* cell : list) {
        for (const auto& [x, d] : table) {
            if (d + 1 < result && cell->isNeighboring(x)) result = d + 1;
        }
    }
    return result;
}

int MipoGroup::calcDistance(const DistanceTable& table, MipoCell* cell) {
    // A large gimmick covers several cells, and all of them are measured, so it reacts as soon as
    // the deletion reaches its nearest side.
    if (MipoBase* large = cell->getLargeGimmick()) return calcDistance(table, large->getMipoCellList());
    return calcDistance(table, std::vector<MipoCell*>{cell});
}

MipoGroup::DistanceTable MipoGroup::calcDistance(MipoCell* trigger, int kind) {
    DistanceTable table;
    if (kind == GIMMICK_COMBI_BIG_WAVE) {
        // Row by row from the top of the board.
        for (MipoCell* c : cells) table[c] = c->getIndex().i + c->getIndex().j;
        for (auto& [c, hits] : hitCells) table[c] = c->getIndex().i + c->getIndex().j;
        // Set last, because the row rule above has already given the trigger its own value.
        // Elsewhere the cell (2, 3) gets 5, which becomes a delay of 15.
        table[trigger] = 0;
    } else if (kind == GIMMICK_RAINBOW) {
        // Piece by piece from the top, left to right on screen.
        std::vector<MipoCell*> order;
        std::copy_if(cells.begin(), cells.end(), std::back_inserter(order), holdsPiece);
        // Equal i + j means the same row, where the larger i comes first: (3, 1), (2, 2), (1, 3),
        // and only then (3, 2).
        std::stable_sort(order.begin(), order.end(), [](MipoCell* a, MipoCell* b) {
            int sa = a->getIndex().i + a->getIndex().j;
            int sb = b->getIndex().i + b->getIndex().j;
            if (sa != sb) return sa < sb;
            return a->getIndex().i > b->getIndex().i;
        });
        for (size_t k = 0; k < order.size(); ++k) table[order[k]] = static_cast<int>(k);
        // Cells without a piece and hit cells are measured against this copy. Measured against the
        // growing table, a cell that had just received its distance would count as a source for
        // the next one.
        const DistanceTable numbered = table;
        for (MipoCell* c : cells) {
            if (!numbered.count(c)) table[c] = calcDistance(numbered, c);
        }
        for (auto& [c, hits] : hitCells) table[c] = calcDistance(numbered, c);
        table[trigger] = 0;
    } else if (kind == GIMMICK_NORMAL) {
        calcCellDistance(trigger, &table, 0);
        for (auto& [c, hits] : hitCells) table[c] = calcDistance(table, c);
    } else {
        // Any other kind, including a missing trigger or one without an inner occupant, starts
        // everything at once.
        for (MipoCell* c : cells) table[c] = 0;
        for (auto& [c, hits] : hitCells) table[c] = 0;
    }
    return table;
}

// Collects the cells just outside the group, each once and in the order they are found. Members of
// the group and protected cells are left out before neighborAccept is asked.
void MipoGroup::constructNeighborVect(std::vector<MipoCell*>* out, const Accept& cellAccept,
                                      const Accept& neighborAccept) {
    out->clear();
    for (MipoCell* c : cells) {
        if (!cellAccept(c)) continue;
        for (MipoCell* n : c->getNeighborCellList(nullptr, true)) {
            if (contains(n) || n->getProtectFlag()) continue;
            if (std::find(out->begin(), out->end(), n) != out->end()) continue;
            if (neighborAccept(n)) out->push_back(n);
        }
    }
}

// --- Deleting the area -----------------------------------------------------------------------------------------

void MipoGroup::deleteMipo(MipoCell* trigger, bool withScore, int unitScore, bool allowTriggerSpecial) {
    // A report that comes at once can end the deletion, whose callback may release this group.
    engine::RefPtr<MipoGroup> keep = this;
    // Stored in the group because addMipoScore and addGimmickScore read both values.
    showScore = withScore;
    gimmickUnitScore = unitScore;
    MipoBase* first = trigger ? trigger->getInner() : nullptr;
    const GimmickId kind = first ? first->getGimmickId() : GIMMICK_NONE;
    const bool makeSpecial = kind == GIMMICK_NORMAL && getDestinationSuperDrumId() != GIMMICK_NORMAL;
    // The three counters must be reset before any animation starts, since a completion may arrive
    // during the call that starts it.
    completedCount = 0;
    pendingDeleteAnimeCount = 0;
    pendingMoveCount = 0;
    // Kept in a member because it is needed only at the very end, when callbackOnMoveForDelete
    // turns the trigger into the special piece.
    if (makeSpecial) destinationGimmickId = getDestinationSuperDrumId();

    std::vector<MipoCell*> surprised;
    constructNeighborVect(&surprised, holdsPiece, holdsPiece);
    for (MipoCell* c : surprised) c->getMipo()->playMipoSurprised();

    const DistanceTable table = calcDistance(trigger, kind);
    // Turns a distance into a delay: distance 4 waits 8 in a rainbow deletion and 12 in the
    // others.
    const int step = kind == GIMMICK_RAINBOW ? 2 : 3;
    auto delayOf = [&](MipoCell* c) {
        auto it = table.find(c);
        return (it == table.end() ? 0 : it->second) * step;
    };

    for (auto& [c, hits] : hitCells) {
        int delay = delayOf(c);
        // The lambda below needs a plain variable, because C++17 does not let it capture the
        // structured binding hits.
        int count = hits;
        c->every([&](MipoBase* occupant) {
            if (occupant->isDeletable(nullptr)) occupant->playDamage(count, delay);
        });
    }

    // With no cells no completion would ever arrive, so the report is made here. It does not wait
    // for the damage animations started above.
    if (cells.empty()) {
        if (onDeletedCallback) {
            // Called through a copy, so the callback may replace onDeletedCallback while it is
            // still running.
            std::function<void()> done = onDeletedCallback;
            done();
        }
        return;
    }

    // The loop walks a copy because completions can run inside it and may lead to changes in
    // cells.
    const std::vector<MipoCell*> area = cells;
    for (MipoCell* c : area) {
        const int delay = delayOf(c);
        auto done = [this, makeSpecial, trigger] { onCompleteDeleteMipo(makeSpecial, trigger); };
        Mipo* piece = c->getMipo();
        MipoGimmick* inner = c->getInnerGimmick();
        MipoGimmick* outer = c->getOuterGimmick();
        if (isDeletable(piece, trigger, allowTriggerSpecial)) {
            if (isDeletable(outer, trigger, allowTriggerSpecial)) {
                // This cell will report twice, once for the piece and once for the outer gimmick,
                // so one report is taken off in advance. With 5 cells and one such pair, the count
                // starts from -1 and six reports bring it to 5. It must come before deleteGimmick,
                // which may report at once.
                completedCount -= 1;
                outer->deleteGimmick(done, delay);
                addGimmickScore(outer, delay, engine::Vec2(0, 30));
            }
            if (showScore) addMipoScore(piece, delay);
            if (kind == GIMMICK_NORMAL && !makeSpecial) {
                piece->deleteFromCell(done, delay, false, 3);
            } else if (kind == GIMMICK_NORMAL && c == trigger) {
                piece->changeMipoBefore(done, MipoBase::ANIME_EFFECT_DELETE_OVER);
            } else if (kind == GIMMICK_NORMAL) {
                // Counts a move that starts only later, in moveAndDeleteForChangeDrum. While it is
                // open, the delete animations cannot trigger the final step by themselves. The
                // pieces counted here must be the ones moved there, or the count never reaches
                // zero.
                pendingMoveCount += 1;
                piece->playDeleteAction(done, delay);
                piece->playDeleteSE(delay, 3);
                pendingDeleteAnimeCount += 1;
                piece->playDeleteNormalMipoAnime(delay, [this, trigger] { waitOnDeleteNormalMipo(trigger); });
            } else if (kind == GIMMICK_RAINBOW || kind == GIMMICK_COMBI_BIG_WAVE) {
                piece->deleteFromCell(done, delay, c != trigger, step);
            } else if (kind == GIMMICK_ITEM_RAINBOW_DRUM) {
                piece->deleteFromCell(done, delay, true, step);
            } else {
                piece->deleteFromCell(done, delay, false, step);
            }
        } else if (isDeletable(inner, trigger, allowTriggerSpecial)) {
            inner->deleteGimmick(done, delay);
            addGimmickScore(inner, delay, engine::Vec2(0, 0));
        } else if (isDeletable(outer, trigger, allowTriggerSpecial)) {
            // The piece inside a doughnut is released, not deleted, and that reports as well. As
            // above, one report is taken off so that the cell counts once.
            if (piece && outer->getGimmickId() == GIMMICK_DOUGHNUT) {
                completedCount -= 1;
                piece->playReleaseDounut(done, delay);
            }
            outer->deleteGimmick(done, delay);
            addGimmickScore(outer, delay, engine::Vec2(0, 0));
        } else {
            // A cell without an occupant still counts as one arrival of the move's score count-up. The boss's
            // does not: counted, it would leave the last piece's points late, and the total would never be sent.
            if (!c->getBoss()) PuzzleScoreAnimeManager::getInstance()->forciblyEndCountUp();
            // A cell with nothing to delete reports at once, because the total is compared with
            // the number of cells. If it is the last one, the whole deletion ends inside this
            // loop.
            onCompleteDeleteMipo(makeSpecial, trigger);
        }
    }
}

// Every cell must add exactly one to the count in the end: a missing report stalls the move, and a
// surplus one ends it early. When a special piece is due, the callback is held back and the pieces
// move first.
void MipoGroup::onCompleteDeleteMipo(bool makeSpecial, MipoCell* trigger) {
    completedCount += 1;
    if (completedCount != static_cast<int>(cells.size())) return;
    if (makeSpecial) {
        moveAndDeleteForChangeDrum(trigger);
    } else if (onDeletedCallback) {
        std::function<void()> done = onDeletedCallback;
        done();
    }
}

// --- Making the special piece --------------------------------------------------------------------------------------

void MipoGroup::moveAndDeleteForChangeDrum(MipoCell* trigger) {
    AudioManager::getInstance()->playSE(AudioManager::SE_MIPOIDO);
    const std::vector<MipoCell*> area = cells;
    for (MipoCell* c : area) {
        Mipo* piece = c->getMipo();
        // Leaves out the trigger, which stays as the target, and cells whose occupant was a
        // gimmick or whose piece is not being deleted.
        if (c == trigger || !piece || !piece->isDeleteTarget()) continue;
        piece->moveForDelete(trigger->getIndex(), [this, trigger] { waitOnMoveForDelete(trigger); });
    }
}

// Moves and delete animations finish in no fixed order. This method and waitOnDeleteNormalMipo
// each lower their own counter and test both, so only the very last event starts the final step. A
// group of four pieces waits for three moves and three animations.
void MipoGroup::waitOnMoveForDelete(MipoCell* trigger) {
    pendingMoveCount -= 1;
    if (pendingMoveCount == 0 && pendingDeleteAnimeCount == 0) callbackOnMoveForDelete(trigger);
}

void MipoGroup::waitOnDeleteNormalMipo(MipoCell* trigger) {
    pendingDeleteAnimeCount -= 1;
    if (pendingDeleteAnimeCount == 0 && pendingMoveCount == 0) callbackOnMoveForDelete(trigger);
}

// The pieces stay in their cells until now because the moves and animations still needed them. The
// trigger keeps its piece, which is changed in place.
void MipoGroup::callbackOnMoveForDelete(MipoCell* trigger) {
    for (MipoCell* c : cells) {
        Mipo* piece = c->getMipo();
        if (c != trigger && piece && piece->isDeleteTarget()) piece->removeFromCell();
    }
    // The group reports once the new special piece has appeared.
    trigger->getMipo()->changeMipoAfter(onDeletedCallback, destinationGimmickId);
}

// --- Scores and the boss ---------------------------------------------------------------------------------------------

void MipoGroup::addMipoScore(Mipo* piece, int delay) {
    if (!showScore) return;
    PuzzleScoreAnimeManager::getInstance()->playNormalScore(piece->getMipoScore(), picturePosition(piece), delay);
}

void MipoGroup::addGimmickScore(MipoGimmick* gimmick, int delay, const engine::Vec2& offset) {
    if (!showScore) return;
    // The points are the gimmick's delete count times the unit score of this deletion: a count of
    // 2 at 50 gives 100.
    const int score = GimmickInfo::getInstance()->getDeleteCount(gimmick->getGimmickId()) * gimmickUnitScore;
    PuzzleScoreAnimeManager::getInstance()->playNormalScore(score, picturePosition(gimmick) + offset, delay);
}

// True as soon as one cell of the group lies in the boss's hit list. A cell with a hole or a
// doughnut does not pass, even when it is in that list.
bool MipoGroup::checkHitBoss(MipoBoss* boss) {
    const std::vector<MipoCell*> hitList = boss->getHitCellList();
    auto passes = [&](MipoCell* c) {
        const MipoGimmick* g = c->getGimmickConst();
        if (g && (g->getGimmickId() == GIMMICK_HOLE || g->getGimmickId() == GIMMICK_DOUGHNUT)) return false;
        return std::find(hitList.begin(), hitList.end(), c) != hitList.end();
    };
    for (MipoCell* c : cells) {
        // For a large gimmick every covered cell is tested, so it reaches the boss with any part
        // of its area.
        if (MipoBase* large = c->getLargeGimmick()) {
            for (MipoCell* covered : large->getMipoCellList()) {
                if (passes(covered)) return true;
            }
        } else if (passes(c)) {
            return true;
        }
    }
    return false;
}
