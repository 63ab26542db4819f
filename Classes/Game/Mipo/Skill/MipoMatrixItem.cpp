// The three in-stage items on the board: the hand bell removes the tapped occupant with everything deletable in
// its cell; the snow drum and the rainbow drum give the tapped piece their item id, so that the board's own
// deletion chain sets off the big cross or the rainbow.
#include <algorithm>

#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/PlayerData.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"

namespace {
constexpr GimmickId POPCORN = 1001;
// Points for an occupant that is not a normal piece, and the same again for its cover.
constexpr int HANDBELL_FIXED_SCORE = 50;

// An occupant without a player gives the origin instead of a null access.
engine::Vec2 playerPosition(const MipoBase* occupant) {
    return occupant->getMainPlayer() ? occupant->getMainPlayer()->getPosition() : engine::Vec2();
}

bool marked(const MipoBase* occupant) {
    return occupant->getScoreUpSkillMipoId() != -1;
}

GameLogData* playLog() {
    return GameManager::getInstance()->getGameLogData();
}
}  // namespace

void MipoMatrix::applyItemSnowDrum(MipoBase* target, Fn completion) {
    // The item id has to be on the piece before the deletion starts, as the deletion acts on what
    // the piece carries by then.
    target->setItemGimmickId(GIMMICK_ITEM_SNOW_DRUM);
    deleteMipoGroup(std::vector<MipoBase*>{target}, std::move(completion), false);
}

void MipoMatrix::applyItemRainbowDrum(MipoBase* target, Fn completion) {
    target->setItemGimmickId(GIMMICK_ITEM_RAINBOW_DRUM);
    engine::RefPtr<MipoGroup> group = MipoGroup::create();
    // The scan only decides which pieces show the wave; the deletion below is still given the
    // tapped piece alone.
    group->scanRainbow(target->getMipoCell(), cellList, true);
    resetProtectFlag();
    std::vector<MipoCell*> cells = group->getCells();
    // Ordered by diagonal: cells (0,2) and (1,1) both sum to 2 and come before (2,1) with 3. Being
    // stable, the sort leaves cells of one diagonal in scan order.
    std::stable_sort(cells.begin(), cells.end(), [](const MipoCell* a, const MipoCell* b) {
        return a->getIndex().i + a->getIndex().j < b->getIndex().i + b->getIndex().j;
    });
    std::vector<Mipo*> pieces;
    for (MipoCell* cell : cells)
        if (cell->getMipo()) pieces.push_back(cell->getMipo());
    // Without a wave no end callback would ever start the deletion, and the completion would be
    // lost.
    if (pieces.empty()) {
        deleteMipoGroup(std::vector<MipoBase*>{target}, std::move(completion), false);
        return;
    }
    // The deletion comes frames later, so the target is held until the last wave has ended.
    engine::RefPtr<MipoBase> held(target);
    // A wave from the top of the board, one frame apart; the deletion waits for the last one.
    for (size_t k = 0; k < pieces.size(); ++k) {
        UiAnime* wave = UiAnime::create("ef_puzzle_item");
        wave->setPosition(playerPosition(pieces[k]));
        pieces[k]->addChild(wave, 1);
        const bool last = k + 1 == pieces.size();
        // The player is held while it takes itself off its parent, which may otherwise free it in
        // the middle of its own callback.
        wave->setEndCallback([this, held, completion, last](engine::AnimePlayer* p) {
            engine::RefPtr<engine::AnimePlayer> keep(p);
            if (last) deleteMipoGroup(std::vector<MipoBase*>{held.get()}, completion, false);
            p->removeFromParent();
        });
        // The index is the start delay in frames. All waves play the same motion, so the one
        // started last is also the last to end.
        wave->play("ef_item_b3/item_b3", 1, 0, static_cast<int>(k));
    }
}

void MipoMatrix::applyItemHandbell(MipoBase* target, Fn completion) {
    const GimmickId id = target->getGimmickId();
    MipoCell* cell = target->getMipoCell();
    // Tested first, so that a walking piece inside a wrapper takes this way whatever else its id
    // matches. Without a wrapper it falls through to the tests below.
    if (isWalkingId(id) && cell && cell->getOuterGimmick()) {
        applyItemHandbellWalking(target, std::move(completion));
    } else if (target->isSuperMipo() || id == POPCORN || id == GIMMICK_COOKIE ||
               GimmickInfo::getInstance()->isCreamEclairGimmick(id)) {
        applyItemHandbellSpecial(target, std::move(completion));
    } else {
        applyItemHandbellOccupant(target, std::move(completion));
    }
}

void MipoMatrix::applyItemHandbellWalking(MipoBase* target, Fn completion) {
    auto* piece = static_cast<Mipo*>(target);
    MipoGimmick* wrapper = piece->getMipoCell()->getOuterGimmick();
    const int score = piece->getMipoScore();
    // Logged before the deletion, while the wrapper's id can still be read.
    playLog()->addOneHandBellLog(wrapper->getGimmickId(), piece->getMipoId(), marked(piece), score);
    scorePlayOneHandBellScore(score, playerPosition(piece));
    Fn countdown = makeHandbellDeleteCompletion([this, completion = std::move(completion)] {
        gimmickRemove([this, completion] { mipoFill([this, completion] { checkGameEnd(completion); }); });
    });
    // The count must equal the number of times the countdown will be called, and be set before the
    // first deletion can call it: one for the wrapper, and one more when a blocking wrapper also
    // has the piece play its release.
    setHandbellDeleteCount(1);
    const bool blocking = wrapper->isBlocking();
    if (blocking) setHandbellDeleteCount(2);
    wrapper->deleteGimmick(countdown, 0);
    if (blocking) piece->playReleaseDounut(countdown, 0);
}

