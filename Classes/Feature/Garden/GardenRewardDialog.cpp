// One received reward with its icon and count, shown with an OK button.
#include "Feature/Garden/GardenRewardDialog.h"

#include "Data/Info/PlayerTypes.h"
#include "Engine/Base/Readied.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"

// Builds the pop-up for one received reward. Initialisation stores the commodity, amount and
// parameter, lets BaseDialog set up the player, then fills the number and the icon on the nested
// layout that getLayoutName() picks.
GardenRewardDialog* GardenRewardDialog::createWithCommodityId(int commodityId, int amount, int paramId) {
    return engine::readied(new GardenRewardDialog(), &GardenRewardDialog::initWithCommodityId, commodityId, amount,
                           paramId);
}

bool GardenRewardDialog::initWithCommodityId(int commodityId, int amount, int paramId) {
    commodityId_ = commodityId;
    amount_ = amount;
    paramId_ = paramId;
    if (!BaseDialog::init()) return false;
    // getLayoutName() is virtual, so a subclass can fill another layout here; without a layout the
    // initialisation fails.
    UiAnime* layout = player_->playerOfPart(getLayoutName());
    if (!layout) return false;
    // Coins run to six digits; every other reward fits two.
    const bool coins = commodityId == COMMODITY_COIN;
    const std::string numberPart = coins ? "num_set_right:num_6digit_1" : "num_set_right:num_2digit_1";
    // Both number parts are set, so exactly one shows: a coin reward uses the six-digit part, any
    // other commodity the two-digit one.
    layout->setPartVisible("num_set_right:num_6digit_1", coins);
    layout->setPartVisible("num_set_right:num_2digit_1", !coins);
    if (UiAnime* digits = layout->playerOfPart(numberPart))
        CommonUtil::SetNumberCellRight(digits, amount, NumberSprite::TYPE_4);
    CommonUtil::changeItemIcon(layout, "ui_gifticon", commodityId, paramId, true);
    return true;
}
