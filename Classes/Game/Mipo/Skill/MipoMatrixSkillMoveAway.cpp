// Move-away skills 301 to 304 slide pieces off the board one after another. The pieces are taken away, not
// deleted: nothing scores and no gimmick reacts; the board is refilled and the end-of-move check runs.
#include <algorithm>
#include <cmath>

#include "Core/AudioManager.h"
#include "Core/GimmickId.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/MainQueue.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Skill/SkillCue.h"
#include "Game/Mipo/Skill/SkillShuffle.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Each skill gathers its pieces, and runMoveAway installs the handlers that slide them off. On the
// apply cue one slide per piece is started with a delay that never shrinks from one piece to the
// next. The end of each slide reaches onCompleteSkillMoveAway, which posts the removal to the main
// queue; for the last piece it also runs the skill callback, which refills the board and checks
// for the end of the game. The order of the selection therefore decides both the stagger and which
// piece finishes the skill.
bool deletableNormal(const Mipo* piece) {
    return piece && piece->getGimmickId() == GIMMICK_NORMAL && piece->isDeletable(nullptr);
}

// How the slides of a selection start: one step apart, or one step per screen column.
enum class Stagger { PerPiece, PerColumn };

void playSound() {
    AudioManager::getInstance()->playSE(AudioManager::SE_MIPOANAJUMP);
}
}  // namespace

namespace {
// Installs the completion callback, the cue handler and a force function that empties the cells
// without any slide. The lambdas copy the selection, so the caller's vector may go out of scope
// before the first cue arrives.
void runMoveAway(MipoMatrix* board, int skillType, const std::vector<Mipo*>& selection, const MipoMatrix::Fn& callback,
                 Stagger stagger, Mipo* chainSource) {
    board->setApplySkillCallback([board, callback] { board->applySkillMoveAwayCallback(callback); });
    board->initApplySkill(
        [board, skillType, selection, stagger, chainSource](int cue, int, int step) {
            if (cue == CUE_APPLY) {
                // An apply cue that arrives once the skill counts as applied is dropped, so the
                // slides do not start twice.
                if (board->isSkillApplied()) return;
                int delay = 0;
                int lastColumn = 0;
                for (size_t k = 0; k < selection.size(); ++k) {
                    Mipo* piece = selection[k];
                    const bool last = k + 1 == selection.size();
                    if (stagger == Stagger::PerColumn) {
                        const int column = static_cast<int>(piece->getMainPlayer()->getPosition().x);
                        // The first piece is exempt because lastColumn starts at 0 and would
                        // otherwise cost it a step. With a step of 3, pieces at x 100, 100 and 180
                        // get the delays 0, 0 and 3.
                        if (k > 0 && column != lastColumn) delay += step;
                        lastColumn = column;
                        playSound();
                    } else {
                        CommonUtil::DelayFrame(board, playSound, delay);
                    }
                    if (last) board->setSkillStatus(MipoMatrix::SKILL_APPLIED_BY_OPERATION);
                    // The end callback copies this reference, so the piece stays alive until its
                    // slide has reported back.
                    engine::RefPtr<Mipo> held(piece);
                    piece->playActiveSkillAnime(
                        skillType, 0, [board, held, last] { board->onCompleteSkillMoveAway(held.get(), last); }, delay,
                        0);
                    // Added after the piece has started, so the first one does not wait: a step of
                    // 4 gives the delays 0, 4, 8.
                    if (stagger == Stagger::PerPiece) delay += step;
                }
            } else if (chainSource && (cue == CUE_STOP_1 || cue == CUE_GLOW)) {
                // The source of a chain does not slide and is not in the selection, so these two
                // cues are sent to it alone.
                board->playSkillAnimeCommon(cue, {chainSource});
            } else {
                board->playSkillAnimeCommon(cue, selection);
            }
        },
        MipoMatrix::SKILL_STARTED);
    board->setApplySkillForceFunc([selection] {
        for (Mipo* piece : selection) piece->removeFromCell();
    });
}
}  // namespace

