// Pause, give-up and restart from the stage window: the board stays paused (status 9) while any of their
// dialogs is open, and the window closes only through a restart or the one result request.
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Stage/MainWnd.h"
#include "Game/Stage/PauseDialog.h"

void MainWnd::openPauseDialog() {
    if (resultSent || !matrix) return;
    matrix->setStatus(MipoMatrix::STATUS_PAUSED);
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
    // TODO(RetryStageInfoDialog): makeMapHeader() over the window, removeMapHeader() when the dialog closes;
    // FestRetryStageInfoDialog in a ranking fest, TrialRetryStageInfoDialog on a
    // trial stage, else RetryStageInfoDialog, opened in front (openDialogToFront) closing into
    // onCloseStageInfoDialog.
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
