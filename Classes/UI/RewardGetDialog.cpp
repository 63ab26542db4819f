// The one-reward pop-ups: the layout of the reward's kind with its icon and amount, the flight into the
// currency header it starts, and the gift-box twin that starts none.
#include "UI/RewardGetDialog.h"

#include "Core/EventManager.h"
#include "Core/Printed.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "UI/MipoPicture.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

// Builds a pop-up for a single reward, choosing the layout by commodity and filling it with an
// icon and an amount. Each initWithParamId stores the reward first, because the layout methods
// decide by commodityId_, then runs the base init and calls showReward on the content player. The
// plain dialog afterwards sends the header event for clovers, coins and rubies. The gift-box one
// shares showReward but has its own layouts and sends no event.
constexpr float PIECE_SCALE = 0.6f;

// Naming the init through Dialog makes each class run its own version of it.
template <typename Dialog>
Dialog* make(int commodityId, int amount, int paramId) {
    return engine::readied(new Dialog(), &Dialog::initWithParamId, commodityId, amount, paramId);
}

// The header flight that a reward of this commodity starts, or none.
const char* headerEvent(int commodityId) {
    switch (ECommodityId(commodityId)) {
        case COMMODITY_CLOVER:
            return "event_PlayGetClover";
        case COMMODITY_COIN:
            return "event_PlayGetCoin";
        case COMMODITY_RUBY:
            return "event_PlayGetRuby";
        default:
            return nullptr;
    }
}

// The step between two digits of the right-aligned number rows, before the part's scale.
constexpr float DIGIT_STEP = 18;
// Added as it stands, not multiplied by a part's scale as the digit step is.
constexpr float TIMES_GAP = 10;

// Zero counts as one digit and the sign is left out: 3000 is divided down to 300, 30 and 3, which
// gives 4.
int digitCount(int amount) {
    int digits = 1;
    for (int rest = amount < 0 ? -amount : amount; rest >= 10; rest /= 10) ++digits;
    return digits;
}

// "× 3" and "× 3000" read as one group centred under the icon: the right-aligned amount grows leftwards from
// its part, so the sign moves with the number of digits.
void centreAmount(UiAnime* content, int amount) {
    UiPart* times = content->spriteOfPart("times");
    UiPart* num = content->spriteOfPart("num");
    // The sign's width comes from its caption, so without one the layout's own positions are kept.
    if (!times || !num || !times->getCaption()) return;
    const float step = DIGIT_STEP * num->getState().scale.x;
    const float timesWidth = times->getCaption()->getContentSize().width * times->getState().scale.x;
    const float width = timesWidth + TIMES_GAP + step * float(digitCount(amount));
    // The icon stands on the panel's middle line.
    const float timesX = -width / 2 + timesWidth / 2;
    // The ones digit is centred half a step inside the right edge. At scale 1, with a sign 20 wide
    // and 3000 as amount, the group is 20 + 10 + 72 = 102 wide, so the sign goes to -41 and the
    // ones to 42.
    const float onesX = width / 2 - step / 2;
    // The offset is the goal less the part's own x: a part at 30 with its goal at 42 moves by 12.
    // The height is unchanged.
    content->setPartOffset("times", {timesX - times->getState().position.x, 0});
    content->setPartOffset("num", {onesX - num->getState().position.x, 0});
}

}  // namespace

RewardGetDialog* RewardGetDialog::createWithParamId(int commodityId, int amount, int paramId) {
    return make<RewardGetDialog>(commodityId, amount, paramId);
}

RewardGetDialog* RewardGetDialog::createWithCommodityId(int commodityId, int amount) {
    return engine::readied(new RewardGetDialog(), &RewardGetDialog::initWithCommodityId, commodityId, amount);
}

bool RewardGetDialog::initWithCommodityId(int commodityId, int amount) {
    // -1 lies below the smallest id showReward accepts for a medal or a piece, so those keep the
    // icon the layout came with.
    return initWithParamId(commodityId, amount, -1);
}

// Event points share the coin layout, and the type is worked out anew at each call, so
// commodityId_ must be set before.
int RewardGetDialog::getLayoutType() const {
    if (commodityId_ == COMMODITY_COIN) return 1;
    return UiServices::get().game.isEventPointCommodity(commodityId_) ? 1 : 0;
}

std::string RewardGetDialog::getLayoutName() const {
    // The content part of the plain layout is spelled with two l.
    return getLayoutType() == 1 ? "dlg_giftlist_get_coin" : "dlg_giftllist_get";
}

std::string RewardGetDialog::getMotionName() {
    // Differs from the content part's name in the plain layout alone; the two spellings must not
    // be merged.
    return getLayoutType() == 1 ? "dlg_giftlist_get_coin" : "dlg_giftlist_get";
}

void RewardGetDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    // The button entry takes a bare character pointer, so the name is kept in a member. A
    // temporary string would be gone when the entry is read, and assigning the member again can
    // invalidate an earlier pointer.
    contentPart_ = getLayoutName();
    buttons.push_back({contentPart_.c_str(), "button_common:ok_1", RESULT_OK});
}

UiAnime* RewardGetDialog::getLayout() {
    // Null until the dialog's player exists, which is why showReward tests the result.
    return player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
}

bool RewardGetDialog::initWithParamId(int commodityId, int amount, int paramId) {
    commodityId_ = commodityId;
    amount_ = amount;
    paramId_ = paramId;
    if (!BaseDialog::init()) return false;
    showReward({"num_set_right:num_6digit_1", "num_set_right:num_2digit_1"});
    // Sent only after a successful init; a commodity without a header flight gives null and sends
    // nothing.
    if (const char* event = headerEvent(commodityId)) EventManager::dispatch(event);
    return true;
}

// Without a content player this returns quietly, and the callers still report success, so the
// dialog comes up without its icon and amount.
void RewardGetDialog::showReward(const std::vector<const char*>& hiddenNumbers) {
    UiAnime* content = getLayout();
    if (!content) return;
    const std::string icon = "ui_gifticon";
    if (commodityId_ == COMMODITY_MEDAL) {
        const std::string frame = printed("ui_medal_%04d.png", paramId_);
        // The frame is looked up before the part is emptied, so an unknown medal leaves the
        // layout's picture in place. Id 7 looks for "ui_medal_0007.png".
        if (paramId_ >= 1 && engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) {
            content->changeNullPart(icon);
            content->addChildNode(icon, engine::Sprite::createWithSpriteFrameName(frame), 0);
        }
        content->resumeAnimeAt(0);
    } else if (commodityId_ == COMMODITY_PIECE) {
        if (paramId_ >= 1) {
            // As with medals, the part is emptied only once there is a picture to put in it.
            if (engine::Sprite* piece = mipo_picture::facing(paramId_, true)) {
                piece->setScale(PIECE_SCALE);
                content->changeNullPart(icon);
                content->addChildNode(icon, piece, 0);
            }
        }
    } else if (UiServices::get().game.isEventPointCommodity(commodityId_)) {
        content->setPartCell(icon, "ui_gifticon", "ui_gifticon_eventpoint");
    } else {
        CommonUtil::changeItemIcon(content, icon, commodityId_, paramId_, true);
    }
    // These number groups of the layout are hidden so that they do not show beside the amount
    // added below.
    for (const char* part : hiddenNumbers) content->setPartVisible(part, false);
    // The amount is a new number node hung on the "num" part, so a layout without that part shows
    // no amount.
    if (UiPart* num = content->getNullPartSprite("num")) {
        num->addChild(CommonUtil::MakeNumberSpriteCell(CommonUtil::NSC_RIGHT_9DIGIT, amount_));
        // The number grows leftwards from its part, so shifting that part moves all its digits
        // together with the sign.
        centreAmount(content, amount_);
    }
}

// --- Into the gift box -------------------------------------------------------------------------------------

RewardGetToGiftboxDialog* RewardGetToGiftboxDialog::createWithParamId(int commodityId, int amount, int paramId) {
    return make<RewardGetToGiftboxDialog>(commodityId, amount, paramId);
}

RewardGetToGiftboxDialog* RewardGetToGiftboxDialog::createWithCommodityId(int commodityId, int amount) {
    // 0 is below 1 just as -1 is, so a medal or a piece keeps the layout's icon here too.
    return make<RewardGetToGiftboxDialog>(commodityId, amount, 0);
}

// Type 2 takes whatever is neither coin nor gacha point, event points included, which the plain
// dialog groups with coins.
int RewardGetToGiftboxDialog::getLayoutType() const {
    if (commodityId_ == COMMODITY_COIN) return 1;
    if (commodityId_ == COMMODITY_GACHA_POINT) return 3;
    return 2;
}

std::string RewardGetToGiftboxDialog::getLayoutName() const {
    switch (getLayoutType()) {
        case 1:
            return "dlg_giftget_toBox_coin";
        case 3:
            return "dlg_giftget_toBox_item";
        default:
            return "dlg_giftget_toBox_point";
    }
}

bool RewardGetToGiftboxDialog::initWithParamId(int commodityId, int amount, int paramId) {
    commodityId_ = commodityId;
    amount_ = amount;
    paramId_ = paramId;
    if (!BaseDialog::init()) return false;
    // One more number group is hidden here than in the plain dialog, the four-digit one.
    showReward({"num_set_right:num_6digit_1", "num_set_right:num_2digit_1", "num_set_right:num_4digit_1"});
    return true;
}