void MipoMatrix::applySkillMoveAway(MipoCell* target, const Fn& callback, int count) {
    Mipo* source = target->getMipo();
    const int b = source->getMipoId();
    std::vector<Mipo*> selection =
        findMatrixMipoList([this, target, b](MipoCell* c) { return c != target && hasDeletableNormalMipo(c, b); });
    skill_shuffle::cappedPick(selection, count);
    // Added after the cap, so that the pick cannot drop the target's own piece.
    selection.push_back(source);
    sortMipoList(selection);
    runMoveAway(this, 301, selection, callback, Stagger::PerPiece, nullptr);
}

void MipoMatrix::applySkillMoveAwayNeighbor(MipoCell* target, const Fn& callback, int count) {
    std::vector<Mipo*> selection;
    for (MipoCell* cell : target->getNearCell([](MipoCell* c) { return deletableNormal(c->getMipo()); }, count + 1))
        if (cell->getMipo()) selection.push_back(cell->getMipo());
    // PerColumn compares a piece only with the one before it, so equal columns must stand
    // together. Unsorted, x 100, 180, 100 would give three different delays instead of two.
    std::sort(selection.begin(), selection.end(), [](Mipo* a, Mipo* b) {
        return a->getMainPlayer()->getPosition().x < b->getMainPlayer()->getPosition().x;
    });
    runMoveAway(this, 302, selection, callback, Stagger::PerColumn, nullptr);
}

std::vector<MipoCell*> MipoMatrix::applySkillMoveAwayExcept(int mipoId, const Fn& callback, int count) {
    std::vector<Mipo*> selection = findMatrixMipoList(
        [mipoId](MipoCell* c) { return deletableNormal(c->getMipo()) && !c->getMipo()->isEqualMipoId(mipoId); });
    skill_shuffle::cappedPick(selection, count);
    sortMipoList(selection);
    // The cells are noted before the run starts, while the pieces still sit in them, and are
    // returned in slide order.
    std::vector<MipoCell*> cells;
    cells.reserve(selection.size());
    for (Mipo* piece : selection) cells.push_back(piece->getMipoCell());
    runMoveAway(this, 303, selection, callback, Stagger::PerPiece, nullptr);
    return cells;
}

std::vector<MipoCell*> MipoMatrix::applySkillMoveAwayChain(MipoCell* target, const Fn& callback, int count) {
    // One cell more than count is asked for because the first entry is dropped below: a count of 5
    // asks for 6 and slides at most 5.
    std::vector<MipoCell*> cells =
        target->getChainCell([target](MipoCell* c) { return c != target && deletableNormal(c->getMipo()); }, count + 1);
    if (!cells.empty()) cells.erase(cells.begin());
    std::vector<Mipo*> selection;
    selection.reserve(cells.size());
    for (MipoCell* cell : cells) selection.push_back(cell->getMipo());
    runMoveAway(this, 304, selection, callback, Stagger::PerPiece, target->getMipo());
    return cells;
}

void MipoMatrix::applySkillMoveAwayCallback(const Fn& callback) {
    stopSelectableGuide(nullptr);
    // The end check is handed to the fill as its continuation, so that it judges the refilled
    // board.
    mipoFill([this, callback] { checkGameEnd(callback); });
}

void MipoMatrix::onCompleteSkillMoveAway(Mipo* piece, bool isLast) {
    // Not inside the slide's own end callback: the piece leaves its cell and the board once that has returned.
    engine::RefPtr<Mipo> held(piece);
    engine::RefPtr<MipoMatrix> board(this);
    engine::MainQueue::post([held, board, isLast] {
        if (!isLast) {
            held->removeFromCell();
            return;
        }
        // The cell must be empty before the skill callback, since that starts the refill. The
        // piece itself leaves the board last.
        held->clearCell();
        board->applySkillCallback();
        held->removeFromParent();
    });
}
