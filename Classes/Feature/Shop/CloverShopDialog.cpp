// The clover shop: refills and endless clovers at normal or sale prices, the free clover of a reward video,
// asking friends, and the confirmations and bought notices of each purchase.
#include "Feature/Shop/CloverShopDialog.h"

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Base/Readied.h"
#include "Feature/Friend/FriendAskDialog.h"
#include "Feature/Notice/UpdateDialog.h"
#include "Feature/Shop/CurrencyLackDialog.h"
#include "Feature/Shop/ShopParts.h"
#include "Feature/Shop/ShopVideo.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/LoadModalWnd.h"
#include "UI/NumberSprite.h"
#include "UI/RewardVideoDialogs.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* SHOP_PART = "dlg_clover_shop:dlg_clover_sho_1";
constexpr const char* VIDEO_BUTTON = "button_video:video_1";
// The reward video is offered while fewer clovers than this are held: at 4 the button works, at 5
// it is disabled.
constexpr int MAX_CLOVER = 5;

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

HalvexSdkInterface* sdk() {
    return HalvexSdkInterface::getInstance();
}

CommodityMast* mastOf(int commodityId) {
    return CommodityInfo::getInstance()->getCommodityMast(commodityId);
}

// The discount has to be known while the dialog is being initialised, so it is passed to
// initWithDiscountFlg rather than set afterwards. The method is virtual, so a class that overrides
// it gets its own version called.
template <typename Dialog>
Dialog* makeWithDiscount(bool discount) {
    return engine::readied(new Dialog(), &Dialog::initWithDiscountFlg, discount);
}

}  // namespace

// One of the two callbacks is taken, not both. `proceed` runs at once, while `refused` waits until
// the error notice is closed and runs whatever code it closes with. Either may be empty, in which
// case that path simply ends.
void CloverBaseDialog::checkCloverNumAtBuyingClover(BaseWnd* window, ECommodityId commodity,
                                                    const std::function<void()>& proceed,
                                                    std::function<void()> refused) {
    // Holding a single clover is enough to refuse a refill. Endless clovers pass this test with
    // any number held.
    if (commodity == COMMODITY_CLOVER && me()->getClover() >= 1) {
        window->openDialogToFront(CloverBuyErrorDialog::create(), [refused = std::move(refused)](EResultCode) {
            if (refused) refused();
        });
        return;
    }
    if (proceed) proceed();
}

// --- The shop -------------------------------------------------------------------------------------------

CloverShopDialog* CloverShopDialog::create() {
    return engine::createWithInit<CloverShopDialog>();
}

// With campaign 2 the refill compares 2 with 1 and keeps its normal price, while the endless offer
// compares 2 with 2 and is reduced. No open sale means normal prices for both.
bool CloverShopDialog::saleApplies(const SaleEventData* sale, ECommodityId commodity) {
    if (!sale) return false;
    const int campaign = sale->getCampaignType();
    return campaign == 0 || campaign == (commodity == COMMODITY_CLOVER ? 1 : 2);
}

bool CloverShopDialog::init() {
    if (!BaseDialog::init()) return false;
    initSaleEventData();
    UiAnime* content = player_->playerOfPart(SHOP_PART);
    // A missing layout does not fail the shop: it opens without the content buttons set up below.
    if (!content) return true;
    CommonUtil::setSaleShopBanner(content, int(SaleEventData::TargetType::CLOVER), false);
    // The banner shows for any open clover sale, even one that lowers the price of just one of the
    // two commodities.
    content->setPartVisible("ui_shop_banner", GameInfo::getInstance()->getOpenSaleEventData(3) != nullptr);

    if (me()->getClover() <= MAX_CLOVER - 1 && sdk()->isRewardVideoClover()) {
        if (UiPart* button = content->makeButton(VIDEO_BUTTON, [this](UiPart*) { onTapVideo(); }))
            buttons_.push_back(button);
        // Clovers can arrive while the shop is open, so the limit is tested again each time they
        // are added. Going from 4 to 5 disables the video button that was enabled at opening.
        getEventManager().addListener(GameEvent::ADD_CLOVER, [content](engine::EventCustom*) {
            if (me()->getClover() >= MAX_CLOVER) content->enabledButtonForce(VIDEO_BUTTON, false);
        });
    } else {
        // The button is made without a handler and disabled, and it is not put in buttons_ as the
        // working ones are.
        content->makeButton(VIDEO_BUTTON, nullptr);
        content->enabledButtonForce(VIDEO_BUTTON, false);
    }
    if (UiPart* button = content->makeButton("button_all:ask_friend_1", [this](UiPart*) { openFriendAskDialog(); }))
        buttons_.push_back(button);
    setPriceButton(content, COMMODITY_CLOVER, "button_num:ruby_change_sale_1", "button_num:ruby_change_2");
    setPriceButton(content, COMMODITY_ENDLESS_CLOVER_60, "button_num:ruby_change_sale_2", "button_num:ruby_change_3");
    shop::makeQuestionMovieOffer(this, content);
    getEventManager().addListener("event_TapjoyOnContentDismiss", [](engine::EventCustom*) {
        HttpInfo::getInstance()->reqGetOfferwallRewardList(nullptr);
    });
    return true;
}

