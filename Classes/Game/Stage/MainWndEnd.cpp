// The end of a stage: the guide character's end motion, the bonus effects of a clear, the continue offer of a
// failure, and the one result request whose answer decides the map's creation code before the window closes.
#include <rapidjson/document.h>

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/StageResult.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Stage/ContinueDialog.h"
#include "Game/Stage/MainWnd.h"
#include "Game/Stage/PuzzleHeaderUI.h"
#include "Net/HttpData.h"
#include "Net/NetServices.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

// Reads the live game state afresh on each call instead of keeping a pointer in this file.
GameData* game() {
    return GameManager::getInstance()->getGameData();
}

// Judges by the last event id alone, so the continue limit and the result code below both follow
// the same test.
bool isRankingFest() {
    return EventInfo::getInstance()->isRankingFest(game()->getLastEventId());
}

// The handler is optional: while none is set, the call does nothing.
void showEventEnded() {
    if (NetServices::get().showEventEnded) NetServices::get().showEventEnded();
}

}  // namespace

// Picks the banner for the way the stage ended and hangs the rest of the ending on that banner's
// end callback. Clears go on to playClearChain, failures to the continue offer or straight to
// noContinueFunc. A code outside the four cases still sets stageEnded but returns before gameStop,
// so it gets neither banner nor sound.
void MainWnd::onGameEnd(EResultCode code) {
    stageEnded = true;
    switch (code) {
        case RESULT_STAGE_CLEAR: {
            // One true condition is enough for the item banner: a power drink, a point event or a
            // score bonus. The special clear has a single banner and skips this test.
            const bool item = game()->usePowerDrink() ||
                              EventInfo::getInstance()->isPointEvent(game()->getLastEventId()) ||
                              EventInfo::getInstance()->isScoreBonusPoint();
            playEffect(item ? "anm_result_clear/clear_mipogami_item" : "anm_result_clear/clear_mipogami",
                       [this](engine::AnimePlayer*) { playClearChain(RESULT_STAGE_CLEAR); });
            break;
        }
        case RESULT_STAGE_CLEAR_SPECIAL:
            playEffect("anm_result_bonus/bonus_mipogami_fadeout",
                       [this](engine::AnimePlayer*) { playClearChain(RESULT_STAGE_CLEAR_SPECIAL); });
            break;
        case RESULT_STAGE_FAILED:
        case RESULT_STAGE_FAILED_DEAD_END:
            playEffect("anm_result_failed/failed_mipogami_appear", [this, code](engine::AnimePlayer*) {
                playLoopEffect("anm_result_failed/failed_mipogami_loop");
                // Only a plain failure may be continued. A dead end gets the same banner and loop
                // but goes directly to the fade-out.
                if (code == RESULT_STAGE_FAILED)
                    checkAndDoContinue();
                else
                    noContinueFunc();
            });
            break;
        default:
            return;
    }
    // gameStop compares with RESULT_STAGE_FAILED only, so a dead end is passed on as that code to
    // get the failure sound. This runs right after the banner starts, not after it ends.
    gameStop(code == RESULT_STAGE_FAILED_DEAD_END ? RESULT_STAGE_FAILED : code);
}

// Runs the bonus effects strictly one after another by handing each the next as its completion:
// fest score, item score, event points, then the result. The result goes out only once all three
// have called back, so a new step must call its completion as well.
void MainWnd::playClearChain(EResultCode code) {
    playFestScoreUpEffect([this, code] {
        playScoreUpItemEffect([this, code] { playEventPointStageClear([this, code] { sendResultAndClose(code); }); });
    });
}

// RESULT_STAGE_CLEAR_SPECIAL matches neither test and gets no sound here, while the light effect
// is cleared for every code.
void MainWnd::gameStop(EResultCode code) {
    if (code == RESULT_STAGE_CLEAR) AudioManager::getInstance()->playSE(AudioManager::SE_STAGECLEAR);
    if (code == RESULT_STAGE_FAILED) AudioManager::getInstance()->playSE(AudioManager::SE_STAGENOTCLEAR);
    clearLightEffect();
}

// The count is of continues already bought. Outside a ranking fest 0 and 1 pass and 2 is refused,
// which allows two continues; in a fest only 0 passes, which allows one.
bool MainWnd::canContinue(int continueCount, bool rankingFest) {
    return continueCount <= (rankingFest ? 0 : 1);
}