void MipoMatrix::applyItemHandbellSpecial(MipoBase* target, Fn completion) {
    MipoCell* cell = target->getMipoCell();
    MipoGimmick* outer = cell->getOuterGimmick();
    // With no cover, or one that does not stop the deletion, the normal group deletion does the
    // work. The log call comes after it because it rewrites the latest entry.
    if (!outer || target->isDeletable(nullptr)) {
        deleteMipoGroup(std::vector<MipoBase*>{target}, std::move(completion), false);
        playLog()->modifyLastLogToOneHandbell();
        return;
    }
    // Held under a cover: a line turns with the flow before the cover goes.
    if (GameManager::getInstance()->turnedAround) {
        // The second test has to be an else: a vertical line just made horizontal would otherwise
        // be turned straight back.
        if (target->getGimmickId() == GIMMICK_LINE_V) {
            target->setGimmickId(GIMMICK_LINE_H);
        } else if (target->getGimmickId() == GIMMICK_LINE_H) {
            target->setGimmickId(GIMMICK_LINE_V);
        }
    }
    if (outer->isNeverDeletable()) {
        // Nothing can be taken; the move still ends, so that the board takes taps again.
        checkGameEnd(std::move(completion));
        return;
    }
    // The cover may be gone by the time its callback runs, so its ids are copied now and the
    // target is held.
    engine::RefPtr<MipoBase> held(target);
    const GimmickId outerId = outer->getGimmickId();
    const int outerMipoId = outer->getMipoId();
    outer->deleteGimmick(
        [this, held, completion, outerId, outerMipoId] {
            // The piece goes once its cover is off. The entry this leaves is marked as a hand bell
            // move, and then the cover is added to it with a score of 0.
            deleteMipoGroup(std::vector<MipoBase*>{held.get()}, completion, false);
            playLog()->modifyLastLogToOneHandbell();
            playLog()->appendOneHandBellLog(outerId, outerMipoId, 0);
        },
        0);
}

void MipoMatrix::applyItemHandbellOccupant(MipoBase* target, Fn completion) {
    MipoCell* cell = target->getMipoCell();
    MipoGimmick* outer = cell->getOuterGimmick();
    // The target can itself be the outer gimmick; it is then not scored and logged a second time
    // as its own cover.
    const bool outerCounts = outer && outer != target && !outer->isNeverDeletable();
    int pieceScore = 0;
    int outerScore = 0;
    // With a boss on the board no score pops up and both scores stay 0, also in the log. Otherwise
    // a normal piece worth 100 under a cover worth 80 shows 180, and any other covered occupant
    // shows 50 + 50 = 100.
    if (!existBoss()) {
        if (target->getGimmickId() == GIMMICK_NORMAL) {
            pieceScore = target->getMipoScore();
            outerScore = GameManager::getInstance()->getMyPlayerData()->getMipoScore(target->getMipoId());
        } else {
            pieceScore = outerScore = HANDBELL_FIXED_SCORE;
        }
        scorePlayOneHandBellScore(pieceScore + (outerCounts ? outerScore : 0), playerPosition(target));
    }
    if (!TutorialManager::getInstance()->isPlayingStageInfoAfterItem()) {
        playLog()->addOneHandBellLog(target->getInsideGimmickId(), target->getMipoId(), marked(target), pieceScore);
        if (outerCounts) playLog()->appendOneHandBellLog(outer->getGimmickId(), outer->getMipoId(), outerScore);
    }
    Fn countdown = makeHandbellDeleteCompletion([this, completion = std::move(completion)] {
        gimmickRemove([this, completion] { mipoFill([this, completion] { checkGameEnd(completion); }); });
    });
    // Counted before any deletion starts: one that ends at once must not start the chain early.
    std::vector<MipoBase*> started;
    if (Mipo* piece = cell->getMipo()) started.push_back(piece);
    for (MipoGimmick* g : {cell->getInnerGimmick(), outer})
        if (g && !g->isNeverDeletable()) started.push_back(g);
    // The extra one belongs to the call at the end of this method. A piece under a removable cover
    // gives 3: two deletions and that call.
    setHandbellDeleteCount(static_cast<int>(started.size()) + 1);
    for (MipoBase* occupant : started) {
        // Pieces and gimmicks share the list but are deleted through different methods, so the
        // type is checked for each.
        if (Mipo* piece = dynamic_cast<Mipo*>(occupant)) {
            piece->deleteFromCell(countdown, 0, false, 3);
        } else {
            static_cast<MipoGimmick*>(occupant)->deleteGimmick(countdown, 0);
        }
    }
    // Gives back the extra count. If nothing could be deleted this is the only call, and it alone
    // starts the removal, the refill and the end check.
    countdown();
}
