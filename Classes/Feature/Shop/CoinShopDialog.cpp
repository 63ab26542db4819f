// The coin shop: the rows of coin offers with their bonus, the confirmation, the purchase and the bought notice.
#include "Feature/Shop/CoinShopDialog.h"

#include <algorithm>
#include <string>

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Engine/Base/Readied.h"
#include "Feature/Shop/CurrencyLackDialog.h"
#include "Feature/Shop/ShopParts.h"
#include "Feature/Shop/ShopVideo.h"
#include "Net/HttpInfo.h"
#include "UI/UiAnime.h"
#include "UI/UiListBaseDialog.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* SHOP_PART = "dlg_coin_shop";
constexpr const char* PRICE_BUTTON = "button_num:ruby_change_5";
// The layout has places for this many rows, named set_1 to set_4.
constexpr size_t ROW_SLOTS = 4;

// The row goes in through initWithMast because the amounts are drawn during initialisation. A null
// row makes that method return false.
template <typename Dialog>
Dialog* makeWithMast(CoinRateMast* row) {
    return engine::readied(new Dialog(), &Dialog::initWithMast, row);
}

}  // namespace

CoinShopDialog* CoinShopDialog::create() {
    return engine::readied(new CoinShopDialog(), &CoinShopDialog::initWithCode, 0);
}

void CoinShopDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
}

bool CoinShopDialog::initWithCode(ECreateCode code) {
    if (!BaseDialog::initWithCode(code)) return false;
    const SaleEventData* sale = initSaleEventData();
    // The campaign is read once, at opening, and decides which rows are listed. Without a sale
    // both lists below are the normal one.
    const ECoinRateCampaignType campaign =
        sale ? static_cast<ECoinRateCampaignType>(sale->getCampaignType()) : ECoinRateCampaignType::NORMAL;
    PurchaseProductInfo* catalogue = PurchaseProductInfo::getInstance();
    // The later steps of a purchase carry an index into this list, so its order must not change
    // while the shop is open.
    rows_ = catalogue->getCoinRateMastByType(campaign);
    baseRows_ = catalogue->getCoinRateMastByType(ECoinRateCampaignType::NORMAL);
    UiAnime* content = player_->playerOfPart(SHOP_PART);
    if (!content) return true;
    CommonUtil::setSaleShopBanner(content, int(SaleEventData::TargetType::COIN_SHOP), false);
    content->setPartVisible("ui_shop_banner", sale != nullptr);
    for (size_t i = 0; i < rows_.size(); ++i) {
        // Indexes count from 0 and the slots from 1, so row 0 fills set_1. A row whose slot is not
        // in the layout is skipped.
        if (UiAnime* row = content->playerOfPart("set_" + std::to_string(i + 1))) playerSetting(row, long(i));
    }
    // Slots the catalogue does not fill stay off the panel, which closes up by their rows.
    for (size_t i = rows_.size(); i < ROW_SLOTS; ++i) content->setPartVisible("set_" + std::to_string(i + 1), false);
    if (rows_.size() < ROW_SLOTS) {
        // The height of one row is the distance between the first two slots, measured in the
        // content's own space. Three rows shorten the panel by one step. An empty list counts as
        // one row and shortens it by three, not four, so that space for a row remains.
        const float step = content->convertToNodeSpace(content->partToWorld("set_1")).y -
                           content->convertToNodeSpace(content->partToWorld("set_2")).y;
        fitPanelToSpare(step * float(ROW_SLOTS - std::max<size_t>(rows_.size(), 1)), player_,
                        {{content, {"panel"}, {"button_offer:offer_1", "button_offer:offer_sale_1"}, {}}});
    }
    shop::makeQuestionMovieOffer(this, content);
    getEventManager().addListener("event_TapjoyOnContentDismiss", [](engine::EventCustom*) {
        HttpInfo::getInstance()->reqGetOfferwallRewardList(nullptr);
    });
    return true;
}

void CoinShopDialog::playerSetting(UiAnime* row, long index) {
    const CoinRateMast& rate = *rows_[size_t(index)];
    // Lets the parent's opacity carry over to the row, so the two fade together.
    if (engine::Node* parent = row->getParent()) parent->setCascadeOpacityEnabled(true);
    // Decided by the row's own campaign, not by whether a sale is open.
    const bool saleRow = rate.campaignType != 0;
    if (saleRow) {
        row->play("set_coin_shop/set_coin_shop_sale", 1, 0);
        shop::showAmount(row, "num_shop_sale", rate.coin);
        // A sale row past the end of the normal rows has no normal amount to compare with: it shows its own.
        const bool hasBase = size_t(index) < baseRows_.size();
        // Sale and normal amounts are paired by position: the second sale row is compared with the
        // second normal row, so both lists must follow the same order.
        shop::showAmount(row, "num_6digit", hasBase ? baseRows_[size_t(index)]->coin : rate.coin);
    } else {
        row->play("set_coin_shop/set_coin_shop", 1, 0);
        shop::showAmount(row, "num_6digit", rate.coin);
    }
    // A row of 3500 coins for 10 rubies shows a bonus of 500, since the base rate would give 3000.
    shop::showBonus(row, bonusOf(rate), saleRow);
    if (UiAnime* price = row->playerOfPart(PRICE_BUTTON)) CommonUtil::SetNumberCellPriceButton(price, 3, rate.ruby);
    // The handler keeps the index, not the row's player, and tests tapability at the moment of the
    // tap, because a purchase may have been started since the row was set up.
    if (UiPart* button = row->makeButton(PRICE_BUTTON, [this, index](UiPart*) {
            if (!isTapable()) return;
            doProcWithEventCheck(
                this, [this, index] { openCoinAskDialog(index); }, false);
        }))
        buttons_.push_back(button);
}

