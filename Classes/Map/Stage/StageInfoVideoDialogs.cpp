// The stage dialog's video-item offer of score-up or moves-up, and the warning that leaving loses the item.
#include "Map/Stage/StageInfoVideoDialogs.h"
#include "Engine/Base/Readied.h"

StageInfoVideoDialog* StageInfoVideoDialog::createWithCommodityId(int commodityId) {
    return engine::readied(new StageInfoVideoDialog(), &StageInfoVideoDialog::initWithCommodityId, commodityId);
}

bool StageInfoVideoDialog::initWithCommodityId(int newCommodityId) {
    // Stored before the base init, so that anything asking getLayoutName during the build gets
    // this item's layout and not the one for the initial 0.
    commodityId = newCommodityId;
    return BaseDialog::init();
}

void StageInfoVideoDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    // The watch button is looked up under getLayoutName, so one row serves both the score-up and
    // the moves-up layout.
    rows.push_back({getLayoutName(), "button_all:video_1", RESULT_OK});
    rows.push_back({nullptr, "button_common:close", RESULT_CANCEL});
}

StageInfoVideoCancelDialog* StageInfoVideoCancelDialog::create() {
    return engine::createWithInit<StageInfoVideoCancelDialog>();
}

void StageInfoVideoCancelDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    // OK means the player accepts losing the item; the caller acts on the result.
    rows.push_back({getLayoutName(), "button_common:ok_1", RESULT_OK});
    rows.push_back({getLayoutName(), "button_common:cancel_1", RESULT_CANCEL});
}
