// The gacha's small dialogs: the gacha points they show, the machine and box draw confirmations, the notice of
// too few gacha points, the box's explanation sheet and the bonus of a finished box.
#include "Feature/Gacha/GachaDialogs.h"

#include <algorithm>

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/UI/ScrollView.h"
#include "UI/NumberSpriteCell.h"
#include "UI/ScrollBarView.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// The points cell is made with three digits, so both the start and the end of the count are cut to
// this: 1200 points show as 999.
constexpr int MAX_SHOWN_POINTS = 999;

// Gives null when the init method returns false, after releasing the half-built dialog, so callers
// must check the result. A dialog that succeeds is autoreleased: whoever wants to keep it has to
// retain it or add it to a parent.
template <typename Dialog, typename... Args>
Dialog* make(bool (Dialog::*init)(Args...), Args... args) {
    auto* dialog = new Dialog();
    if (!(dialog->*init)(args...)) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

// The normal and, with a discount, the sale price on a price layout of rubies or coins.
void showPrices(engine::AnimePlayer* layout, const char* currency, int price, int salePrice, bool discount) {
    // For "ruby" the names become "num_set:ruby_num_set_2_sale_1" and "num_set:ruby_num_set_2".
    // Exactly one of the two is shown, chosen by the discount, and only that one is filled below.
    const std::string sale = std::string("num_set:") + currency + "_num_set_2_sale_1";
    const std::string plain = std::string("num_set:") + currency + "_num_set_2";
    layout->setPartVisible(sale, discount);
    layout->setPartVisible(plain, !discount);
    if (engine::AnimePlayer* target = layout->getNestedPlayer(discount ? sale : plain)) {
        if (discount)
            CommonUtil::SetNumberCellSalePriceButton(target, price, salePrice);
        else
            CommonUtil::SetPriceCell(target, price);
    }
}

}  // namespace

// --- The base --------------------------------------------------------------------------------------------------

void GachaBaseDialog::initGachaPoint() {
    // Has to run before the dialog is open, since opened() counts up only if it finds the cell
    // made here.
    if (!player_) return;
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // Zero added points means there is nothing to count: the points layout and its effect are
    // hidden, and the cell stays null, which opened() tests.
    if (player->addGachaPoint == 0) {
        player_->setPartVisible("layout_gachapoint", false);
        player_->setPartVisible("eff_txt_gachapo-get", false);
        return;
    }
    UiAnime* layout = player_->playerOfPart("layout_gachapoint");
    if (!layout) return;
    // The total already contains the added points, so the start is found by subtracting. With 1005
    // points, 10 of them new, the cell starts at 995 and later counts to 999. The lower bound
    // keeps the start at zero should more have been added than the total holds.
    const int before = std::min(std::max(0, player->GetGachaPoint() - player->addGachaPoint), MAX_SHOWN_POINTS);
    if (UiPart* holder = layout->getNullPartSprite("num_gachapo")) {
        gachaPointCell_ = CommonUtil::MakeNumberSpriteCell(CommonUtil::NSC_RIGHT_3DIGIT, before);
        if (gachaPointCell_) holder->addChild(gachaPointCell_);
    }
    // The layout brings its own three-digit number; it is hidden because the cell made above
    // stands in for it.
    layout->setPartVisible("num_set_right:num_3digit_1", false);
    const CommodityMast* pointDraw =
        GameManager::getInstance()->getCommodityInfo()->getCommodityMast(COMMODITY_GACHA_POINT_DRAW);
    // The price of a draw paid with points stands beside them, or 0 when the commodity table has
    // no such row.
    if (engine::AnimePlayer* price = layout->getNestedPlayer("num_set_right:num_2digit_1"))
        CommonUtil::SetNumberCellRight(price, pointDraw ? pointDraw->price : 0, NumberSprite::TYPE_4);
}

// The total is read again here and cut to the same limit as the start, so the count ends on a
// number that fits the cell.
void GachaBaseDialog::opened() {
    BaseWnd::opened();
    if (gachaPointCell_)
        gachaPointCell_->setCountNumber(
            std::min(GameManager::getInstance()->getMyPlayerData()->GetGachaPoint(), MAX_SHOWN_POINTS));
}

// --- Confirmations ---------------------------------------------------------------------------------------------

GachaConfirmDialog* GachaConfirmDialog::createWithCommodity(int commodityId, bool discount, bool serial) {
    return make<GachaConfirmDialog, int, bool, bool>(&GachaConfirmDialog::initWithCommodity, commodityId, discount,
                                                     serial);
}

// The price type picks the look: 0 is rubies, 10 coins, 20 gacha points. A ten-draw has a look of
// its own only for rubies; the flag changes nothing for the other two.
std::string GachaConfirmDialog::getMotionName() {
    if (!commodity_) return {};
    switch (commodity_->priceType) {
        case 0:
            return serial_ ? "dlg_gacha_ruby_10" : "dlg_gacha_ruby";
        case 10:
            return "dlg_gacha_coin";
        case 20:
            return "dlg_gacha_gachapo";
        default:
            return {};
    }
}

