// The currency header of a window, the stack of shops on the root window, and the reading of buy answers whose
// shop changed or was suspended while the player looked at it.
#include <algorithm>

#include "Core/ServerResultCode.h"
#include "Data/Info/GachaInfo.h"
#include "Net/HttpData.h"
#include "UI/BaseDialog.h"
#include "UI/BaseWnd.h"
#include "UI/LoadModalWnd.h"
#include "UI/MapHeaderUI.h"
#include "UI/SaleEventChecker.h"
#include "UI/UiServices.h"

namespace {

// openDialogToFront() looks only at children up to 999: it puts a dialog above a header at 3,
// while a header at 1001 stays over the dialogs.
constexpr int Z_MAP_HEADER_ON_PLAYER = 3;
constexpr int Z_MAP_HEADER = 1001;

// The outermost window among the node's ancestors, or none.
BaseWnd* outermostWndAbove(engine::Node* node) {
    BaseWnd* outermost = nullptr;
    // Climbs to the top of the tree without stopping at the first window, so the last match is the
    // outermost.
    for (engine::Node* up = node->getParent(); up; up = up->getParent()) {
        if (auto* wnd = dynamic_cast<BaseWnd*>(up)) outermost = wnd;
    }
    return outermost;
}

}  // namespace

void BaseWnd::makeMapHeader(UiAnime* player) {
    removeMapHeader();
    mapHeader_ = MapHeaderUI::createWithPlayer(player);
    if (!mapHeader_) return;
    addChild(mapHeader_, Z_MAP_HEADER_ON_PLAYER);
    UiServices::get().screens.listenShopButtons(this, events_);
}

void BaseWnd::makeMapHeader() {
    removeMapHeader();
    mapHeader_ = MapHeaderUI::create();
    if (mapHeader_) addChild(mapHeader_, Z_MAP_HEADER);
}

void BaseWnd::removeMapHeader() {
    if (!mapHeader_) return;
    mapHeader_->removeFromParent();
    mapHeader_ = nullptr;
}

BaseWnd* BaseWnd::getRootWnd() {
    BaseWnd* root = this;
    while (BaseWnd* above = outermostWndAbove(root)) root = above;
    return root;
}

const BaseWnd* BaseWnd::getRootWnd() const {
    return const_cast<BaseWnd*>(this)->getRootWnd();
}

void BaseWnd::addShopDialog(BaseDialog* dialog) {
    // The stack holds a reference to the dialog and sits on the root, so a window and the dialogs
    // inside it share one stack.
    if (dialog) getRootWnd()->shopDialogs_.emplace_back(dialog);
}

void BaseWnd::removeFrontShopDialog() {
    auto& stack = getRootWnd()->shopDialogs_;
    if (!stack.empty()) stack.pop_back();
}

BaseDialog* BaseWnd::getShopDialog() const {
    const auto& stack = getRootWnd()->shopDialogs_;
    // The cast holds because addShopDialog(), which fills the stack, takes a BaseDialog.
    return stack.empty() ? nullptr : static_cast<BaseDialog*>(stack.back().get());
}

void BaseWnd::openShopDialog(const ShopFactory& factory, ResultCallback callback, bool overShop) {
    if (BaseDialog* top = getShopDialog()) {
        if (top->isRubyShopDialog() || !overShop) return;
    }
    // Tested before the factory runs, so a refused call builds no dialog.
    if (!shopDialogsAllowed_ || !factory) return;
    BaseDialog* dialog = factory();
    if (!dialog) return;
    addShopDialog(dialog);
    // Captured by the callback, so the window outlives the shop it waits for.
    engine::RefPtr<BaseWnd> self(this);
    openDialog(
        getShopDialog(),
        [self, factory, callback = std::move(callback), overShop](EResultCode code) {
            // Popped before anything else: a shop opened again would otherwise find its
            // predecessor on top and be refused unless overShop is set. A changed shop does not
            // reach the caller's callback; that is handed on to the new shop, so the caller hears
            // the final result.
            self->removeFrontShopDialog();
            if (code == RESULT_SHOP_CHANGED) {
                self->openShopDialog(factory, callback, overShop);
            } else if (callback) {
                callback(code);
            }
        },
        getZOrderForOpenShopDialog(), getDstForOpenShopDialog());
}

bool BaseWnd::isShopChangedCode(int code) {
    return code == SERVER_SHOP_CHANGED || code == SERVER_PRICE_CHANGED || code == SERVER_STOCK_CHANGED ||
           code == SERVER_SHOP_CHANGED_2 || code == SERVER_SHOP_CHANGED_3;
}

void BaseWnd::receiveBuyAnyHandler(HttpData* answer, const std::function<void(HttpData*)>& handler,
                                   const std::function<void()>& shopChanged) {
    // A missing answer counts as -1, and the handler can then receive null.
    const int code = answer ? answer->_systemResultCode : -1;
    engine::RefPtr<BaseWnd> self(this);
    if (isShopChangedCode(code)) {
        GachaSaleEventChecker::showUpdateMessageDialog([shopChanged] {
            if (shopChanged) shopChanged();
        });
    } else if (code == SERVER_RUBY_SHOP_SUSPENDED) {
        // The notice may be answered after this function has returned, so its callback holds the
        // window itself.
        GachaSaleEventChecker::showSuspendRubyMessageDialog([self] { self->close(RESULT_OK); });
    } else if (code == SERVER_PACK_SALE_SUSPENDED) {
        GachaSaleEventChecker::showSuspendPackMessageDialog([self] { self->close(RESULT_OK); });
    } else if (handler) {
        handler(answer);
    }
}

void BaseWnd::receiveBuyAnyHandler(HttpData* answer, const std::function<void(HttpData*)>& handler) {
    engine::RefPtr<BaseWnd> self(this);
    receiveBuyAnyHandler(answer, handler, [self] {
        LoadModalWnd::close();
        // This is the code on which openShopDialog() builds the shop anew from its factory.
        self->close(RESULT_SHOP_CHANGED);
    });
}

void BaseWnd::findGachaLineupList(std::vector<GachaLineupMast*>& list, const GachaLineupPredicate& keep) {
    // Starts afresh, while addGachaLineupList() appends, so several predicates can fill one list;
    // a row kept by two of them is then listed twice.
    list.clear();
    addGachaLineupList(list, keep);
}

void BaseWnd::addGachaLineupList(std::vector<GachaLineupMast*>& list, const GachaLineupPredicate& keep) {
    // The list gets bare pointers; the rows stay owned by the line-up data. Without a predicate
    // nothing is added.
    for (const auto& gacha : GachaInfo::getInstance()->getGachaLineupDataList()) {
        for (const auto& row : gacha->lineup)
            if (keep && keep(*row)) list.push_back(row.get());
    }
}
