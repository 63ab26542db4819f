// The suspended player's notice: one dialog at a time on the dialog layer, which leads back to the title.
#include "Core/LocalizedManager.h"
#include "Data/Info/PlayerInfo.h"
#include "UI/CommonDialog.h"
#include "UI/UiServices.h"

bool PlayerInfo::checkLoginStatus() {
    const PlayerInfo* self = getInstance();
    if (self->penaltyStatus != SUSPENDED) return true;
    engine::Node* layer = BaseDialog::getDialogLayer();
    if (!layer || layer->getChildByName(NOT_LOGIN_DIALOG_NAME)) return false;
    CommonDialog* dialog = CommonDialog::createWithType(CommonDialog::TYPE_CLOSE);
    if (!dialog) return false;
    dialog->setName(NOT_LOGIN_DIALOG_NAME);
    dialog->setTitle(getLocalizedString("LS_TEXT_STOP_USING"));
    dialog->setMessage(suspensionMessage(self->penaltyEndDate));
    layer->addChild(dialog);
    dialog->open([](EResultCode) { UiServices::get().goToTitle(); });
    return false;
}