// Also the way back into the offer after a changed shop or a visit to the ruby shop, so the limit
// and the sale are checked again each time.
void MainWnd::checkAndDoContinue() {
    if (!canContinue(game()->getContinueCount(), isRankingFest())) {
        noContinueFunc();
        return;
    }
    setHeaderZOrder(Z_HEADER_OVER_CONTINUE);
    // The offer says itself that the moves ran out: the failure banner waits out of sight behind it, and the
    // restart or the fade-out that follows the offer replaces it.
    if (effectPlayer) effectPlayer->setVisible(false);
    // An open sale entry means the discount applies. The flag is kept in a member so that the
    // dialog, the affordability check and the purchase request all use the same price.
    continueDiscountFlg = GameInfo::getInstance()->getOpenSaleEventData(4) != nullptr;
    showMapHeaderMiniUI();
    openDialog(
        ContinueDialog::createWithDiscountFlg(continueDiscountFlg),
        [this](EResultCode code) { onCloseContinueDialog(code); }, Z_CONTINUE_DIALOG);
}

void MainWnd::onCloseContinueDialog(EResultCode code) {
    if (code == RESULT_SHOP_CHANGED) {
        // The mini header goes first because checkAndDoContinue puts it up again with the new
        // offer.
        removeMapHeaderMiniUI();
        checkAndDoContinue();
        return;
    }
    if (code == RESULT_CANCEL) {
        setHeaderZOrder(Z_HEADER);
        noContinueFunc();
        removeMapHeaderMiniUI();
        return;
    }
    if (code != RESULT_OK) return;
    const int commodity = game()->getContinueCommodityId();
    // The callbacks hold this reference, so the window outlives the purchase request or the shop
    // screen even if it is removed meanwhile.
    engine::RefPtr<MainWnd> self(this);
    if (CommodityInfo::getInstance()->checkBuyCommodity(commodity, continueDiscountFlg)) {
        GameManager::getInstance()->reqBuyCommodity([this, self](HttpData* answer) { onBuyContinueAnswer(answer); },
                                                    commodity, continueDiscountFlg);
    } else {
        // Whatever the player does in the shop, the offer comes back.
        UiServices::get().screens.rubyLack(
            this, [self] { self->checkAndDoContinue(); }, [self] { self->checkAndDoContinue(); });
    }
    removeMapHeaderMiniUI();
}

void MainWnd::onBuyContinueAnswer(HttpData* answer) {
    if (!answer) return;
    // An ended event is handled before the shared purchase handler, so no continue is granted and
    // the stage stays ended.
    if (answer->_systemResultCode == SERVER_EVENT_ENDED) {
        showEventEnded();
        return;
    }
    // A shop that changed under the offer offers the continue again at the fresh price.
    engine::RefPtr<MainWnd> self(this);
    receiveBuyAnyHandler(
        answer,
        [self](HttpData* bought) {
            self->setHeaderZOrder(Z_HEADER);
            self->onReceiveBuyCommodityResponse(bought);
        },
        [self] {
            LoadModalWnd::close();
            self->checkAndDoContinue();
        });
}

// Turns an ended stage back into a running one: the end flag is cleared and the move limit raised
// before the header is redrawn. With continueAddMove 5, a maxTapCount of 20 becomes 25.
void MainWnd::onReceiveBuyCommodityResponse(HttpData* answer) {
    GameData* g = game();
    stageEnded = false;
    const int commodity = g->getContinueCommodityId();
    // An answer without received data counts as 0 added moves, so maxTapCount then keeps its
    // value.
    const int moves =
        answer && answer->_receivedData ? JsonUtil::ExtractInt(*answer->_receivedData, "continueAddMove", 0) : 0;
    // This is the count that canContinue reads at the next failure.
    g->continueCount += 1;
    g->maxTapCount += moves;
    // The header shows the new moves at once, not only after the next tap.
    if (header) header->setTapCount(tapsLeft());
    if (commodity == COMMODITY_CONTINUE)
        GameManager::getInstance()->incrementPlayerStageContinueCountIfNotCleared(g->currentStageId());
    // The moves left are read when the delay ends, not when it is set, so the alarm goes by the
    // count at that moment.
    CommonUtil::DelayFrame(
        this,
        [this] {
            if (tapsLeft() <= 5) playLightAlarm();
            if (header) header->stopMoveAnime();
            AudioManager::getInstance()->playSE(AudioManager::SE_TAPPLUS);
        },
        30);
    // The board accepts taps again only when the restart animation has ended; until then its
    // status is left as it was.
    playEffect("anm_result_failed/failed_mipogami_restart", [this](engine::AnimePlayer*) {
        matrix->setStatus(MipoMatrix::STATUS_WAIT_TAP);
        if (header) header->continueGame();
    });
    playFooterPobbinkaWait();
}