// Names the layout part inside the motion that getMotionName picks, so a price type added to one
// switch needs its case in the other. The names differ slightly: a single ruby draw plays
// "dlg_gacha_ruby" but its part ends in "_ruby_1".
std::string GachaConfirmDialog::getLayoutName() const {
    if (!commodity_) return {};
    switch (commodity_->priceType) {
        case 0:
            return serial_ ? "dlg_gacha:dlg_gacha_ruby_10" : "dlg_gacha:dlg_gacha_ruby_1";
        case 10:
            return "dlg_gacha:dlg_gacha_coin_1";
        case 20:
            return "dlg_gacha:dlg_gacha_gachapo_1";
        default:
            return {};
    }
}

// The button table takes a bare character pointer. The name is therefore kept in the member first,
// as a local string would be gone when this returns; layout_ must not change while the table is in
// use. A price type without a layout adds no cancel button.
void GachaConfirmDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    layout_ = getLayoutName();
    if (!layout_.empty()) buttons.push_back({layout_.c_str(), "button_common:cancel_1", RESULT_CANCEL});
}

// Normal and sale price are multiplied alike: a ruby price of 5 on sale for 3 shows as 50 and 30
// for a ten-draw. Coins and points ignore the flag, so 300 coins stay 300.
int GachaConfirmDialog::shownPrice(bool sale) const {
    if (!commodity_) return 0;
    const int price = sale ? commodity_->discountPrice : commodity_->price;
    return commodity_->priceType == 0 && serial_ ? price * 10 : price;
}

// The flag and the commodity are stored before the base init, because the name and button
// overrides read them. An unknown commodity fails here, and createWithCommodity then returns null.
bool GachaConfirmDialog::initWithCommodity(int commodityId, bool discount, bool serial) {
    serial_ = serial;
    commodity_ = GameManager::getInstance()->getCommodityInfo()->getCommodityMast(commodityId);
    if (!commodity_ || !BaseDialog::initWithCode(0)) return false;
    UiAnime* layout = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    if (!layout) return true;
    const int type = commodity_->priceType;
    if (type == 0) {
        showPrices(layout, "ruby", shownPrice(false), shownPrice(true), discount);
    } else if (type == 10) {
        showPrices(layout, "coin", shownPrice(false), shownPrice(true), discount);
    } else if (type == 20) {
        // Points have a single price part without a sale variant, so the discount does not alter
        // what is shown.
        if (engine::AnimePlayer* price = layout->getNestedPlayer("num_set:gachapo_num_set_1"))
            CommonUtil::SetPriceCell(price, commodity_->price);
    }
    // Only the function is chosen here; it is called when OK is tapped. The closing check thus
    // gets the discount as it was when the dialog was built together with the sale state at the
    // tap, which may have changed while the dialog stood open. Points have no sale to ask about
    // and pass false.
    bool (*saleNow)() = type == 0    ? &GachaSaleEventChecker::getIsRubyGachaOpenSaleEvent
                        : type == 10 ? &GachaSaleEventChecker::getIsCoinGachaOpenSaleEvent
                                     : nullptr;
    // OK is made by hand, unlike cancel, because it has to run the sale check instead of closing
    // with a fixed result. It joins buttons_ so that the dialog handles it with the others.
    if (UiPart* ok = layout->makeButton("button_common:ok_1", [this, discount, saleNow](UiPart*) {
            if (!isTapable()) return;
            wndCloseWithEventCheck(this, discount, saleNow ? saleNow() : false);
        }))
        buttons_.push_back(ok);
    return true;
}

// The step is ignored: the focus is the OK button of the coin layout, or null when that layout is
// not there. The out value is set to 1 in either case.
UiPart* GachaConfirmDialog::getTutorialFocusPart(int, int& anime) {
    anime = 1;
    UiAnime* coin = player_ ? player_->playerOfPart("dlg_gacha:dlg_gacha_coin_1") : nullptr;
    return coin ? coin->spriteOfPart("button_common:ok_1") : nullptr;
}

BoxGachaConfirmDialog* BoxGachaConfirmDialog::createWithCommodity(int commodityId, bool discount) {
    return make<BoxGachaConfirmDialog, int, bool>(&BoxGachaConfirmDialog::initWithCommodity, commodityId, discount);
}

// Literals live as long as the program, so no member has to hold the name as in
// GachaConfirmDialog.
void BoxGachaConfirmDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_gacha:dlg_gacha_box_1", "button_common:cancel_1", RESULT_CANCEL});
}

