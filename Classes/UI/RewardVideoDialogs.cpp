// The reward-video offers of clovers for all friends and of a map item, and the notices of what a video or the
// offer wall earned.
#include "UI/RewardVideoDialogs.h"

#include <new>

#include "Data/Info/PlayerTypes.h"
#include "Engine/Base/Readied.h"
#include "Util/CommonUtil.h"
#include "Util/NumberDigits.h"

namespace {

bool isCoin(int commodityId) {
    return commodityId == COMMODITY_COIN;
}

// Coins count on the six-digit row, anything else on the dialog's shorter one; the other row is not shown.
void showCount(UiAnime* layout, int commodityId, const std::string& shortRow, int count) {
    // Both rows exist in the layout, so one is hidden and the other shown every time. Three
    // clovers with a short row of "num_set_right:num_2digit_1" hide the six-digit row and put 3 on
    // the two-digit one.
    const std::string coinRow = "num_set_right:num_6digit_1";
    const std::string& shown = isCoin(commodityId) ? coinRow : shortRow;
    layout->setPartVisible(isCoin(commodityId) ? shortRow : coinRow, false);
    layout->setPartVisible(shown, true);
    if (UiAnime* digits = layout->playerOfPart(shown))
        CommonUtil::SetNumberCellRight(digits, count, NumberDigits::TYPE_4);
}

// Serves any dialog whose initWithCommodityId takes the commodity and the count.
template <typename Dialog>
Dialog* createReward(int commodityId, int count) {
    return engine::readied(new Dialog(), &Dialog::initWithCommodityId, commodityId, count);
}

}  // namespace

void CloverAllVideoDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    // The watch button sits inside the nested layout, so the part named here has to stay the same
    // as getLayoutName.
    buttons.push_back({"dlg_video_clover-all", "button_all:video_1", RESULT_OK});
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
}

void MapVideoDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_video:dlg_video_item_1", "button_all:video_1", RESULT_OK});
    buttons.push_back({nullptr, "button_common:close", RESULT_CANCEL});
}

// --- What a video earned ----------------------------------------------------------------------------------

MapVideoRewardDialog* MapVideoRewardDialog::createWithCommodityId(int commodityId, int count) {
    return createReward<MapVideoRewardDialog>(commodityId, count);
}

// For anything but coins the motion ends in "item" while the part that holds the content ends in
// "ruby", so the two names cannot stand in for each other.
std::string MapVideoRewardDialog::getMotionName() {
    return isCoin(commodityId) ? "dlg_giftget_video_coin" : "dlg_giftget_video_item";
}

std::string MapVideoRewardDialog::getLayoutName() {
    return isCoin(commodityId) ? "dlg_giftget_video_coin" : "dlg_giftget_video_ruby";
}

void MapVideoRewardDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    // Chosen by the same test as getLayoutName, so that OK is looked for in the panel that is
    // showing.
    buttons.push_back(
        {isCoin(commodityId) ? "dlg_giftget_video_coin" : "dlg_giftget_video_ruby", "button_common:ok_1", RESULT_OK});
}

bool MapVideoRewardDialog::initWithCommodityId(int commodityId_, int count_) {
    // The fields are the names without the underscore. They are set before BaseDialog::init
    // because the motion and the button table depend on the commodity; set later, those would be
    // chosen for commodity 0.
    commodityId = commodityId_;
    count = count_;
    if (!BaseDialog::init()) return false;
    // Without the layout part the dialog still opens, only with no count or icon filled in.
    if (UiAnime* layout = player_->playerOfPart(getLayoutName())) {
        showCount(layout, commodityId, "num_set_right:num_2digit_1", count);
        // The reward carries no param id, so 0 is passed.
        CommonUtil::changeItemIcon(layout, "ui_gifticon", commodityId, 0, true);
    }
    return true;
}

// --- What the offer wall paid -----------------------------------------------------------------------------

OfferwallRewardDialog* OfferwallRewardDialog::createWithCommodityId(int commodityId, int count) {
    return createReward<OfferwallRewardDialog>(commodityId, count);
}

void OfferwallRewardDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_giftget_offer:dlg_giftget__1", "button_common:ok_1", RESULT_OK});
}

bool OfferwallRewardDialog::initWithCommodityId(int commodityId_, int count_) {
    // Stored first, as in the video dialog, though here the motion and the button are the same for
    // every commodity.
    commodityId = commodityId_;
    count = count_;
    if (!BaseDialog::init()) return false;
    if (UiAnime* layout = player_->playerOfPart(getLayoutName())) {
        // Only the number is filled in. An amount of 1500 rubies goes on the four-digit row, the
        // same amount of coins on the six-digit one.
        showCount(layout, commodityId, "num_set_right:num_4digit_1", count);
    }
    return true;
}