// The common end of a dead end, a used-up continue limit and a cancelled offer. With a power drink
// the item score effect plays between the fade-out and the result.
void MainWnd::noContinueFunc() {
    if (game()->usePowerDrink()) {
        playEffect("anm_result_failed/failed_mipogami_fadeout_item", [this](engine::AnimePlayer*) {
            playScoreUpItemEffect([this] { sendResultAndClose(RESULT_STAGE_FAILED); });
        });
    } else {
        playEffect("anm_result_failed/failed_mipogami_fadeout",
                   [this](engine::AnimePlayer*) { sendResultAndClose(RESULT_STAGE_FAILED); });
    }
}

// A changed rainbow day is reported as a give-up. Both failure codes, and any code not listed,
// fall to FAILED.
GameData::EStagePlayResultType MainWnd::convertResultType(EResultCode code) {
    switch (code) {
        case RESULT_STAGE_CLEAR:
        case RESULT_STAGE_CLEAR_SPECIAL:
            return GameData::CLEARED;
        case RESULT_GIVE_UP:
        case RESULT_GIVE_UP_2:
        case RESULT_RAINBOW_DAY_CHANGED:
            return GameData::GIVE_UP;
        case RESULT_RESTART:
            return GameData::RESTART;
        default:
            return GameData::FAILED;
    }
}

// The order of the tests matters: an ended fest term wins over everything, and for a clear the
// fest is tested before the dojo. updateStageRecord is passed as a function because it has a side
// effect and may run only for a clear outside both. A failure on an ordinary map gives NO_RECORD,
// on the dojo map DOJO_NOT_CLEARED.
ECreateCode MainWnd::resultCodeOfAnswer(int serverCode, EResultCode sent, bool rankingFest, bool dojo,
                                        const std::function<int()>& updateStageRecord) {
    if (serverCode == SERVER_FEST_TERM_ENDED || serverCode == SERVER_FEST_TERM_ENDED_2)
        return StageResult::FEST_TERM_ENDED;
    if (sent == RESULT_STAGE_CLEAR || sent == RESULT_STAGE_CLEAR_SPECIAL) {
        // In a fest and on the dojo map the answer leaves the local stage record alone.
        if (rankingFest) return StageResult::REPLAYED;
        if (dojo) return StageResult::DOJO;
        return updateStageRecord();
    }
    return dojo ? StageResult::DOJO_NOT_CLEARED : StageResult::NO_RECORD;
}

void MainWnd::reqSetPlayStageResult(EResultCode code, Fn done) {
    engine::RefPtr<MainWnd> self(this);
    GameManager::getInstance()->reqSetPlayStageResult(
        [this, self, code, done = std::move(done)](HttpData* answer) {
            // A null answer is treated as code 0 and goes through the same decision as a real one.
            const int serverCode = answer ? answer->_systemResultCode : 0;
            if (serverCode == SERVER_EVENT_ENDED) {
                // The notice leads to the title; the window stays open under it.
                showEventEnded();
                return;
            }
            // resultCode has to be set before done runs, because done closes the window.
            resultCode = resultCodeOfAnswer(serverCode, code, isRankingFest(), game()->isDojoMap(),
                                            [] { return GameManager::getInstance()->updatePlayStageResult(); });
            if (done) done();
        },
        convertResultType(code));
}

void MainWnd::sendResultAndClose(EResultCode code) {
    // However many ways the end is reached (a pause and a failure in the same frame), one result is sent.
    if (resultSent) return;
    // Set before the request goes out, since the answer comes later and a second call could arrive
    // in between. openPauseDialog tests the same flag and stays shut from here on.
    resultSent = true;
    if (matrix) matrix->setStatus(MipoMatrix::STATUS_CLOSING);
    reqSetPlayStageResult(code, [this, code] { close(code); });
}
