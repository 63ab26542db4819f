// The pack-news link of the map's notice chain. It picks the first pack sale that may still be bought once the
// pack tutorial is done, but the chain shows no pack news: both forms only go on with the chain.
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Feature/Shop/PackPurchaseListDialog.h"
#include "Map/MapWnd.h"

void MapWnd::dispPackNewsDialog(const Callback& callback) {
    const std::vector<int>& news = NoticeInfo::getInstance()->getPackNewsList();
    if (!TutorialInfo::getInstance()->isCompletedTutorial(PackPurchaseListDialog::TUTORIAL_PACK) || news.empty()) {
        callback();
        return;
    }
    dispPackNewsDialog(news.front(), callback);
}

void MapWnd::dispPackNewsDialog(int, const Callback& callback) {
    callback();
}