// A commodity has one button for the sale price and one for the normal price, and at most one of
// them stays visible. The choice is made once, at opening, and the tap handler captures it, so the
// confirmation is opened with the same kind of price as the button shows.
void CloverShopDialog::setPriceButton(UiAnime* content, ECommodityId commodity, const char* saleButton,
                                      const char* normalButton) {
    const CommodityMast* mast = mastOf(int(commodity));
    const bool sale = saleApplies(GameInfo::getInstance()->getOpenSaleEventData(3), commodity);
    // Without its master a commodity cannot be priced or bought: both of its buttons stay away.
    if (!mast) {
        content->setPartVisible(saleButton, false);
        content->setPartVisible(normalButton, false);
        return;
    }
    const char* shown = sale ? saleButton : normalButton;
    content->setPartVisible(sale ? normalButton : saleButton, false);
    if (UiAnime* button = content->playerOfPart(shown)) {
        shop::showAmount(button, "num_set_right:num_2digit_1", mast->price);
        // A sale button carries both figures: the normal price set above and the reduced one
        // beside it.
        if (sale) shop::showAmount(button, "num_shop_sale_2digit_1", mast->discountPrice);
    }
    if (UiPart* button =
            content->makeButton(shown, [this, commodity, sale](UiPart*) { openConfirmDialog(commodity, sale); }))
        buttons_.push_back(button);
}

void CloverShopDialog::close(EResultCode code) {
    // The offer wall's content has nothing to dismiss on this platform.
    BaseWnd::close(code);
}

// The checks run in order: the shop must be tapable, then the event check, then the clovers held,
// and for endless clovers the maintenance state. The reference in `self` keeps the shop alive
// until the callbacks are done with it.
void CloverShopDialog::openConfirmDialog(ECommodityId commodity, bool discount) {
    if (!isTapable()) return;
    engine::RefPtr<CloverShopDialog> self(this);
    doProcWithEventCheck(
        this,
        [self, commodity, discount] {
            // With no refusal callback, closing the error notice leaves the player in the shop.
            checkCloverNumAtBuyingClover(
                self.get(), commodity,
                [self, commodity, discount] {
                    // A finished purchase or a changed shop closes this dialog with the same code,
                    // so its opener learns which it was. A cancel matches neither code and returns
                    // to the shop.
                    auto onClose = [self](EResultCode code) {
                        if (code == RESULT_OK || code == RESULT_SHOP_CHANGED) self->close(code);
                    };
                    if (commodity == COMMODITY_CLOVER) {
                        self->openDialogToFront(CloverBuyConfirmDialog::createWithDiscountFlg(discount), onClose);
                    } else if (GameManager::getInstance()->getNoticeInfo()->isMaintenanceWithCommodityId(
                                   int(commodity))) {
                        // The maintenance notice shares onClose, so it also takes the shop with it
                        // if it ends with one of those two codes.
                        self->openDialogToFront(MaintenanceBeforeDialog::create(), onClose);
                    } else {
                        self->openDialogToFront(CloverBuyEndlessConfirmDialog::createWithDiscountFlg(discount),
                                                onClose);
                    }
                },
                nullptr);
        },
        false);
}

void CloverShopDialog::openFriendAskDialog() {
    if (!isTapable()) return;
    openDialogToFront(FriendAskDialog::create(), [this](EResultCode code) {
        // A friend search has to leave the shop, so that code is passed on; any other ending keeps
        // the shop open.
        if (code == RESULT_FRIEND_SEARCH) close(RESULT_FRIEND_SEARCH);
    });
}

