/*
 * Each dialog lists its watch button first, under the name getLayoutName also returns, then a
 * nameless close button whose result is a cancel.
 */
#include "Platform/RewardVideoDialogs.h"

void CloverAllVideoDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_video_clover-all", "button_all:video_1", RESULT_OK});
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
}

void MapVideoDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_video:dlg_video_item_1", "button_all:video_1", RESULT_OK});
    buttons.push_back({nullptr, "button_common:close", RESULT_CANCEL});
}
