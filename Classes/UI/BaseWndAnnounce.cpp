// The announcement ticker over a window: queued one-line messages slide in one after another, at most four
// stacked, and sale lines are made from the sales that end within about one, two or three hours.
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/AnnounceData.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "UI/BaseWnd.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

constexpr int SALE_TARGET_FIRST = 1;
constexpr int SALE_TARGET_LAST = 10;
constexpr int OLDEST_OF_FULL_ALPHA = 150;
constexpr float ANNOUNCE_Y = 637;

// The text is asked for only inside an announcing window, and an empty text queues nothing.
void queueSale(int64_t left, const std::function<std::string(int hours)>& text) {
    const int hours = BaseWnd::saleAnnounceHours(left);
    if (hours == 0) return;
    const std::string line = text(hours);
    if (!line.empty()) NoticeInfo::getInstance()->addAnnouncData(AnnounceData::SALE, line);
}

}  // namespace

int BaseWnd::saleAnnounceHours(int64_t left) {
    // Ten-minute windows centred on three, two and one hours before the end, both ends included.
    static constexpr struct {
        // In milliseconds: three hours are 10800000, and the first window runs from 10500001 to
        // 11099999. Each spans less than 600000, so checks ten minutes apart cannot hit the same
        // window twice.
        int64_t from;
        int hours;
    } windows[] = {{10500001, 3}, {6900001, 2}, {3300001, 1}};
    for (const auto& w : windows)
        if (left >= w.from && left <= w.from + 599998) return w.hours;
    return 0;
}

void BaseWnd::controllShowAnnounce() {
    if (!tapable_) return;
    NoticeInfo* notices = NoticeInfo::getInstance();
    std::vector<AnnounceData*> showing = notices->getAnnouncementDataList();
    const int n = int(showing.size());
    if (n >= ANNOUNCE_MAX_SHOWN) return;
    if (n > 0) {
        UiAnime* newest = showing.back()->getPlayer();
        // The newest line must have played 50 frames before the next one starts behind it.
        if (newest && newest->getFrame() < ANNOUNCE_NEXT_FRAME) return;
    }
    AnnounceData* next = notices->getFrontAnnouncData();
    if (!next) return;
    UiAnime* player = playAnnounce(next);
    // Without a player the message stays at the front of the queue and is tried again on a later
    // call.
    if (!player) return;
    next->setPlayer(player);
    notices->popAnnouncData();
    notices->addAnnouncement(next);
    if (n == 0) return;
    // Read again, since the first copy was taken before the new line joined.
    showing = notices->getAnnouncementDataList();
    const int count = int(showing.size());
    for (int i = 0; i < count; ++i) {
        // Counts from the newest, which keeps offset 0; with three lines the older two move by -60
        // and -120.
        AnnounceData* line = showing[count - 1 - i];
        if (UiAnime* p = line->getPlayer()) p->setPartOffset(line->getAnmName(), {0, -float(ANNOUNCE_LINE_GAP * i)});
    }
    if (count == ANNOUNCE_MAX_SHOWN) {
        // The fourth line fills the stack, so the one that has shown longest is dimmed.
        if (UiAnime* oldest = showing.front()->getPlayer()) oldest->setOpacity(OLDEST_OF_FULL_ALPHA);
    }
}

UiAnime* BaseWnd::playAnnounce(AnnounceData* message) {
    if (!tapable_ || !message) return nullptr;
    engine::AnimeDataStore::getInstance().addData("ui/ui_announce.ssbp");
    UiAnime* player = UiAnime::create("ui_announce");
    if (!player) return nullptr;
    player->setEndCallback([](engine::AnimePlayer* p) {
        // The list is trimmed before the player goes, so it does not keep a pointer to a removed
        // player. The call names no line and so relies on lines ending in the order they began.
        NoticeInfo::getInstance()->removeAnnouncement();
        p->removeFromParent();
    });
    // The line's motion, chosen by its kind when it was queued.
    const std::string motion = message->getAnmName();
    player->play("anm_announce/" + motion, 1, 0);
    addChild(player);
    // The motion's name is also the name of the part whose nested player carries the text. If that
    // is not found, the player still runs and is returned, without text.
    if (UiAnime* line = motion.empty() ? nullptr : player->playerOfPart(motion)) {
        // Along the screen's top edge, where the header stands on a tall screen too.
        line->setPosition(0, ANNOUNCE_Y + UIManager::getTopPartGap().height);
        const int size = LocalizedManager::getInstance()->getCurrentLanguage() == 0 ? 18 : 20;
        line->addChildNode("systemfont_announce", text_look::onPlate(CommonUtil::MakeLabel(
                                                      message->getMessage(), {0, 0.5f}, size, {255, 255, 255})));
    }
    return player;
}

void BaseWnd::checkSaleAnnounce() {
    // Read once, so sales, packs and line-ups are all measured from the same instant.
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    NoticeInfo* notices = NoticeInfo::getInstance();
    for (int target = SALE_TARGET_FIRST; target <= SALE_TARGET_LAST; ++target) {
        const SaleEventData* sale = GameInfo::getInstance()->getOpenSaleEventData(target);
        if (!sale) continue;
        // The text function runs inside queueSale(), before the loop moves on, so holding the bare
        // sale pointer is enough.
        queueSale(sale->getEndDate() - now, [notices, target, sale](int hours) {
            return notices->getAnnounceSaleText(target, sale->getCampaignType(), hours);
        });
    }
    for (const auto& pack : PurchaseProductInfo::getInstance()->packSaleDataList) {
        const std::string id = pack->getPackSaleId();
        queueSale(pack->getEndDate() - now,
                  [notices, id](int hours) { return notices->getAnnouncePackSaleText(id, hours); });
    }
    for (const auto& gacha : GachaInfo::getInstance()->getGachaLineupDataList()) {
        for (const auto& row : gacha->lineup) {
            if (row->outOfLineupDate == 0) continue;
            queueSale(row->outOfLineupDate - now,
                      [notices](int hours) { return notices->getAnnounceLimitSaleText(hours); });
        }
    }
}

void BaseWnd::forgetAnnouncements() {
    NoticeInfo* notices = NoticeInfo::getInstance();
    for (;;) {
        const std::vector<AnnounceData*> showing = notices->getAnnouncementDataList();
        if (showing.empty()) return;
        UiAnime* player = showing.front()->getPlayer();
        // Stops at the first line that another window shows; only this window's lines at the front
        // of the list are taken off.
        if (!player || player->getParent() != this) return;
        // Cleared first: otherwise a player that still reached its end would take another window's
        // line off the list.
        player->setEndCallback(nullptr);
        notices->removeAnnouncement();
    }
}
