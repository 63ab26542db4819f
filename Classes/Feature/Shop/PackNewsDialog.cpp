// The news of one pack sale, its tap to the pack list, and the box that hides it for three days.
#include "Feature/Shop/PackNewsDialog.h"

#include <cstdlib>

#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Core/UserDefaultKey.h"
#include "Engine/Base/Readied.h"
#include "Engine/Platform/UserDefault.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Feature/Shop/PackPurchaseListDialog.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Builds the news of one sale and remembers a wish not to see it again for a while.
// initWithPackSaleId() looks up the sale, takes the pack kind from it and lets that kind choose
// the animation, then adds the end date, the event picture, the list button and the check box. The
// box only sets a flag; closed() turns the flag into a stored time, which isNotDisplay3DaysLeft()
// compares with the clock.
constexpr const char* LIST_BUTTON = "button_dummy_news:news_l_1";
constexpr const char* CHECK_ON = "button_common:check_1";
constexpr const char* CHECK_OFF = "button_common:check_empty_1";
constexpr const char* EVENT_PICTURE = "ui_ev000_otokunews";

PurchaseProductInfo* catalogue() {
    return PurchaseProductInfo::getInstance();
}

}  // namespace

PackNewsDialog* PackNewsDialog::createWithPackSaleId(const std::string& packSaleId) {
    return engine::readied(new PackNewsDialog(), &PackNewsDialog::initWithPackSaleId, packSaleId);
}

std::string PackNewsDialog::getSsaeName() {
    return packType == EProductPackType::EVENT ? "anm_dlg_otokunews_event" : "anm_dlg_otokunews";
}

std::string PackNewsDialog::getMotionName() {
    switch (packType) {
        case EProductPackType::BEGINNER:
            return "dlg_otokunews_beginner";
        case EProductPackType::EVENT:
            return "dlg_otokunews_event";
        case EProductPackType::COIN:
            return "dlg_otokunews_coin";
        case EProductPackType::STAGE:
            return "dlg_otokunews_stage";
        case EProductPackType::SCORE:
            return "dlg_otokunews_score";
        // The normal packs and a sale without a product have no look of their own.
        default:
            return "dlg_otokunews_normal";
    }
}

bool PackNewsDialog::initWithPackSaleId(const std::string& id) {
    packSaleId = id;
    // A sale outside its period gives null, and the dialog is still made: packType stays NONE,
    // which selects the normal look, and the end date passed on is 0.
    const PackSaleData* sale = catalogue()->getPackSaleDataForValidPeriod(id);
    const PackPurchaseProductMast* pack = nullptr;
    if (sale) {
        pack = catalogue()->getPackPurchaseProductMast(sale->getPackSaleId(), sale->getPurchaseId());
        // The kind has to be known before getMotionName() is asked for the content part below,
        // since both name getters choose by packType.
        packType = catalogue()->getPackType(catalogue()->getPurchaseProductMast(sale->getPurchaseId()));
    }
    if (!BaseDialog::init()) return false;
    UiAnime* content = player_->playerOfPart(getMotionName());
    if (!content) return true;
    if (packType != EProductPackType::BEGINNER) CommonUtil::setEndDateToDialog(content, sale ? sale->getEndDate() : 0);
    const std::string eventId = pack ? pack->eventId : std::string();
    if (!eventId.empty()) {
        // The sheet is held before the frame lookup, which finds only frames that are already
        // loaded.
        sheets_.holdMissionEventWnd(eventId);
        // Without the event's picture the look's own stays, so that the news never shows a hole.
        const std::string frame = "ui_" + eventId + "_otokunews.png";
        if (content->getPart(EVENT_PICTURE) && engine::SpriteFrameCache::getInstance().findSpriteFrame(frame)) {
            content->removeAllChildNode(EVENT_PICTURE);
            content->setPartNoCell(EVENT_PICTURE);
            if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame))
                content->addChildNode(EVENT_PICTURE, picture);
        }
    }
    // The handler keeps a copy of the id, not the sale pointer, so a later tap does not depend on
    // the catalogue entry still being there.
    const std::string listSaleId = sale ? sale->getPackSaleId() : std::string();
    content->makeButton(LIST_BUTTON, [this, listSaleId](UiPart*) {
        // Once a list has opened, setTapable(false) makes a second tap end here.
        if (!isTapable()) return;
        // Nothing opens over a list that could not be made, so the news stays usable.
        PackPurchaseListDialog* list = PackPurchaseListDialog::createWithPackSaleId(listSaleId);
        if (!list) return;
        setTapable(false);
        openDialogToFront(list, nullptr);
    });
    content->makeCheckButton(CHECK_ON, CHECK_OFF, false, [this](bool on) { hide = on; });
    return true;
}

void PackNewsDialog::closed() {
    // An unticked box writes nothing, so a time stored earlier for this sale stays as it is.
    if (hide) setNotDisplay3DaysLeft(packSaleId);
}

void PackNewsDialog::setNotDisplay3DaysLeft(const std::string& packSaleId) {
    engine::UserDefault::getInstance()->setStringForKey(packSaleId, UserDefaultKey::get3DaysLeftStringInSec());
}

bool PackNewsDialog::isNotDisplay3DaysLeft(const std::string& packSaleId) {
    const std::string until = engine::UserDefault::getInstance()->getStringForKey(packSaleId, "0");
    // The clock is in milliseconds and the stored time in seconds. With 1700000100 stored, the
    // news is hidden at 1700000099999 ms and shows again at 1700000100000 ms, as the comparison is
    // strict. A sale that was never stored reads "0" and is not hidden.
    return GameManager::getInstance()->getRealCurrentTimeInMillisec() / 1000 < std::strtoll(until.c_str(), nullptr, 10);
}
