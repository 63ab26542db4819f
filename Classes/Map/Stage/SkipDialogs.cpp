// The skip ticket's confirmation and the trial-stage menu, where only the first stage not yet cleared is offered.
#include "Map/Stage/SkipDialogs.h"

#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Ref.h"

SkipConfirmDialog* SkipConfirmDialog::create() {
    return engine::createWithInit<SkipConfirmDialog>();
}

void SkipConfirmDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({getLayoutName(), "button_common:ok_1", RESULT_OK});
    rows.push_back({getLayoutName(), "button_common:cancel_1", RESULT_CANCEL});
}

SkipMenuDialog* SkipMenuDialog::create() {
    return engine::createWithInit<SkipMenuDialog>();
}

void SkipMenuDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
}

bool SkipMenuDialog::init() {
    if (!BaseDialog::init()) return false;
    // Fails before the menu's player is fetched, as the buttons are made on it.
    if (!player_->hasPart("dlg_skip_menu")) return false;
    UiAnime* menu = player_->playerOfPart("dlg_skip_menu");
    for (int n = 1; n <= TRIAL_STAGE_COUNT; ++n) {
        UiPart* button = menu->makeButton("button_trial_stage_" + std::to_string(n), [this, n](UiPart*) {
            if (!isTapable()) return;
            // Stored before close(), so that whoever handles RESULT_OK can read the chosen stage.
            selectedTrialStageNo = n;
            close(RESULT_OK);
        });
        if (button) buttons_.push_back(button);
    }
    const auto& trials = GameManager::getInstance()->getMyPlayerData()->getTrialPlayerStageDataList();
    // With fewer records than buttons some buttons would keep their initial state, so the menu is
    // refused.
    if (trials.size() < size_t(TRIAL_STAGE_COUNT)) return false;
    bool earlierOpen = false;
    for (const auto& trial : trials) {
        const std::string n = std::to_string(trial->stageNo);
        menu->setPartVisible("ui_skip_clear_" + n, trial->star > 0);
        // Relies on the list running in stage order. With stars 1, 0, 0 the first stage gets the
        // clear mark and a disabled button, the second is enabled, and the third stays disabled
        // because earlierOpen is set by then.
        menu->enabledButtonForce("button_trial_stage_" + n, trial->star < 1 && !earlierOpen);
        if (trial->star < 1) earlierOpen = true;
    }
    return true;
}
