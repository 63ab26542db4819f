// The shop offers a map window shows in its chain of notices: the special ruby sale, once for each sale.
#include "Data/Info/GameInfo.h"
#include "Feature/Shop/RubyKotobukiDialog.h"
#include "Map/MapWnd.h"

void MapWnd::dispKotobukiShop(const Callback& callback, bool) {
    GameInfo* game = GameInfo::getInstance();
    if (!game->isKotobukiEventDisplay() || !isEnableOpenShopDialog() || getShopDialog()) {
        callback();
        return;
    }
    // Marked first, so that a dialog that cannot open does not come back at every opening.
    game->setKotobukiEventDisplay(true);
    openShopDialog([]() -> BaseDialog* { return RubyKotobukiDialog::createWithSuperFlg(false); },
                   [callback](EResultCode) { callback(); }, false);
    // A dialog that could not be made runs no continuation of its own.
    if (!getShopDialog()) callback();
}
