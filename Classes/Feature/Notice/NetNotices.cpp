// The server client's notices drawn by the windows, handed to the client at start.
#include "Feature/Notice/NetNotices.h"

#include "Feature/Event/EventEndDialog.h"
#include "Feature/Notice/UpdateDialog.h"
#include "Net/NetServices.h"
#include "UI/BaseDialog.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiServices.h"

namespace NetNotices {

namespace {

// Fills one NetServices table with handlers that open the UI's dialogs, so the net code can show a
// notice through a plain std::function member and needs no dialog type. The handlers capture
// nothing, so they work the same in whichever table they are put.
void fill(NetServices& s) {
    s.goToTitle = [] {
        // Looks the handler up at the moment of the call, so one that UiServices gets after fill()
        // has run is still used. While it is empty the call does nothing.
        if (UiServices::get().goToTitle) UiServices::get().goToTitle();
    };
    // Takes a copy, so goToTitle must be assigned first. A later change to s.goToTitle does not
    // reach this member.
    s.reloadPlayerDataWithLogin = s.goToTitle;
    s.showEventEnded = [] { EventEndDialog::showErrorMessage(); };
    s.showNotice = [](const std::string& message, const std::string& title, std::function<void()> onClose) {
        CommonDialog* dialog = CommonDialog::createWithMessage(message, title, CommonDialog::TYPE_CLOSE);
        if (!dialog) return;
        BaseDialog::openDialog(dialog, [onClose = std::move(onClose)](EResultCode) {
            if (onClose) onClose();
        });
    };
    s.showMessage = [](const std::string& message, const std::string& title, std::function<void()> onClose) {
        BaseWnd::ResultCallback closed = nullptr;
        // Leaves closed null when there is no onClose, so the inner lambda can call it without a
        // test of its own.
        if (onClose) closed = [onClose = std::move(onClose)](EResultCode) { onClose(); };
        CommonDialog::showMessageDialog(message, title, CommonDialog::TYPE_CLOSE, std::move(closed));
    };
    s.confirm = [](const std::string& message, const std::string& title, std::function<void()> onOk) {
        CommonDialog::showMessageDialog(message, title, CommonDialog::TYPE_OK_CANCEL,
                                        [onOk = std::move(onOk)](EResultCode code) {
                                            if (code == RESULT_OK && onOk) onOk();
                                        });
    };
    s.showError = [](const std::string& message, const std::string& title) {
        CommonDialog::showErrorMessage(message, title);
    };
    s.showMaintenance = [](std::function<void()> onCancel) {
        BaseDialog::openDialog(MaintenanceDialog::create(), [onCancel = std::move(onCancel)](EResultCode code) {
            // MaintenanceDialog's close button gives RESULT_CANCEL; another code leaves onCancel
            // uncalled.
            if (code == RESULT_CANCEL && onCancel) onCancel();
        });
    };
    s.showUpdate = [](std::function<void()> onClose) {
        BaseDialog::openDialog(UpdateDialog::create(), [onClose = std::move(onClose)](EResultCode) {
            if (onClose) onClose();
        });
    };
    s.openBusyOverlay = [] { LoadModalWnd::open(); };
    s.closeBusyOverlay = [] { LoadModalWnd::close(); };
}

}  // namespace

void install() {
    fill(NetServices::base());
    fill(NetServices::get());
}

}  // namespace NetNotices
