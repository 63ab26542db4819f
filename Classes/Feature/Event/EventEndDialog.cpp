// The event-ended notice and its way back to the title.
#include "Feature/Event/EventEndDialog.h"

#include "Engine/Base/Readied.h"
#include "UI/UiServices.h"

EventEndDialog* EventEndDialog::create() {
    return engine::readied(new EventEndDialog(), &EventEndDialog::init);
}

void EventEndDialog::showErrorMessage() {
    EventEndDialog* dialog = create();
    engine::Node* layer = getDialogLayer();
    if (!dialog || !layer) {
        // Without a scene to show it on the player still has to leave the ended event.
        UiServices::get().goToTitle();
        return;
    }
    layer->addChild(dialog);
    dialog->open([](EResultCode) { UiServices::get().goToTitle(); });
}

void EventEndDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({"dlg_event:dlg_event_end_1", "button_common:ok_1", RESULT_OK});
}
