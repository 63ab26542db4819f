// Turning the board's flow around, by hand or after every move, and the rainbow combinations that change every
// piece of the rainbow's kind into circle or line pieces before setting them all off.
#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCountMap.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Util/CommonUtil.h"

namespace {
// Pieces change one after another at this spacing: the first at frame 0, the second at 3, the
// third at 6.
constexpr int RAINBOW_STEP_FRAMES = 3;
}

// Costs a tap like any other move. It does not test isTurnable itself, and because it sets the
// moving status first, mipoTurnAround leaves that status alone.
void MipoMatrix::mipoTurnAroundOnManual() {
    GameData* data = board_context::gameData();
    data->registTap();
    goalArrivals = 0;
    headerSetTapCount(remainingTaps());
    status = STATUS_MOVING;
    // A manual turn is a move of its own: it gets the one shuffle a move may take.
    shuffledThisMove = false;
    mipoTurnAround([this] { checkGameEnd(Fn()); });
}

void MipoMatrix::mipoTurnAround(Fn completion) {
    stopHint();
    if ((status == STATUS_TUTORIAL || status == STATUS_WAIT_TAP) && guideInfo->getLevelCount() == 0)
        status = STATUS_TURNING;
    // Counter and completion must be ready before the loop, since cells with nothing to turn
    // report inside it; on a board where nothing turns, the last cell starts the fill from there.
    turnedCount = 0;
    turnCompletion = std::move(completion);
    int& turned = GameManager::getInstance()->turnedAround;
    // The shared direction switches between 0 and 1 before any piece or gimmick is told to turn.
    turned = turned == 0 ? 1 : 0;
    for (MipoCell* cell : cellList) {
        // The outer gimmick turns along but is not counted. Each cell must report exactly once,
        // through one of the three branches below, or the count would not match the number of
        // cells.
        if (MipoGimmick* outer = cell->getOuterGimmick(); outer && outer->isTurnGimmick()) outer->turnAround([] {});
        Mipo* piece = cell->getMipo();
        MipoGimmick* inner = cell->getInnerGimmick();
        if (piece && piece->isMovable()) {
            piece->turnAround([this] { onCompleteMipoTurnAround(); });
        } else if (inner && inner->isDeletable(nullptr) && inner->isTurnGimmick()) {
            inner->turnAround([this] { onCompleteMipoTurnAround(); });
        } else {
            onCompleteMipoTurnAround();
        }
    }
    headerTurnMissionMipo();
    if (mainGoalCell) mainGoalCell->turnAroundGoaledMipottoMipo();
    AudioManager::getInstance()->playSE(AudioManager::SE_MIPOANAJUMP);
}

// The fill waits for the last report: with 81 cells the first 80 return here. The completion is
// copied, so a later turn can replace the member without touching this one.
void MipoMatrix::onCompleteMipoTurnAround() {
    if (++turnedCount != static_cast<int>(cellList.size())) return;
    Fn completion = turnCompletion;
    mipoFill(completion ? completion : Fn([] {}));
}

// Lists all cells holding a normal piece of the rainbow's kind and changes them in turn through
// changer. With no such cell the completion runs at once, and the triggering piece then goes off
// alone.
void MipoMatrix::changeByRainbow(Fn completion, int mipoId, const RainbowChanger& changer) {
    rainbowDeleteList =
        findMatrixList([mipoId](MipoCell* c) { return c->getMipo() && c->getMipo()->isEqualNormalMipoId(mipoId); });
    if (rainbowDeleteList.empty()) {
        if (completion) completion();
        return;
    }
    MipoGroup* group = MipoGroup::create();
    for (MipoCell* cell : rainbowDeleteList) group->add(cell);
    // Counted before any change, while the pieces still have their normal kind.
    MipoCountMap map;
    group->aggregateToMapForRainbowChange(&map);
    rainbowChangeLog = map.makeDeleteLogWithoutScore(1, mipoId);
    // The change sweeps diagonally by i + j, and on equal sums the larger i goes first: (0,0),
    // then (1,0), then (0,1).
    std::stable_sort(rainbowDeleteList.begin(), rainbowDeleteList.end(), [](const MipoCell* a, const MipoCell* b) {
        const int sa = a->getIndex().i + a->getIndex().j;
        const int sb = b->getIndex().i + b->getIndex().j;
        return sa != sb ? sa < sb : a->getIndex().i > b->getIndex().i;
    });
    // The loop needs its own copy, because the completion may clear rainbowDeleteList.
    const std::vector<MipoCell*> cells = rainbowDeleteList;
    // Only the last change carries the completion.
    const Fn last = std::move(completion);
    for (size_t k = 0; k < cells.size(); ++k) {
        MipoCell* cell = cells[k];
        const int delay = static_cast<int>(k) * RAINBOW_STEP_FRAMES;
        // The last cell also has the longest delay: with five cells it starts at frame 12.
        Fn done = k + 1 == cells.size() ? last : Fn([] {});
        MipoGimmick* gimmick = cell->getGimmick();
        // A blocking gimmick takes the hit in place of its piece. That piece stays normal, so
        // deleteSuperMipoRainbow passes over it.
        if (gimmick && gimmick->isBlocking()) {
            gimmick->deleteGimmick(done, delay);
            cell->setProtectFlag(true);
        } else {
            changer(cell->getMipo(), done, delay);
        }
    }
}

void MipoMatrix::changeCircleByRainbow(Fn completion, int mipoId) {
    changeByRainbow(std::move(completion), mipoId,
                    [](Mipo* piece, Fn done, int delay) { piece->changeMipoByRainbow(std::move(done), 10001, delay); });
}

void MipoMatrix::changeLineByRainbow(Fn completion, int mipoId) {
    changeByRainbow(std::move(completion), mipoId, [](Mipo* piece, Fn done, int delay) {
        // The direction is drawn anew for each piece, so one combination can mix both line kinds.
        piece->changeMipoByRainbow(std::move(done), CommonUtil::RandomBool() ? 10003 : 10002, delay);
    });
}

// The trigger goes first, followed by those listed pieces that really became special. All go into
// one deletion, so they count as a single step of the move.
void MipoMatrix::deleteSuperMipoRainbow(const std::vector<MipoCell*>& cells, Mipo* trigger) {
    std::vector<MipoBase*> occupants{trigger};
    for (MipoCell* cell : cells)
        if (Mipo* piece = cell->getMipo(); piece && piece->isSuperMipo()) occupants.push_back(piece);
    deleteMipoGroup(occupants, Fn(), false);
}