void CloverShopDialog::onTapVideo() {
    if (GameManager::getInstance()->getNoticeInfo()->isMaintenanceWithin3min()) {
        openDialogToFront(MaintenanceBeforeDialog::create(), nullptr);
        return;
    }
    if (!isTapable()) return;
    // Disabled before the request goes out, so that a second tap cannot start another one while
    // the first is under way.
    if (UiAnime* content = player_->playerOfPart(SHOP_PART)) content->enabledButtonForce(VIDEO_BUTTON, false);
    // Cleared before listening, so that the result of an earlier video cannot decide how this one
    // is rewarded. onVideoDone reads the flag to choose between its two endings.
    cloverAddedDirectly_ = false;
    getEventManager().addOneTimeListener(GameEvent::ADD_CLOVER_BY_TAPJOY,
                                         [this](engine::EventCustom*) { cloverAddedDirectly_ = true; });
    engine::RefPtr<CloverShopDialog> self(this);
    // The bonus request comes first and the video starts from its answer, which leads to
    // onVideoDone when the video ends with success.
    HttpInfo::getInstance()->reqTapjoyMovieBonus(
        [self](HttpData*) { self->playVideo([self] { self->onVideoDone(); }); });
}

// With no video available `onDone` runs immediately, without the overlay or any change to the
// sound. Otherwise it runs from the dismiss event, and only if that event reports success.
void CloverShopDialog::playVideo(std::function<void()> onDone) {
    if (!sdk()->isRewardVideoClover()) {
        if (onDone) onDone();
        return;
    }
    LoadModalWnd::open();
    AudioManager::getInstance()->beforePlayVideo();
    // Registered before the video is started, so its dismissal cannot come before there is a
    // listener. The overlay and the sound are restored first, whatever the result.
    getEventManager().addOneTimeListener(HalvexSdkInterface::EVENT_CONTENT_DISMISS,
                                         [onDone = std::move(onDone)](engine::EventCustom* event) {
                                             LoadModalWnd::close();
                                             AudioManager::getInstance()->afterPlayVideo();
                                             const engine::Value& value = EventManager::valueOf(event);
                                             // An event without a value counts as not completed,
                                             // and testing for null first keeps asBool from being
                                             // called on an empty value.
                                             if (!value.isNull() && value.asBool() && onDone) onDone();
                                         });
    // The video starts half a second after the overlay is opened and the sound prepared.
    CommonUtil::Delay(
        this, [] { sdk()->rewardVideoClover(); }, 0.5f);
}

void CloverShopDialog::onVideoDone() {
    // When the clover was reported as added during the video, announcing it is enough, and that
    // also makes the listener from init test the limit again. Otherwise the reward dialog is
    // opened for one clover.
    if (cloverAddedDirectly_) {
        cloverAddedDirectly_ = false;
        EventManager::dispatch(GameEvent::ADD_CLOVER);
    } else {
        openDialogToFront(MapVideoRewardDialog::createWithCommodityId(COMMODITY_CLOVER, 1), nullptr);
    }
    GameManager::getInstance()->UpdatePlayerAdInfos();
}

// --- The confirmations ----------------------------------------------------------------------------------

CommodityMast* CloverBuyConfirmBaseDialog::getCmdMst() {
    // getCmdId is virtual, so the same lookup gives the refill or the endless offer depending on
    // the confirmation that asks.
    return mastOf(getCmdId());
}

bool CloverBuyConfirmBaseDialog::initWithDiscountFlg(bool discount) {
    // Stored before the base initialisation, so the price kind is already set for anything that
    // runs from there on.
    discount_ = discount;
    if (!BaseDialog::init()) return false;
    initSaleEventData();
    UiAnime* layout = player_->playerOfPart(getLayoutName());
    const CommodityMast* mast = getCmdMst();
    // A missing layout fails the dialog, but a missing master does not: it opens without an OK
    // handler or prices, so nothing can be bought from it.
    if (!layout || !mast) return layout != nullptr;
    if (UiPart* button = layout->makeButton("button_common:ok_1", [this](UiPart*) { onClickOK(); }))
        buttons_.push_back(button);
    // The layout holds a price cell for each case. The unused one is hidden, and the sale cell
    // receives both the normal and the reduced price.
    if (discount_) {
        layout->setPartVisible("num_set:ruby_num_set_2", false);
        if (UiAnime* price = layout->playerOfPart("num_set:ruby_num_set_2_sale_1"))
            CommonUtil::SetNumberCellSalePriceButton(price, mast->price, mast->discountPrice);
    } else {
        layout->setPartVisible("num_set:ruby_num_set_2_sale_1", false);
        if (UiAnime* price = layout->playerOfPart("num_set:ruby_num_set_2"))
            CommonUtil::SetPriceCell(price, mast->price);
    }
    return true;
}

