// The offer to buy an in-stage item that the player does not hold, made when the target is tapped: for rubies or
// coins, at the sale price while the item sale runs. A bought item is used at once on the target tapped.
#include "Core/GameManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Mast/CommodityMast.h"
#include "Game/Mipo/Piece/MipoBase.h"
#include "Game/Stage/MainWnd.h"
#include "Game/Stage/PuzzleItemDialog.h"
#include "Net/HttpData.h"
#include "Net/NetServices.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"

namespace {

constexpr const char* ITEM_DIALOG = "item_use_dialog";
// The layer on which the offer opens, while the item dialog stays open on its own.
constexpr int Z_ITEM_OFFER = 6;

void showEventEnded() {
    if (NetServices::get().showEventEnded) NetServices::get().showEventEnded();
}

}  // namespace

// Gives null when no such dialog is open, so callers test the result before using it.
PuzzleItemUseDialog* MainWnd::itemUseDialog() const {
    return dynamic_cast<PuzzleItemUseDialog*>(layoutPlayer->getChildByName(ITEM_DIALOG));
}

void MainWnd::showPuzzleItemAskDialog() {
    showMapHeaderMiniUI();
    if (PuzzleItemUseDialog* dialog = itemUseDialog()) {
        // The item dialog stays open during the offer, so both ways of cancelling it are shut off;
        // closing it would end the choice of a target while the purchase is undecided.
        dialog->setAndroidBackKeyDisable(true);
        dialog->setTouchCancelDisable(true);
    }
    const int index = CommodityInfo::getInstance()->getCommodityIndexInType(itemInUse);
    openDialog(
        PuzzleItemAskDialog::createWithIndex(index, itemSaleFlg),
        [this](EResultCode code) { onClosePuzzleItemAskDialog(code); }, Z_ITEM_OFFER);
}

// A cancel returns to the choice of a target: the remembered piece is dropped and the item dialog
// can be cancelled again. itemUseState is still 1, so another piece can be tapped.
void MainWnd::onClosePuzzleItemAskDialog(EResultCode code) {
    if (code == RESULT_SHOP_CHANGED) {
        reopenPuzzleItemAskDialog();
    } else if (code == RESULT_CANCEL) {
        removeMapHeaderMiniUI();
        heldTarget = nullptr;
        if (PuzzleItemUseDialog* dialog = itemUseDialog()) {
            dialog->setAndroidBackKeyDisable(false);
            dialog->setTouchCancelDisable(false);
        }
    } else if (code == RESULT_OK) {
        if (CommodityInfo::getInstance()->checkBuyCommodity(itemInUse->commodityId, itemSaleFlg)) {
            reqBuyItem();
            return;
        }
        // Coming back from the shop shows the offer again with heldTarget untouched, so the
        // purchase still applies to the piece first tapped.
        doLackAtPuzzleItemAsk(
            itemInUse->priceType, [this] { showPuzzleItemAskDialog(); },
            [this] {
                removeMapHeaderMiniUI();
                // The back key stays off: only a touch beside the board cancels now.
                if (PuzzleItemUseDialog* dialog = itemUseDialog()) dialog->setTouchCancelDisable(false);
            });
    }
}

void MainWnd::reopenPuzzleItemAskDialog() {
    // A purchase refused because the shop changed leaves state 2, so the wait for a target is
    // restored. The sale flag is then refreshed before the badges and the offer, which both read
    // it.
    itemUseState = 1;
    itemSaleFlg = GameInfo::getInstance()->getOpenSaleEventData(PuzzleItemAskDialog::SALE_TARGET) != nullptr;
    updatePuzzleItemButton();
    showPuzzleItemAskDialog();
}

// The item's price type chooses the shop. For any other type no screen opens and neither callback
// runs.
void MainWnd::doLackAtPuzzleItemAsk(int priceType, const Fn& reopen, const Fn& cancel) {
    UiServices::Screens& screens = UiServices::get().screens;
    if (priceType == int(CommodityInfo::EPriceType::COIN))
        screens.coinLack(this, reopen, cancel);
    else if (priceType == int(CommodityInfo::EPriceType::RUBY))
        screens.rubyLack(this, reopen, cancel);
}

void MainWnd::reqBuyItem() {
    // State 2 blocks target taps while the purchase is under way; reqUseItem then moves it on to
    // 3.
    itemUseState = 2;
    engine::RefPtr<MainWnd> self(this);
    GameManager::getInstance()->reqBuyCommodity(
        [this, self](HttpData* answer) {
            if (!answer) return;
            if (answer->_systemResultCode == SERVER_EVENT_ENDED) {
                showEventEnded();
                return;
            }
            receiveBuyAnyHandler(
                answer,
                [this, self](HttpData*) {
                    removeMapHeaderMiniUI();
                    // The local reference is taken before heldTarget is cleared, so the piece
                    // stays alive until reqUseItem holds its own.
                    engine::RefPtr<MipoBase> target(heldTarget);
                    heldTarget = nullptr;
                    if (target) reqUseItem(target.get());
                },
                [this, self] {
                    LoadModalWnd::close();
                    reopenPuzzleItemAskDialog();
                });
        },
        itemInUse->commodityId, itemSaleFlg);
}
