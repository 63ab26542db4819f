// The sale checks of the gacha and shop screens and of screens priced for one sale target: what was open when
// the screen opened, and the update notice and close with 10 when a campaign has begun since.
#include "UI/SaleEventChecker.h"

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "UI/BaseWnd.h"
#include "UI/CommonDialog.h"
#include "UI/UiServices.h"

namespace {

bool isOpen(SaleEventData::TargetType target) {
    return GameInfo::getInstance()->getOpenSaleEventData(int(target)) != nullptr;
}

// Takes localization keys, not finished texts. The callback is copied into the closure, so the
// caller's own may be gone by the time the notice closes. The result code is ignored, and an empty
// callback is allowed.
void showNotice(const char* message, const char* title, const std::function<void()>& callback) {
    CommonDialog::showMessageDialog(getLocalizedString(message), getLocalizedString(title), CommonDialog::TYPE_CLOSE,
                                    [callback](EResultCode) {
                                        if (callback) callback();
                                    });
}

}  // namespace

// Either the finished tutorial or one counted draw under key 0 is enough. A count map of {0: 1}
// gives true; {0: 0}, or a map without key 0, gives false, as does missing player data.
bool GachaSaleEventChecker::getIsCompletedGachaTutorial() {
    if (TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::TUTORIAL_PIECES)) return true;
    const PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (!player) return false;
    auto drawn = player->gachaCountMap.find(0);
    return drawn != player->gachaCountMap.end() && drawn->second > 0;
}

bool GachaSaleEventChecker::getIsRubyGachaOpenSaleEvent() {
    return isOpen(SaleEventData::TargetType::RUBY_GACHA);
}

// The sale counts only once the gacha tutorial is done, so this can turn true by the tutorial's
// completion as well as by a campaign's start. The box gacha follows the same rule; ruby and point
// gachas do not.
bool GachaSaleEventChecker::getIsCoinGachaOpenSaleEvent() {
    return isOpen(SaleEventData::TargetType::COIN_GACHA) && getIsCompletedGachaTutorial();
}

bool GachaSaleEventChecker::getIsBoxGachaOpenSaleEvent() {
    return isOpen(SaleEventData::TargetType::BOX_GACHA) && getIsCompletedGachaTutorial();
}

bool GachaSaleEventChecker::getIsGachaPointGachaOpenSaleEvent() {
    return isOpen(SaleEventData::TargetType::POINT_GACHA);
}

// Answered by the event data, not by the sale table the other checks use.
bool GachaSaleEventChecker::getIsOfferSaleEvent() {
    return EventInfo::getInstance()->isOfferWall();
}

void GachaSaleEventChecker::doProcWithEventCheck(BaseWnd* window, bool openBefore, bool openNow,
                                                 const std::function<void()>& action) {
    // Only a change from closed to open stops the action. A sale that was open already, one that
    // has ended since, or a tutorial in progress lets it run.
    if (!openBefore && openNow && !UiServices::get().isTutorialPlaying()) {
        // The notice closes later, so its closure holds a reference that keeps the window alive
        // until then.
        engine::RefPtr<BaseWnd> keep(window);
        showUpdateMessageDialog([keep] {
            if (keep) keep->close(RESULT_SHOP_CHANGED);
        });
        // The action is dropped, not postponed: after the notice the window closes with the
        // changed result instead.
        return;
    }
    if (action) action();
}

// The window closes on either path: at once with OK, or after the notice with the changed result,
// by which the opener can tell the two apart.
void GachaSaleEventChecker::wndCloseWithEventCheck(BaseWnd* window, bool openBefore, bool openNow) {
    engine::RefPtr<BaseWnd> keep(window);
    doProcWithEventCheck(window, openBefore, openNow, [keep] {
        if (keep) keep->close(RESULT_OK);
    });
}

void GachaSaleEventChecker::showUpdateMessageDialog(const std::function<void()>& callback) {
    showNotice("LS_MSG_SHOP_UPDATE", "LS_TEXT_SHOP_UPDATE", callback);
}

void GachaSaleEventChecker::showSuspendRubyMessageDialog(const std::function<void()>& callback) {
    showNotice("LS_MSG_SHOP_SUSPEND", "LS_TEXT_MAINTENANCE", callback);
}

void GachaSaleEventChecker::showSuspendPackMessageDialog(const std::function<void()>& callback) {
    showNotice("LS_MSG_SHOP_PACK_SUSPEND", "LS_TEXT_MAINTENANCE", callback);
}

// Asks afresh each time, unlike saleEventData_, which keeps the answer from when it was last
// taken.
bool EventNewlyInitiatedChecker::isOpenNow() {
    return GameInfo::getInstance()->getOpenSaleEventData(getTargetType()) != nullptr;
}

// Takes the snapshot that later checks compare with, so it has to run before them. Null means that
// no sale was open for the target.
SaleEventData* EventNewlyInitiatedChecker::initSaleEventData() {
    saleEventData_ = GameInfo::getInstance()->getOpenSaleEventData(getTargetType());
    return saleEventData_;
}

void EventNewlyInitiatedChecker::doProcWithEventCheck(BaseWnd* window, const std::function<void()>& action,
                                                      bool skipCheck) {
    // Skipping runs the action at once, without looking at the sales.
    if (skipCheck) {
        if (action) action();
        return;
    }
    // The snapshot is only tested for null here and never read through, so what counts is whether
    // a sale was open, not which one.
    GachaSaleEventChecker::doProcWithEventCheck(window, saleEventData_ != nullptr, isOpenNow(), action);
}

void EventNewlyInitiatedChecker::wndCloseWithEventCheck(BaseWnd* window) {
    GachaSaleEventChecker::wndCloseWithEventCheck(window, saleEventData_ != nullptr, isOpenNow());
}
