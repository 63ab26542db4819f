// The special ruby sale's pack: its total and bonus digits, and the countdown to the sale's end.
#include "Feature/Shop/RubyKotobukiDialog.h"

#include <cmath>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Engine/Base/Readied.h"
#include "Feature/Shop/ShopParts.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Builds the dialog for one ruby pack, taken from the front of the catalogue's offers for the
// chosen shop type. initWithSuperFlg looks up the offer, works out its amounts and writes them
// onto digit parts that setValueCell picks by digit count. Only the normal look has a running
// part: update calls setTime about once a second, and that compares saleEndTime with the game
// clock. The super look has no countdown and puts KotobukiConfirmDialog between the close button
// and the actual close.
constexpr const char* COUNTDOWN_PART = "num_time_daily_1";
constexpr int COUNTDOWN_DIGITS = 6;
constexpr int MAX_VALUE_DIGITS = 4;

PurchaseProductInfo* catalogue() {
    return PurchaseProductInfo::getInstance();
}

}  // namespace

RubyKotobukiDialog* RubyKotobukiDialog::createWithSuperFlg(bool super) {
    return engine::readied(new RubyKotobukiDialog(), &RubyKotobukiDialog::initWithSuperFlg, super);
}

bool RubyKotobukiDialog::initWithSuperFlg(bool super) {
    // The animation and layout names depend on this flag, so it is set before the base init can
    // ask for them.
    superFlg = super;
    if (!BaseDialog::initWithCode(ECreateCode(0))) return false;
    if (superFlg) {
        offers = catalogue()->getPurchaseProductMastByType(SUPER_SHOP_TYPE, 0);
    } else {
        // Without a sale the end time is 0, which the countdown shows as zero, and the offers are
        // looked up with campaign 0.
        const SaleEventData* sale = GameInfo::getInstance()->getKotobukiEventData();
        saleEndTime = sale ? sale->getEndDate() : 0;
        offers = catalogue()->getPurchaseProductMastByType(KOTOBUKI_SHOP_TYPE, sale ? sale->getCampaignType() : 0);
    }
    int free = 0, total = 0, normalFree = 0;
    // Only the first offer is shown. With none, the amounts stay 0 and land on the two-digit
    // parts.
    if (!offers.empty() && offers.front()) {
        const PurchaseProductMast* pack = offers.front();
        free = catalogue()->getPurchaseProductAmount(pack->purchaseId, COMMODITY_RUBY);
        total = catalogue()->getPurchaseProductTotalAmount(pack->purchaseId);
        normalFree =
            catalogue()->getPurchaseProductAmount(catalogue()->getPurchaseIdFromTier(pack->tier, 0), COMMODITY_RUBY);
    }
    UiAnime* layout = player_->playerOfPart(getLayoutName());
    if (layout) {
        if (!superFlg) {
            if (UiAnime* digits = layout->playerOfPart(COUNTDOWN_PART)) {
                countdown = CommonUtil::MakeNumberSpriteCell(digits, CommonUtil::NSC_TIME_MISSION, 0, COUNTDOWN_DIGITS);
                if (countdown) digits->addChild(countdown);
            }
            // Fills the countdown at once; update would leave it unset for the first second.
            setTime();
            scheduleUpdate();
        }
        setValueCell(layout, "num_shop_sale_big_%ddigit", total, NumberSprite::TYPE_5);
        text_look::onPlate(layout->setSystemText(
            "ui_systemfont_bonus", shop::formatText("LS_MSG_FORMAT_SHOP_BONUS", CommonUtil::separate(free)), 18,
            {255, 255, 255}));
        // The rubies beyond the normal pack of the same tier: 1200 against 200 shows 1000 on the
        // four-digit part.
        setValueCell(layout, "num_specialsale_%ddigit_1", free - normalFree, NumberSprite::TYPE_4);
    }
    player_->makeButton("button_common:close2_1", [this](UiPart*) { onTapClose(); });
    return true;
}

void RubyKotobukiDialog::onTapClose() {
    if (!isTapable()) return;
    if (!superFlg) {
        close(RESULT_CANCEL);
        return;
    }
    // The reference held by the callback keeps this dialog alive until the question is answered.
    engine::RefPtr<RubyKotobukiDialog> self(this);
    openDialogToFront(KotobukiConfirmDialog::create(), [self](EResultCode code) {
        if (code == RESULT_OK) self->close(RESULT_CANCEL);
    });
}

void RubyKotobukiDialog::update(float dt) {
    elapsed += dt;
    if (elapsed < 1.f) return;
    // The excess over a second is dropped, which causes no drift because setTime reads the clock
    // afresh.
    elapsed = 0.f;
    setTime();
}

void RubyKotobukiDialog::setTime() {
    if (!countdown) return;
    // The sale may end while the dialog is open: the countdown then stays at zero.
    const int64_t remaining = saleEndTime - GameManager::getInstance()->getRealCurrentTimeInMillisec();
    // Milliseconds become whole seconds, rounded down: 61500 gives 61, while 999 or a negative
    // rest gives 0.
    const int64_t shown = CommonUtil::getTimeFormat(remaining < 1000 ? 0 : remaining / 1000);
    countdown->setNumber(int(shown));
}

int RubyKotobukiDialog::digitsOf(int value) {
    // For 250, log10 is about 2.4, plus 1 is 3.4, cut to 3. Values below 1 have no usable
    // logarithm and take the fixed 2.
    return value >= 1 ? int(std::log10(double(value)) + 1) : 2;
}

void RubyKotobukiDialog::setValueCell(UiAnime* player, const std::string& partFormat, int value,
                                      NumberSprite::TYPE type) {
    if (!player) return;
    CommonUtil::HideParts(player, partFormat, 1, MAX_VALUE_DIGITS);
    const int digits = digitsOf(value);
    // A value such as 12345 needs five digits and has no part, so all of them stay hidden.
    if (digits > MAX_VALUE_DIGITS) return;
    const std::string part = printed(partFormat.c_str(), digits);
    player->setPartVisible(part, true);
    if (UiAnime* cell = player->playerOfPart(part)) CommonUtil::SetNumberCellRight(cell, value, type);
}

KotobukiConfirmDialog* KotobukiConfirmDialog::create() {
    return engine::createWithInit<KotobukiConfirmDialog>();
}
