// A part sprite of the game's animation player with the state a button needs: its callbacks, its
// flags and its looks. A button part's nested player has the labels "normal", "tap", "disable" and
// "active" and a part "_hit_area"; showing a look holds that player on the label's first frame.
#pragma once

#include <functional>
#include <string>

#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Touch.h"

class UiPart : public engine::AnimePartSprite {
public:
    using Callback = std::function<void(UiPart*)>;
    using TouchHook = std::function<void(engine::Touch*, engine::Event*)>;

    static UiPart* create();
    bool init() override { return AnimePartSprite::init(); }

    // Pressed: the "tap" look and the select callback.
    void selectedButton();
    // Released or left for `next` (the button now under the finger, or none).
    void unselectedButton(UiPart* next);
    // Fired: the tap callback, the tap event and the button sound.
    void activateButton();
    void endUnselectedButton();

    void setEnabledButton(bool enabled);
    bool isEnabledButton() const { return enabled_; }
    // Active: the "active" look, which the button also comes back to when released.
    void setButtonActivate(bool active);
    bool isButtonActivate() const { return active_; }
    bool isSelected() const { return selected_; }
    // Off: the button still takes the touch but shows no look and fires nothing.
    void setButtonAction(bool on) { buttonAction_ = on; }
    bool isButtonAction() const { return buttonAction_; }
    void setTapEvent(bool on) { tapEvent_ = on; }
    bool isTapEvent() const { return tapEvent_; }

    // Holds the nested player on a label's first frame; nothing when either is missing. `now` applies
    // it at once instead of on the next update.
    bool showLook(const std::string& label, bool now = false);

    Callback tapCallback, selectCallback, unselectCallback, endUnselectCallback;
    std::string buttonName;
    bool oneShot = false;
    TouchHook touchBegan, touchEnded, touchMoved;

private:
    bool selected_ = false;
    bool enabled_ = true;
    bool active_ = false;
    bool tapEvent_ = false;
    bool buttonAction_ = true;
};