bool BoxGachaConfirmDialog::initWithCommodity(int commodityId, bool discount) {
    commodity_ = GameManager::getInstance()->getCommodityInfo()->getCommodityMast(commodityId);
    if (!commodity_ || !BaseDialog::initWithCode(0)) return false;
    UiAnime* layout = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    if (!layout) return true;
    // The box is priced in rubies and its price is shown as the table has it, with no factor for a
    // ten-draw.
    showPrices(layout, "ruby", commodity_->price, commodity_->discountPrice, discount);
    // The box's picture replaces a placeholder image in the layout; without a texture the
    // placeholder stays.
    if (engine::Texture2D* texture = ResourcesManager::getInstance()->getBoxGachaTexture())
        layout->changeCellMapTexture("ui_dummy_bx", texture);
    // As in GachaConfirmDialog, the sale is asked for at the tap and not when the dialog is built.
    if (UiPart* ok = layout->makeButton("button_common:ok_1", [this, discount](UiPart*) {
            if (!isTapable()) return;
            wndCloseWithEventCheck(this, discount, getIsBoxGachaOpenSaleEvent());
        }))
        buttons_.push_back(ok);
    return true;
}

UiPart* BoxGachaConfirmDialog::getTutorialFocusPart(int, int& anime) {
    anime = 1;
    UiAnime* coin = player_ ? player_->playerOfPart("dlg_gacha:dlg_gacha_coin_1") : nullptr;
    return coin ? coin->spriteOfPart("button_common:ok_1") : nullptr;
}

// --- Notices -----------------------------------------------------------------------------------------------------

GachaPointLackDialog* GachaPointLackDialog::create() {
    return engine::createWithInit<GachaPointLackDialog>();
}

BoxGachaInfoDialog* BoxGachaInfoDialog::create() {
    return engine::createWithInit<BoxGachaInfoDialog>();
}

bool BoxGachaInfoDialog::init() {
    if (!BaseDialog::init()) return false;
    UiAnime* layout = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    // Without the scroll area the dialog still opens, only without a sheet; the scroll view and
    // the bar then stay null.
    if (!layout || !layout->hasPart("scroll_area")) return true;
    engine::Size view = getListWndSize(layout);
    UiAnime* sheet = UiAnime::create("ui_mplist");
    // The sheet is an animation used as a still picture: it is started, set to its first frame and
    // paused there.
    sheet->play("set_mplist_info_box/set_info_box", 1, 0);
    sheet->setFrame(0);
    sheet->pauseAnime();
    sheet->setCascadeOpacityEnabled(true);
    const engine::Size canvas = sheet->getCanvasSize();
    sheet->setContentSize(canvas);
    if (view.width > canvas.width) view.width = canvas.width;
    // The sheet's origin is its centre: the container holds it from its bottom left corner.
    engine::Node* container = engine::Node::create();
    container->setContentSize(canvas);
    sheet->setPosition(canvas.width / 2, canvas.height / 2);
    container->addChild(sheet);
    scrollView_ = engine::ScrollView::create(view, container);
    scrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    scrollView_->setDelegate(this);
    scrollView_->setSwallowTouches(false);
    scrollView_->setCascadeOpacityEnabled(true);
    // The view's origin is its bottom left corner, so this centres it on the anchor with its top
    // edge at the anchor's height: a view of 500 by 600 goes to (-250, -600).
    scrollView_->setPosition(-view.width / 2, -view.height);
    layout->addChildNode("anc_list_item", scrollView_, 0);
    // Starts at the top of the sheet. With a sheet 1000 high in a view of 600 the container sits
    // at -400, so its upper 600 show. A sheet of 400 gives +200 and still touches the top edge.
    container->setPositionY(-(canvas.height - view.height));
    if (view.height < canvas.height) {
        scrollBar_ = ScrollBarView::createWithView(scrollView_, ScrollBarView::VERTICAL_TRACK);
        if (scrollBar_) layout->addChildNode("anc_list_item", scrollBar_, 1);
    }
    return true;
}

// The bar is missing when the sheet fits, and also while init is still placing the container, so
// it is tested first.
void BoxGachaInfoDialog::scrollViewDidScroll(engine::ScrollView*) {
    if (scrollBar_) scrollBar_->refresh();
}

BoxGachaGetRewardDialog* BoxGachaGetRewardDialog::create() {
    return engine::createWithInit<BoxGachaGetRewardDialog>();
}

bool BoxGachaGetRewardDialog::init() {
    if (!BaseDialog::init()) return false;
    GachaInfo* gachas = GameManager::getInstance()->getGachaInfo();
    const int commodityId = gachas->getBoxGachaRewardCommodityId();
    UiAnime* layout = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    if (!layout) return true;
    // The layout holds two variants of the reward, one for a piece and one for anything else. The
    // unused one is hidden, and the other gets its icon before its animation is started from the
    // first frame.
    const bool piece = commodityId == COMMODITY_PIECE;
    layout->setPartVisible(piece ? "layout_set_gift_box" : "layout_set_gift_box_mipo", false);
    if (UiAnime* reward = layout->playerOfPart(piece ? "layout_set_gift_box_mipo" : "layout_set_gift_box")) {
        CommonUtil::changeGiftIcon(reward, commodityId, gachas->getBoxGachaRewardAmount(),
                                   gachas->getBoxGachaRewardParamId());
        reward->resumeAnimeAt(0);
    }
    return true;
}
