// The end of every move: the clear check, the automatic turn-around, the refresh chain of boss and gimmicks,
// the next mission phase, the group check, and either the next tap or the stage's failure.
#include "Core/GimmickId.h"
#include "Data/Info/GameData.h"
#include "Data/Info/RuleChangeInfo.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Board/MipoMatrixContext.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"

// The caller's completion waits in endCompletion while a chain of asynchronous steps settles the
// board, and each way through the chain ends in checkGameEndCallback, which hands it back. A
// cleared stage leaves the chain early; otherwise an automatic turn may come first, then
// refreshMatrix, checkPhaseClear, perhaps a new phase, and endOfMove. The field holds a single
// completion, so a second check must not start before the first has reported.
void MipoMatrix::checkGameEnd(Fn completion) {
    endCompletion = std::move(completion);
    if (status == STATUS_CLEARED) {
        checkGameEndCallback();
        return;
    }
    GameData* data = board_context::gameData();
    if (data->checkGameClear()) {
        status = STATUS_CLEARED;
        checkGameEndCallback();
        playStageClear();
        return;
    }
    // A skill runs under STATUS_SKILL_ACTING, so its move does not turn the board. The turn can
    // change what the clear check sees, so the check is repeated when it ends.
    if (status == STATUS_MOVING && data->rule.turnMode == 1) {
        mipoTurnAround([this] {
            if (board_context::gameData()->checkGameClear()) {
                status = STATUS_CLEARED;
                checkGameEndCallback();
                playStageClear();
            } else {
                refreshMatrix();
            }
        });
        wndTurnFlagAuto();
        return;
    }
    refreshMatrix();
}

// Empties the field before the call, so the completion may start another checkGameEnd without its
// new callback being wiped.
void MipoMatrix::checkGameEndCallback() {
    afterTapFill = false;
    Fn completion = std::move(endCompletion);
    endCompletion = nullptr;
    if (completion) completion();
}

void MipoMatrix::refreshMatrix() {
    moveBossWithCheck([this] {
        gimmickRefresh([this] {
            gimmickRefreshWall([this] {
                gimmickRefreshPropellerMipottoMipo([this] {
                    // The flags mark what happened during this move; they are reset after the four
                    // refresh steps, which can still read them.
                    clearMipoBaseFlg();
                    replayAnime();
                    // A refill of the wall refresh can clear the stage; the clear sequence owns the board from then
                    // on, so no phase, shuffle or tap check may follow.
                    if (status == STATUS_CLEARED) {
                        checkGameEndCallback();
                        return;
                    }
                    checkPhaseClear();
                });
            });
        });
    });
}

void MipoMatrix::clearMipoBaseFlg() {
    for (MipoCell* cell : cellList) {
        for (MipoBase* occupant :
             {static_cast<MipoBase*>(cell->getMipo()), static_cast<MipoBase*>(cell->getOuterGimmick()),
              static_cast<MipoBase*>(cell->getInnerGimmick())}) {
            if (!occupant) continue;
            occupant->setFillMovedFlg(false);
            occupant->setChangeGimmickIdFlg(false);
        }
    }
}

void MipoMatrix::replayAnime() {
    for (MipoCell* cell : cellList)
        if (MipoGimmick* outer = cell->getOuterGimmick(); outer && outer->getGimmickId() == GIMMICK_JELLY_PORTRAIT)
            outer->replayAnime();
}

// When the phase is done but missionPhaseOk is not yet set, the move stays open until the header's
// event arrives, and endCompletion waits with it.
void MipoMatrix::checkPhaseClear() {
    if (!board_context::gameData()->checkPhaseClear()) {
        playNextPhaseCallback();
    } else if (missionPhaseOk) {
        playNextPhase();
    } else {
        eventHolder.addOneTimeListener("event_PuzzleHeaderMissionPhaseOK",
                                       [this](engine::EventCustom*) { playNextPhase(); });
    }
}

void MipoMatrix::playNextPhase() {
    GameData* data = board_context::gameData();
    // The rule change is asked before the increment, with the phase being left; the header and the
    // stage rows then use the new one.
    RuleChangeInfo::getInstance()->checkRuleChangePhase(data->getMissionPhase());
    data->missionPhase += 1;
    headerPlayMissionUnlock(data->missionPhase);
    stageSet(board_context::stageRows(board_context::stageId(), data->missionPhase),
             [this] { playNextPhaseCallback(); });
}

void MipoMatrix::playNextPhaseCallback() {
    missionPhaseOk = false;
    refreshGroup([this] { endOfMove(); });
}

// With a maximum of 20 taps, tapCount 19 returns to waiting for a tap and 20 fails the stage. A
// finished skill goes back to waiting without event_TapEnd.
void MipoMatrix::endOfMove() {
    GameData* data = board_context::gameData();
    if (data->tapCount < data->getMaxTapCount()) {
        if (status == STATUS_SKILL_ACTING) {
            status = STATUS_WAIT_TAP;
        } else if (status == STATUS_MOVING) {
            status = STATUS_WAIT_TAP;
            EventManager::dispatch("event_TapEnd");
        }
    } else {
        playStageFail(RESULT_STAGE_FAILED);
    }
    checkGameEndCallback();
}

void MipoMatrix::playStageFail(EResultCode code) {
    EventManager::dispatch("event_FotterPobbinkaStop");
    if (onGameEnd) onGameEnd(code);
}
