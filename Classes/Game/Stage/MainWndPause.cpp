// Pause, give-up and restart from the stage window: the board stays paused (status 9) while any of their
// dialogs is open, and the window closes only through a restart or the one result request.
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Stage/MainWnd.h"
#include "Game/Stage/PauseDialog.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"

namespace {

// The map's currency header stands where the stage's header is, so the stage's one steps aside meanwhile.
void showStageHeader(UiAnime* layout, bool shown) {
    if (layout && layout->hasPart("layout_header")) layout->setPartVisible("layout_header", shown);
}

// The last move's score pop-ups may still be flying on the effect and text layers, which stand over the pause
// dialogs: they go on counting, out of sight, until the board resumes.
void showEffectLayers(engine::Node* effects, engine::Node* texts, bool shown) {
    if (effects) effects->setVisible(shown);
    if (texts) texts->setVisible(shown);
}

}  // namespace

void MainWnd::openPauseDialog() {
    if (resultSent || !matrix) return;
    matrix->setStatus(MipoMatrix::STATUS_PAUSED);
    showEffectLayers(effectLayer, textLayer, false);
    openDialog(
        PauseDialog::create(), [this](EResultCode code) { onClosePauseDialog(code); }, Z_DIALOG);
}

void MainWnd::onClosePauseDialog(EResultCode code) {
    switch (code) {
        case RESULT_GIVE_UP:
        case RESULT_GIVE_UP_2:
            openPauseGiveUpAskDialog(code);
            break;
        case RESULT_RESTART:
            openStageInfoDialog();
            break;
        case RESULT_RESUME:
            showEffectLayers(effectLayer, textLayer, true);
            matrix->setStatus(MipoMatrix::STATUS_WAIT_TAP);
            break;
        default:
            break;
    }
}

void MainWnd::openPauseGiveUpAskDialog(EResultCode code) {
    openDialog(
        PauseGiveUpAskDialog::create(), [this, code](EResultCode answer) { onCloseGiveUpAsk(answer, code); }, Z_DIALOG);
}

void MainWnd::onCloseGiveUpAsk(EResultCode answer, EResultCode giveUpCode) {
    if (answer == RESULT_OK) {
        matrix->setStatus(MipoMatrix::STATUS_CLOSING);
        sendResultAndClose(giveUpCode);
    } else if (answer == RESULT_CANCEL) {
        openPauseDialog();
    }
}

void MainWnd::openStageInfoDialog() {
    makeMapHeader();
    BaseWnd* dialog = UiServices::get().screens.retryStageInfoDialog();
    if (!dialog) {
        // A stage the dialog cannot show leaves the player in the pause dialog rather than on a frozen board.
        removeMapHeader();
        openPauseDialog();
        return;
    }
    showStageHeader(layoutPlayer, false);
    openDialogToFront(dialog, [this](EResultCode code) {
        removeMapHeader();
        showStageHeader(layoutPlayer, true);
        onCloseStageInfoDialog(code);
    });
}

void MainWnd::onCloseStageInfoDialog(EResultCode code) {
    switch (code) {
        case RESULT_CANCEL:
            openPauseDialog();
            break;
        case RESULT_SHOP_CHANGED:
            openStageInfoDialog();
            break;
        case RESULT_START_STAGE:
            // The restart dialog has sent this play's result itself before the new play's request.
            matrix->setStatus(MipoMatrix::STATUS_CLOSING);
            close(RESULT_RESTART);
            break;
        case RESULT_RAINBOW_DAY_CHANGED:
            matrix->setStatus(MipoMatrix::STATUS_CLOSING);
            sendResultAndClose(RESULT_RAINBOW_DAY_CHANGED);
            break;
        default:
            break;
    }
}