// The confirmation just reports a code. The decision to buy is taken in onAskClosed, after it has
// closed.
void CoinShopDialog::openCoinAskDialog(long index) {
    engine::RefPtr<CoinShopDialog> self(this);
    openDialogToFront(CoinAskDialog::createWithMast(rows_[size_t(index)]),
                      [self, index](EResultCode code) { self->onAskClosed(index, code); });
}

void CoinShopDialog::onAskClosed(long index, EResultCode code) {
    if (code != RESULT_OK) return;
    const CoinRateMast& rate = *rows_[size_t(index)];
    // Holding exactly the price is enough: 10 rubies buy a row that costs 10.
    if (GameManager::getInstance()->getMyPlayerData()->GetRuby() >= rate.ruby) {
        // The event check made when the row was tapped may be out of date after the time spent in
        // the confirmation, so it is repeated before buying.
        doProcWithEventCheck(
            this, [this, index] { buy(index); }, false);
        return;
    }
    engine::RefPtr<CoinShopDialog> self(this);
    // The continuation reopens the confirmation for the same row, so the player has to agree again
    // and the rubies are counted again before anything is bought.
    RubyLackDialog::doRubyLack(
        this, [self, index] { self->openCoinAskDialog(index); }, nullptr);
}

void CoinShopDialog::buy(long index) {
    // Blocks the row buttons, which test this flag, while the purchase is under way.
    setTapable(false);
    engine::RefPtr<CoinShopDialog> self(this);
    // The server is given the row's own id, since the index has a meaning only within this list.
    HttpInfo::getInstance()->reqBuyCoin(
        [self, index](HttpData* answer) {
            self->receiveBuyAnyHandler(answer, [self, index](HttpData*) { self->openCoinBoughtDialog(index); });
        },
        rows_[size_t(index)]->coinRateId);
}

void CoinShopDialog::openCoinBoughtDialog(long index) {
    engine::RefPtr<CoinShopDialog> self(this);
    // The confirmation is already closed, so the notice lies directly over the shop. Its result is
    // ignored: the exchange is done, and the shop closes with OK.
    openDialogToFront(CoinBoughtDialog::createWithMast(rows_[size_t(index)]),
                      [self](EResultCode) { self->close(RESULT_OK); });
}

// --- The confirmation and the bought notice ------------------------------------------------------------

CoinAskDialog* CoinAskDialog::createWithMast(CoinRateMast* row) {
    return makeWithMast<CoinAskDialog>(row);
}

// Both buttons just close the dialog with their code; OK needs no handler here because the shop
// acts on the result.
void CoinAskDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_coin_ask_2", "button_common:ok_1", RESULT_OK});
    buttons.push_back({"dlg_coin_ask_2", "button_common:cancel_1", RESULT_CANCEL});
}

bool CoinAskDialog::initWithMast(CoinRateMast* row) {
    // The row is tested first, so a null one fails before any base initialisation is done.
    if (!row || !BaseDialog::init()) return false;
    UiAnime* content = player_->playerOfPart("dlg_coin_ask_2");
    // Without its layout the dialog still opens, but the coins and the price are not filled in.
    if (!content) return true;
    shop::showAmount(content, "num_set_right:num_6digit_1", row->coin);
    if (UiAnime* price = content->playerOfPart("num_set:ruby_num_set_2")) CommonUtil::SetPriceCell(price, row->ruby);
    return true;
}

CoinBoughtDialog* CoinBoughtDialog::createWithMast(CoinRateMast* row) {
    return makeWithMast<CoinBoughtDialog>(row);
}

void CoinBoughtDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_coin_bought", "button_common:ok_1", RESULT_OK});
}

bool CoinBoughtDialog::initWithMast(CoinRateMast* row) {
    if (!row || !BaseDialog::init()) return false;
    shop::showAmount(player_->playerOfPart("dlg_coin_bought"), "num_set_right:num_6digit_1", row->coin);
    // Reached only after the base initialisation succeeded, so a notice that fails to open does
    // not send the event.
    EventManager::dispatch("event_PlayGetCoin");
    return true;
}
