// The continue offer. Buttons wait 0.3 s after the dialog opens, so that the tap that failed the stage cannot buy.
#include "Game/Stage/ContinueDialog.h"

#include <stdexcept>

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/CommodityMast.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/ActionInstant.h"
#include "Engine/Core/ActionInterval.h"
#include "UI/NumberSprite.h"
#include "UI/SaleEventChecker.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Builds the offer from the game data's continue commodity id, which picks the motion, the layout
// part and the price master alike. The moves on offer come from the continues already on the
// record and from whether the stage was cleared. The discount flag decides which of two buy
// buttons stays visible. The plain-price button closes through a comparison of the sale at opening
// with the sale at the tap, while the sale button gives its result directly.
constexpr const char* FIRST_PART = "dlg_move:dlg_move_ask_1";
constexpr const char* SECOND_PART = "dlg_move:dlg_move_ask_2nd_1";
constexpr const char* SALE_BUTTON = "button_num:ruby_change_sale_1";
constexpr const char* PRICE_BUTTON = "button_num:ruby_change_2_1";

GameData* game() {
    return GameManager::getInstance()->getGameData();
}

// The continues on the player's record of the stage; none on trial stages or without a record.
int recordContinues() {
    GameData* g = game();
    if (g->getIsTrialStage()) return 0;
    const int stageId = g->currentStageId();
    const PlayerStageData* record = g->isEventMap()
                                        ? EventStageInfo::getInstance()->getPlayerStageData(stageId)
                                        : GameManager::getInstance()->getMyPlayerData()->getPlayerStageData(stageId);
    return record ? record->continueCount : 0;
}

// On an event map the event's own record says how far the player has cleared.
bool stageCleared() {
    GameData* g = game();
    const int cleared = g->isEventMap() ? EventStageInfo::getInstance()->getClearedStageId()
                                        : GameManager::getInstance()->getMyPlayerData()->getClearedStageId();
    // Stage ids are compared by order: with 12 as the cleared stage, stages 11 and 12 count as
    // cleared and 13 does not.
    return cleared >= g->currentStageId();
}

}  // namespace

ContinueDialog* ContinueDialog::createWithDiscountFlg(bool discount) {
    return engine::readied(new ContinueDialog(), &ContinueDialog::initWithDiscountFlg, discount);
}

const char* ContinueDialog::layoutPartFor(int commodityId) {
    // An id other than the second continue's falls to the first part. getMotionName splits on the
    // same test, and the two must stay in step, or the part looked up belongs to the other motion.
    return commodityId == COMMODITY_CONTINUE_SECOND ? SECOND_PART : FIRST_PART;
}

std::string ContinueDialog::getMotionName() {
    return game()->getContinueCommodityId() == COMMODITY_CONTINUE_SECOND ? "dlg_move_ask_2nd" : "dlg_move_ask";
}

// Lists the sale button and cancel only. The plain-price button is made in initWithDiscountFlg,
// because its tap has to run closeWithSaleCheck instead of just returning RESULT_OK.
void ContinueDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    const char* layout = layoutPartFor(game()->getContinueCommodityId());
    buttons.push_back({layout, SALE_BUTTON, RESULT_OK});
    buttons.push_back({layout, "button_common:cancel_1", RESULT_CANCEL});
}

bool ContinueDialog::initWithDiscountFlg(bool withDiscount) {
    discount = withDiscount;
    if (!BaseDialog::init()) return false;
    // Kept for closeWithSaleCheck, which only asks whether it is null and reads nothing through
    // it.
    saleAtOpen = GameInfo::getInstance()->getOpenSaleEventData(TARGET_TYPE);
    const int commodityId = game()->getContinueCommodityId();
    const CommodityMast* mast = CommodityInfo::getInstance()->getCommodityMast(commodityId);
    // Without a master there is no price to show, so the set-up stops here instead of reading
    // through null below.
    if (!mast) throw std::out_of_range("no master of the continue commodity");
    UiAnime* offer = player_->playerOfPart(layoutPartFor(commodityId));
    const int moves = game()->getContinueAddMoves(recordContinues(), stageCleared());
    for (const char* part : {"num_set_center:num_move_2", "num_set_center:num_move_1"})
        CommonUtil::SetNumberCellCenter(offer->playerOfPart(part), moves, NumberSprite::TYPE_5);
    if (discount) {
        CommonUtil::SetNumberCellSalePriceButton(offer->playerOfPart(SALE_BUTTON), mast->price, mast->discountPrice);
        offer->setPartVisible(PRICE_BUTTON, false);
    } else {
        CommonUtil::SetPriceCell(offer->playerOfPart(PRICE_BUTTON), mast->price);
        offer->setPartVisible(SALE_BUTTON, false);
        // Made by hand, so it also has to be put in buttons_ to be counted among the dialog's
        // buttons.
        if (UiPart* button = offer->makeButton(PRICE_BUTTON, [this](UiPart*) { closeWithSaleCheck(); }))
            buttons_.push_back(button);
    }
    // Comes after the plain-price button is added; opened() turns the buttons on again once its
    // delay has run.
    setEnabledAllButtonAction(false);
    CommonUtil::setSaleShopBanner(player_, int(SaleEventData::TargetType::CONTINUE), false);
    player_->setPartVisible("menu_header:menu_header_ruby_1", false);
    return true;
}

void ContinueDialog::closeWithSaleCheck() {
    if (!isTapable()) return;
    const SaleEventData* now = GameInfo::getInstance()->getOpenSaleEventData(TARGET_TYPE);
    // Passes on both states, sale at opening and sale now: a sale that began in between arrives as
    // false and true.
    GachaSaleEventChecker::wndCloseWithEventCheck(this, saleAtOpen != nullptr, now != nullptr);
}

void ContinueDialog::opened() {
    BaseDialog::opened();
    runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                       engine::CallFunc::create([this] { setEnabledAllButtonAction(true); })));
}