void CloverBuyConfirmBaseDialog::onClickOK() {
    if (!isTapable()) return;
    engine::RefPtr<CloverBuyConfirmBaseDialog> self(this);
    // Affordability is tested with the same discount flag that is later sent with the purchase.
    if (!CommodityInfo::getInstance()->checkBuyCommodity(getCmdId(), discount_)) {
        // The confirmation stays whatever the ruby shop ends with.
        RubyLackDialog::doRubyLack(
            this, [] {}, nullptr);
        return;
    }
    // Clovers may have arrived while the question was open, so they are counted again before
    // buying. A refusal here closes the confirmation with OK, which makes the shop below close as
    // well.
    checkCloverNumAtBuyingClover(
        this, ECommodityId(getCmdId()),
        [self] {
            self->doProcWithEventCheck(
                self.get(), [self] { self->buy(); }, false);
        },
        [self] { self->close(RESULT_OK); });
}

// Whatever the notice closes with, the confirmation closes with OK, and the shop's onClose then
// closes the shop with the same code.
void CloverBuyConfirmBaseDialog::openBoughtNotice(BaseWnd* notice) {
    // The question is answered: its panel goes, so the notice stands alone over the shop until it closes both.
    if (notice && player_) player_->setVisible(false);
    engine::RefPtr<CloverBuyConfirmBaseDialog> self(this);
    openDialogToFront(notice, [self](EResultCode) { self->close(RESULT_OK); });
}

void CloverBuyConfirmBaseDialog::buy() {
    // Set before the request is sent, so another tap on OK is turned away in onClickOK and cannot
    // send a second purchase.
    setTapable(false);
    engine::RefPtr<CloverBuyConfirmBaseDialog> self(this);
    HttpInfo::getInstance()->reqBuyCommodity(
        [self](HttpData* answer) {
            self->receiveBuyAnyHandler(answer, [self](HttpData*) { self->openCloverBoughtDialog(); });
        },
        getCmdId(), discount_);
}

CloverBuyConfirmDialog* CloverBuyConfirmDialog::createWithDiscountFlg(bool discount) {
    return makeWithDiscount<CloverBuyConfirmDialog>(discount);
}

// The base returns true only when the layout was found, so the part looked up here exists; the
// master may still be missing, and the number of clovers is then left as it is.
bool CloverBuyConfirmDialog::initWithDiscountFlg(bool discount) {
    if (!CloverBuyConfirmBaseDialog::initWithDiscountFlg(discount)) return false;
    if (const CommodityMast* mast = getCmdMst())
        shop::showAmount(player_->playerOfPart(getLayoutName()), "num_set_right:num_1digit_1", mast->number);
    return true;
}

void CloverBuyConfirmDialog::openCloverBoughtDialog() {
    openBoughtNotice(CloverBoughtDialog::create());
}

CloverBuyEndlessConfirmDialog* CloverBuyEndlessConfirmDialog::createWithDiscountFlg(bool discount) {
    return makeWithDiscount<CloverBuyEndlessConfirmDialog>(discount);
}

void CloverBuyEndlessConfirmDialog::openCloverBoughtDialog() {
    openBoughtNotice(CloverBoughtEndlessDialog::create());
}

// --- The notices ----------------------------------------------------------------------------------------

CommodityMast* CloverBoughtDialog::getCmdMst() {
    return mastOf(COMMODITY_CLOVER);
}

bool CloverBoughtDialog::init() {
    if (!BaseDialog::init()) return false;
    if (const CommodityMast* mast = getCmdMst())
        shop::showAmount(player_->playerOfPart("dlg_clover_bought"), "num_set_right:num_1digit_1", mast->number);
    // Sent while the notice is being set up, not when it is dismissed, and also when the master is
    // missing.
    EventManager::dispatch("event_PlayGetClover");
    return true;
}
