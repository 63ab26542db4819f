// A button part's looks held on their labels' first frames, and its selection, activation and enabling.
#include "UI/UiPart.h"

#include "Core/GameEvent.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"

// Shows a button's state by holding its nested player on a labelled frame, and runs the button's
// callbacks. Press, release and firing are ignored while the button action is off, whereas
// enabling and activating just store a flag and change the look. Callbacks are copied to a local
// before the call, so a handler may replace or clear its own member while it runs.
UiPart* UiPart::create() {
    return engine::createWithInit<UiPart>();
}

bool UiPart::showLook(const std::string& label, bool now) {
    engine::AnimePlayer* nested = getNestedPlayer();
    if (!nested || !nested->hasLabel(label)) return false;
    nested->setFrame(nested->getLabelFrame(label));
    if (now) nested->update(0);
    return true;
}

void UiPart::selectedButton() {
    if (!buttonAction_) return;
    selected_ = true;
    // Without a nested player the selected flag still changes, but no callback runs.
    if (!getNestedPlayer()) return;
    showLook("tap");
    if (selectCallback) {
        auto callback = selectCallback;
        callback(this);
    }
}

void UiPart::unselectedButton(UiPart* next) {
    if (!buttonAction_) return;
    selected_ = false;
    if (!getNestedPlayer()) return;
    showLook("normal");
    if (unselectCallback) {
        auto callback = unselectCallback;
        callback(next);
    }
    // Chosen after the callback, so a change it makes to the active flag shows at once.
    showLook(active_ ? "active" : "normal");
}

void UiPart::activateButton() {
    if (!buttonAction_ || !enabled_ || !tapCallback) return;
    // The callback may drop the last other reference to this button, whose members are still read
    // below.
    engine::RefPtr<UiPart> keep(this);
    auto callback = tapCallback;
    // Cleared before the call, so the handler cannot fire again from inside itself and may install
    // a successor that stays.
    if (oneShot) tapCallback = nullptr;
    callback(this);
    if (tapEvent_)
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(GameEvent::BUTTON_TAP_CALLBACK);
    if (auto* nested = dynamic_cast<UiAnime*>(getNestedPlayer()); nested && nested->getButtonSe() != 0) {
        UiServices::get().playSE(nested->getButtonSe());
    }
}

void UiPart::endUnselectedButton() {
    if (endUnselectCallback) {
        auto callback = endUnselectCallback;
        callback(this);
    }
}

void UiPart::setEnabledButton(bool enabled) {
    enabled_ = enabled;
    showLook(enabled ? "normal" : "disable");
}

void UiPart::setButtonActivate(bool active) {
    active_ = active;
    showLook(active ? "active" : "normal");
}
