// The ruby shop: the rows of ruby offers, and the reward video a tap on one plays.
#include "Feature/Shop/RubyShopDialog.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Engine/Base/Log.h"
#include "Feature/Shop/ShopParts.h"
#include "Feature/Shop/ShopVideo.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"
#include "UI/RewardGetDialog.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

// Shows the ruby offers as a price-sorted list and answers a tap on a row with a reward video.
// init fills the two statics, and RubyShopDataSource then reads them for the row count, the row
// look and the contents, so they have to be set before the list is made. A tap goes through
// tableCellTouched, which either starts playVideo or shows the time left until the next video.
// Which row was tapped makes no difference to the video or the reward request.
std::vector<PurchaseProductMast*> RubyShopDialog::s_purchaseProductMast;
int RubyShopDialog::s_campaignType = 0;

namespace {

constexpr int RUBY_SHOP_VIDEO = 6;
constexpr int MAX_4DIGIT_PRICE = 9999;

PurchaseProductInfo* catalogue() {
    return PurchaseProductInfo::getInstance();
}

HalvexSdkInterface* sdk() {
    return HalvexSdkInterface::getInstance();
}

}  // namespace

ssize_t RubyShopDataSource::numberOfCellsInTableView(engine::TableView*) {
    return ssize_t(RubyShopDialog::s_purchaseProductMast.size());
}

// The campaign of the shop as a whole picks the look, so sale and normal rows are never mixed in
// one list.
std::string RubyShopDataSource::getAnmName() {
    return RubyShopDialog::s_campaignType != 0 ? "set_ruby_shop/set_ruby_shop_sale" : "set_ruby_shop/set_ruby_shop";
}

void RubyShopDataSource::playerSetting(UiAnime* row, ssize_t index) {
    const PurchaseProductMast* offer = RubyShopDialog::s_purchaseProductMast[size_t(index)];
    if (!offer) return;
    row->setCascadeOpacityEnabled(true);
    // The rubies shown come from the configuration and are the same on every row; the offer
    // supplies the bonus, the price and the tier.
    const int rubies = ConfigInfo::getInstance()->getConfigNumberData(ConfigInfo::AD_BUTTONSHOP_RUBYCOUNT, 0);
    if (RubyShopDialog::s_campaignType != 0) {
        row->play("set_ruby_shop/set_ruby_shop_sale", 1, 0);
        // The offer's tier looked up under campaign 0 gives the normal pack, whose total stands
        // beside the sale amount.
        const int normal = catalogue()->getPurchaseIdFromTier(offer->tier, 0);
        shop::showAmount(row, "num_4digit", catalogue()->getPurchaseProductTotalAmount(normal));
        shop::showAmount(row, "num_shop_sale_4digit", rubies);
    } else {
        row->play("set_ruby_shop/set_ruby_shop", 1, 0);
        shop::showAmount(row, "num_4digit", rubies);
    }
    // The bonus text follows the offer's own campaign, not the campaign of the shop.
    shop::showBonus(row, catalogue()->getPurchaseProductAmount(offer->purchaseId, COMMODITY_RUBY),
                    offer->campaignType != 0);
    // A price of 9999 still fits the four-digit button; 10000 switches to the five-digit one. The
    // button not used is hidden, and only the other gets its digits.
    const bool wide = offer->displayYen > MAX_4DIGIT_PRICE;
    row->setPartVisible(wide ? "button_num:money_change_1" : "button_money_change_5digit", false);
    if (UiAnime* price = row->playerOfPart(wide ? "button_money_change_5digit" : "button_num:money_change_1"))
        CommonUtil::SetNumberCellPriceButton(price, wide ? 5 : 4, offer->displayYen);
    row->setPartVisible("button_change_money", false);
}

RubyShopDialog* RubyShopDialog::create() {
    return engine::createWithInit<RubyShopDialog>();
}

bool RubyShopDialog::init() {
    const SaleEventData* sale = initSaleEventData();
    // Both statics are filled before the base init, because the rows read them as soon as the list
    // exists.
    s_campaignType = sale ? sale->getCampaignType() : 0;
    s_purchaseProductMast = catalogue()->getPurchaseProductMastByType(1, s_campaignType);
    engine::log("RubyShopDialog::s_purchaseProductMast %lu", static_cast<unsigned long>(s_purchaseProductMast.size()));
    // The cheapest offer comes first, and offers of equal price keep the catalogue's order.
    std::stable_sort(
        s_purchaseProductMast.begin(), s_purchaseProductMast.end(),
        [](const PurchaseProductMast* a, const PurchaseProductMast* b) { return a->displayYen < b->displayYen; });
    if (!UiListBaseDialog::init()) return false;
    if (UiAnime* layout = player_->playerOfPart(getLayoutName())) {
        CommonUtil::setSaleShopBanner(layout, int(SaleEventData::TargetType::RUBY_SHOP), false);
        layout->setPartVisible("ui_shop_banner", sale != nullptr);
    }
    // The list can be missing, since makeListLayer returns null without a layout; the scroll bar
    // is then left out.
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

ListLayer* RubyShopDialog::makeListLayer() {
    UiAnime* layout = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    if (!layout) return nullptr;
    return createListLayer(this, new RubyShopDataSource(), engine::ScrollView::Direction::Vertical, layout);
}

void RubyShopDialog::updateListData() {
    if (list_) list_->reloadData();
}

void RubyShopDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!isTapable()) return;
    // Either price button of the row plays the same video.
    static_cast<ListViewCell*>(cell)->tappedButton.clear();
    // Asked at each tap, so a shop left open follows the current state of the video.
    if (sdk()->isRewardRubyBuyGold()) {
        playVideo();
        return;
    }
    CommonDialog::showMessageDialog(sdk()->getRewardVideoLeftTimeStr(RUBY_SHOP_VIDEO),
                                    getLocalizedString("LS_TEXT_ERROR_MOVIE_TOO_SHORT_INTERVAL"),
                                    CommonDialog::TYPE_CLOSE, nullptr);
}

void RubyShopDialog::playVideo() {
    // Hands the shared video flow its three steps: start the video, ask the server for the reward,
    // build the reward window. The commodity id is read when the start step runs, not at the
    // moment of the tap.
    shop::playRewardVideo(
        this, {[] { sdk()->rewardVideoMap(ECommodityId(GameManager::getInstance()->getMapVideoCommodityId())); },
               [](const HttpData::Callback& done) { HttpInfo::getInstance()->reqRubyBuyGoldAdBonus(0, done); },
               [](int commodityId, int amount) -> BaseWnd* {
                   return RewardGetDialog::createWithCommodityId(commodityId, amount);
               }});
}
