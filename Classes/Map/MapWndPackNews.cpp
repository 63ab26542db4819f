// The pack-news link of the map's notice chain: the news of the first pack sale that may still be bought,
// once the pack tutorial is done and unless the player hid that sale's news for three days.
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Feature/Shop/PackNewsDialog.h"
#include "Feature/Shop/PackPurchaseListDialog.h"
#include "Map/MapWnd.h"

void MapWnd::dispPackNewsDialog(Callback callback) {
    const std::vector<int>& news = NoticeInfo::getInstance()->getPackNewsList();
    if (!TutorialInfo::getInstance()->isCompletedTutorial(PackPurchaseListDialog::TUTORIAL_PACK) || news.empty()) {
        callback();
        return;
    }
    dispPackNewsDialog(news.front(), std::move(callback));
}

void MapWnd::dispPackNewsDialog(int purchaseId, Callback callback) {
    const PackSaleData* sale = PurchaseProductInfo::getInstance()->getPackSaleData(purchaseId);
    if (!sale || PackNewsDialog::isNotDisplay3DaysLeft(sale->getPackSaleId())) {
        callback();
        return;
    }
    PackNewsDialog* dialog = PackNewsDialog::createWithPackSaleId(sale->getPackSaleId());
    if (!dialog) {
        callback();
        return;
    }
    openDialogToFront(dialog, [callback](EResultCode) { callback(); });
}
