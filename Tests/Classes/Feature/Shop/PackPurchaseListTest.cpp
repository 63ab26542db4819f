// The pack offers list and the pack news: which sales make rows, what a row shows of its pack, the clock of a
// row as time runs out, the list scrolled to a sale, and the news that hides itself for three days.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../../UI/UiFixture.h"
#include "Classes/Data/Info/LoadTables.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Engine/Platform/UserDefault.h"
#include "Feature/Shop/PackNewsDialog.h"
#include "Feature/Shop/PackPurchaseListDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/NumberSpriteCell.h"
#include "UI/PartTextStyle.h"

namespace {

using testing_support::loadTables;

// Times are in milliseconds, as the server clock gives them; sales are set as distances from NOW.
constexpr int64_t NOW = 1'700'000'000'000;
constexpr int64_t HOUR = 3'600'000, DAY = 24 * HOUR;

// One pack offer, product 101, a coin pack: coins 1000 and 500 (one paid), 30 rubies and an item.
const char* CATALOGUE = R"("MastPurchaseProduct": [
        {"purchaseId": 101, "tier": 1, "shopType": 101, "campaignType": 0, "osType": 2, "valid": 1,
         "originalYen": 1500}],
    "MastPackPurchaseProduct": [{"packSaleId": "CoinPack_t", "purchaseId": 101, "eventId": "", "osType": 2}],
    "MastPackPurchaseProductCommodity": [
        {"purchaseId": 101, "order": 1, "commodityId": 511, "amount": 1000, "paramId": 0},
        {"purchaseId": 101, "order": 2, "commodityId": 501, "amount": 500, "paramId": 0},
        {"purchaseId": 101, "order": 3, "commodityId": 512, "amount": 30, "paramId": 0},
        {"purchaseId": 101, "order": 4, "commodityId": 301, "amount": 2, "paramId": 0}])";

std::string textOn(UiAnime* player, const std::string& part) {
    engine::AnimePartSprite* sprite = player ? player->getPart(part) : nullptr;
    auto* label = sprite ? dynamic_cast<engine::Label*>(sprite->getChildByName("ttflabel")) : nullptr;
    return label ? label->getString() : std::string("<none>");
}

// A test puts a sale into PurchaseProductInfo, opens a list and reads the result from the row or
// from two static collections of the list dialog, the shown purchase ids and the clocks by
// purchase id. Those are shared between list objects, so one test's lists must be gone before the
// next begins.
class PackList : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        GameManager::getInstance()->setServerTime(NOW);
        loadTables(CATALOGUE);
    }
    // The dialogs go first and get two frames to leave, so none is alive when the tables and sales
    // they were built from are emptied. The news stores its hiding time under the sale's id; left
    // there, it would make the next test find the news hidden already.
    void TearDown() override {
        list = nullptr;
        news = nullptr;
        frames(2);
        loadTables("");
        PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
        engine::UserDefault::getInstance()->deleteValueForKey("CoinPack_t");
        GameManager::getInstance()->setServerTime(0);
        UiScreen::TearDown();
    }
    // Start and end are distances from NOW, negative for the past. A limit of 0 means the pack can
    // be bought without limit.
    static void sale(int64_t startIn, int64_t endIn, int bought, int limit) {
        PurchaseProductInfo::getInstance()->addPackSaleData("CoinPack_t", 101, NOW + startIn, NOW + endIn, bought,
                                                            limit);
    }
    // A function that returns a value cannot use ASSERT, so a failure is noted here and null
    // returned; callers assert on the result. Assigning to the member releases the list held
    // before.
    PackPurchaseListDialog* openList(const std::string& saleId = "") {
        list = PackPurchaseListDialog::createWithPackSaleId(saleId);
        EXPECT_NE(list, nullptr);
        if (!list) return nullptr;
        BaseDialog::openDialog(list, [this](EResultCode code) { closedWith = code; });
        frames(20);
        return list;
    }
    // Row 0 is enough, since these tests put one product on sale at a time. A list must be open.
    UiAnime* row() { return list->getDataSourcePlayer(ssize_t(0)); }
    // Null when no clock is filed for product 101, so callers assert on it before they look at its
    // cell.
    PackPurchaseTimer* timer() {
        auto found = PackPurchaseListDialog::timers().find(101);
        return found == PackPurchaseListDialog::timers().end() ? nullptr : found->second.get();
    }
    // For each filed clock, by purchase id: whether its cell stands on a row the list shows.
    std::map<int, bool> clocksOnRows() {
        // Climbs from the clock's cell through its parents until it meets a shown row or runs out.
        // A clock without a cell, or on a row that is gone, gives false. Comparing with {{101,
        // true}} therefore checks two things at once: that no other clock is filed, and that this
        // one stands on a row in use.
        std::map<int, bool> onRow;
        for (auto& [id, clock] : PackPurchaseListDialog::timers()) {
            bool found = false;
            for (ssize_t i = 0; i < ssize_t(PackPurchaseListDialog::shownPurchaseIds().size()); ++i) {
                UiAnime* shown = list->getDataSourcePlayer(i);
                for (engine::Node* n = clock->getTimer(); n && !found; n = n->getParent()) found = n == shown;
            }
            onRow[id] = found;
        }
        return onRow;
    }
    // The clock at `at` from NOW, read by the rows' timers on the next tick.
    void tickAt(int64_t at) {
        // The time is set before the event goes out because the clocks read it while they handle
        // the event. The checks follow straight after, without a frame in between.
        GameManager::getInstance()->setServerTime(NOW + at);
        EventManager::dispatch(GameEvent::UPDATE_TIME);
    }

    engine::RefPtr<PackPurchaseListDialog> list;
    engine::RefPtr<PackNewsDialog> news;
    int closedWith = -1;
};

}  // namespace

TEST_F(PackList, OnlyASaleThatRunsNowAndIsNotBoughtOutMakesARow) {
    struct Case {
        const char* what;
        int64_t startIn, endIn;
        int bought, limit;
        bool listed;
    };
    // Both ends of the range are tried: an end equal to NOW still makes a row, while one a
    // millisecond earlier does not. With limit 0, even 7 purchases leave the pack on sale; with
    // limit 3, the third purchase takes it off.
    for (const Case& c :
         {Case{"open, 1 of 3 bought", -HOUR, HOUR, 1, 3, true}, Case{"bought out", -HOUR, HOUR, 3, 3, false},
          Case{"no limit is never bought out", -HOUR, HOUR, 7, 0, true}, Case{"not started", 60'000, DAY, 0, 3, false},
          Case{"ended a millisecond ago", -DAY, -1, 0, 3, false},
          Case{"ends this very millisecond", -DAY, 0, 0, 3, true}}) {
        // Cleared in each round, or the sale of the case before would still be there to make a
        // row.
        PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
        sale(c.startIn, c.endIn, c.bought, c.limit);
        GameManager::getInstance()->setServerTime(NOW);
        // Creating the dialog already settles the rows, so it need not be opened to count them.
        ASSERT_NE(PackPurchaseListDialog::create(), nullptr);
        EXPECT_EQ(PackPurchaseListDialog::shownPurchaseIds().size(), c.listed ? 1u : 0u) << c.what;
    }
}

TEST_F(PackList, ARowShowsTheTotalsTheSlotsTheValueAndThePurchasesLeft) {
    // Two of five are bought, so the badge at the end must say that three are left.
    sale(-HOUR, 2 * HOUR, 2, 5);
    ASSERT_NE(openList(), nullptr);
    ASSERT_EQ(PackPurchaseListDialog::shownPurchaseIds(), std::vector<int>{101});
    // Built here with nothing handed to it, the source still answers for row 0, because the rows
    // are kept outside any one list. It has to come after the list is opened.
    PackPurchaseDataSource source;
    EXPECT_EQ(source.getAnmName(0), "set_otoku_limited/otoku_coin");
    EXPECT_EQ(source.tableCellSizeForIndex(nullptr, 0).height, 304);
    UiAnime* r = row();
    ASSERT_NE(r, nullptr);
    // Every content takes a slot in order; the rest are dimmed and empty.
    for (int slot = 1; slot <= 10; ++slot) {
        // The catalogue has four contents: slots 1 to 4 show goods at full opacity, and 5 to 10
        // show none and are dimmed to 76 of 255.
        const std::string n = std::to_string(slot);
        EXPECT_EQ(r->getPart("set_otoku_goods_" + n)->isPartVisible(), slot <= 4) << slot;
        EXPECT_FALSE(r->getPart("set_otoku_mipo_" + n)->isPartVisible()) << slot;
        EXPECT_EQ(r->playerOfPart("ui_otoku_giftbase_" + n)->getDisplayedOpacity(), slot <= 4 ? 255 : 76) << slot;
    }
    // The value comes from the product's originalYen of 1500 and is written with a thousands
    // separator.
    EXPECT_EQ(textOn(r, "ui_systemfont_value"), "價值 NT$1,500");
    EXPECT_EQ(textOn(r->playerOfPart("badge_limit:badge_limit_1"), "ui_systemfont_limit"), "還可購買3次");
}

TEST_F(PackList, TheTotalsAddPaidAndFreeCurrencies) {
    sale(-HOUR, 2 * HOUR, 0, 1);
    ASSERT_NE(openList(), nullptr);
    UiAnime* r = row();
    ASSERT_NE(r, nullptr);
    // Finds the number cell that was put on a part and reads its number; -1 stands for a part
    // without such a cell.
    auto shown = [&](const char* part) {
        for (engine::Node* child : r->playerOfPart(part)->getChildren())
            if (auto* cell = dynamic_cast<NumberSpriteCell*>(child)) return cell->getTargetNumber();
        return -1;
    };
    // Commodities 511 and 501 are both coins, 1000 + 500 = 1500, and the 30 rubies have a number
    // of their own.
    EXPECT_EQ(shown("num_6digit"), 1500);
    EXPECT_EQ(shown("num_set_right:num_3digit_1"), 30);
    // With nothing bought of a limit of one, the badge names the limit itself; with two of five
    // bought it gave the purchases left.
    EXPECT_EQ(textOn(r->playerOfPart("badge_limit:badge_limit_1"), "ui_systemfont_limit"), "限購1次");
}

TEST_F(PackList, TheClockShowsDaysThenCountsDownAndHidesInTheLastSecond) {
    struct Case {
        int64_t left;
        std::string days;
        bool cellShown;
        int clock;
    };
    // 150 days are capped at 99, and 3 days and an hour round down to 3. Below a day the cell
    // takes over, with its digits read as a clock: 2 hours are 20000, the hours standing in the
    // ten-thousands. With 500 ms left there is no whole second to show, so both the text and the
    // cell are empty or hidden.
    for (const Case& c : {Case{150 * DAY, "剩餘99天", false, -1}, Case{3 * DAY + HOUR, "剩餘3天", false, -1},
                          Case{2 * HOUR, "", true, 20000}, Case{500, "", false, -1}}) {
        PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
        sale(-HOUR, c.left, 0, 3);
        ASSERT_NE(openList(), nullptr);
        // Sends a tick without moving the time, so the clock is worked out from exactly the time
        // left in the case.
        tickAt(0);
        ASSERT_NE(timer(), nullptr);
        ASSERT_NE(timer()->getTimer(), nullptr);
        EXPECT_EQ(textOn(row()->playerOfPart("num_time:num_time_event_1"), "ui_systemfont_data"), c.days) << c.left;
        EXPECT_EQ(timer()->getTimer()->isVisible(), c.cellShown) << c.left;
        // The cases with -1 hide the cell, so its number is not checked.
        if (c.clock >= 0) {
            EXPECT_EQ(timer()->getTimer()->getTargetNumber(), c.clock) << c.left;
        }
        // The next round files a clock under the same id 101 in the shared collection, so this
        // list is closed and given time to leave before it is released.
        list->close(RESULT_CANCEL);
        frames(30);
        list = nullptr;
    }
}

TEST_F(PackList, TheClockRunsOutWhileTheListIsOpen) {
    // 1500 ms leave one whole second, so the cell shows 1. The later tick at 2000 stands 500 ms
    // past the end: the row is still in the open list, but its clock is blank.
    sale(-HOUR, 1'500, 0, 3);
    ASSERT_NE(openList(), nullptr);
    tickAt(0);
    ASSERT_NE(timer(), nullptr);
    EXPECT_EQ(timer()->getTimer()->getTargetNumber(), 1);
    EXPECT_TRUE(timer()->getTimer()->isVisible());
    tickAt(2'000);  // past the end
    EXPECT_FALSE(timer()->getTimer()->isVisible());
    EXPECT_EQ(textOn(row()->playerOfPart("num_time:num_time_event_1"), "ui_systemfont_data"), "");
}

TEST_F(PackList, AClockWhoseSaleIsGoneShowsNothing) {
    PackPurchaseTimer lone;
    lone.setPurchaseId(999);
    lone.update();  // no cell, no text and no sale: nothing to show and nothing to break
    // The second update has a text holder for the days but still no sale to read. No cell was ever
    // given to this clock, and updating must not make one.
    auto days = std::make_unique<PartTextStyle>();
    lone.setDays(std::move(days));
    lone.update();
    EXPECT_EQ(lone.getTimer(), nullptr);
}

TEST_F(PackList, LeavingTheScreenStopsTheClocksAndTellsTheMap) {
    sale(-HOUR, 2 * HOUR, 0, 3);
    ASSERT_NE(openList(), nullptr);
    ASSERT_EQ(PackPurchaseListDialog::timers().size(), 1u);
    // The counter is declared before the listener's manager and so outlives it, which the captured
    // reference needs.
    int badges = 0;
    EventManager events;
    events.addListener(GameEvent::UPDATE_PACK_BADGE, [&](engine::EventCustom*) { ++badges; });
    // Held here because closing takes the cell off its row, and its parent is read after that.
    engine::RefPtr<NumberSpriteCell> cell(timer()->getTimer());
    tapButton(list->getPlayer(), "button_common:close2_1");
    frames(40);
    EXPECT_EQ(closedWith, RESULT_CANCEL);
    // The clocks must be gone as soon as the list has closed, while the fixture still holds the
    // dialog. The shown ids are checked further down, after the dialog itself has been released.
    EXPECT_TRUE(PackPurchaseListDialog::timers().empty());
    EXPECT_EQ(cell->getParent(), nullptr);  // the clock took its cell off the row
    EXPECT_EQ(badges, 1);
    list = nullptr;
    frames(2);
    EXPECT_TRUE(PackPurchaseListDialog::shownPurchaseIds().empty());
}

TEST_F(PackList, OpeningAtASaleOnlyScrollsWhenTheSaleHasARow) {
    sale(-HOUR, 2 * HOUR, 0, 3);
    ASSERT_NE(openList("CoinPack_t"), nullptr);
    const float atSale = list->getList()->getContentOffset().y;
    // Puts the top of the sale's row at the top of the view: content offset, row offset and the
    // row height of 304 add up to the view's height.
    const float expected = list->getList()->getViewSize().height - 304 - list->getList()->getOffsetFromIndex(0).y;
    EXPECT_FLOAT_EQ(atSale, expected);
    list->close(RESULT_CANCEL);
    frames(30);
    ASSERT_NE(PackPurchaseListDialog::create(), nullptr);
    // A list made without a sale gives the resting position. Asking for an unknown sale must leave
    // the content there rather than scroll or fail.
    engine::RefPtr<PackPurchaseListDialog> plain(PackPurchaseListDialog::create());
    ASSERT_NE(openList("NoSuchPack"), nullptr);
    EXPECT_FLOAT_EQ(list->getList()->getContentOffset().y, plain->getList()->getContentOffset().y);
}

TEST_F(PackList, TheNewsPicksItsLookByPackKind) {
    struct Case {
        const char* saleId;
        const char* product;
        EProductPackType kind;
        const char* motion;
        const char* pack;
    };
    // The look and the kind are checked apart, since they do not map one to one: NORMAL_1 and NONE
    // share the normal look. The event look comes from an animation pack of its own, the others
    // from the common one.
    for (const Case& c :
         {Case{"BeginnerPack_t", "BeginnerPack_t", EProductPackType::BEGINNER, "dlg_otokunews_beginner",
               "anm_dlg_otokunews"},
          Case{"EventPack_t", "EventPack_t", EProductPackType::EVENT, "dlg_otokunews_event", "anm_dlg_otokunews_event"},
          Case{"ScorePack_t", "ScorePack_t", EProductPackType::SCORE, "dlg_otokunews_score", "anm_dlg_otokunews"},
          Case{"NormalPack0001_t", "NormalPack0001_t", EProductPackType::NORMAL_1, "dlg_otokunews_normal",
               "anm_dlg_otokunews"},
          Case{"Gone_t", "", EProductPackType::NONE, "dlg_otokunews_normal", "anm_dlg_otokunews"}}) {
        // The tables are loaded anew for each case, with the case's product as the pack's sale id,
        // so the news has to find its kind from that sale.
        loadTables(
            std::string(R"("MastPurchaseProduct": [{"purchaseId": 101, "shopType": 101, "osType": 2, "valid": 1}],
            "MastPackPurchaseProduct": [{"packSaleId": ")") +
            c.product + R"(", "purchaseId": 101, "eventId": "", "osType": 2}])");
        PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
        // The last case adds no sale at all. The news must still open then, with kind NONE and the
        // normal look.
        if (*c.product) PurchaseProductInfo::getInstance()->addPackSaleData(c.saleId, 101, NOW - HOUR, NOW + DAY, 0, 3);
        engine::RefPtr<PackNewsDialog> dialog(PackNewsDialog::createWithPackSaleId(c.saleId));
        ASSERT_NE(dialog, nullptr) << c.saleId;
        EXPECT_EQ(dialog->getPackType(), c.kind) << c.saleId;
        EXPECT_EQ(dialog->getMotionName(), c.motion) << c.saleId;
        EXPECT_EQ(dialog->getSsaeName(), c.pack) << c.saleId;
        // The motion's name is also the name of the content part inside the pack, so finding its
        // player shows that the pack and the look belong together.
        EXPECT_NE(dialog->getPlayer()->playerOfPart(c.motion), nullptr) << c.saleId;
    }
}

TEST_F(PackList, TheNewsOpensTheListAtItsSaleAndStaysUsableAfterIt) {
    sale(-HOUR, 2 * HOUR, 0, 3);
    news = PackNewsDialog::createWithPackSaleId("CoinPack_t");
    ASSERT_NE(news, nullptr);
    BaseDialog::openDialog(news, [this](EResultCode code) { closedWith = code; });
    frames(20);
    UiAnime* content = news->getPlayer()->playerOfPart("dlg_otokunews_coin");
    ASSERT_NE(content, nullptr);
    tapButton(content, "button_dummy_news:news_l_1");
    frames(30);
    // While the list stands over it the news takes no taps, which keeps a second tap from opening
    // another list.
    EXPECT_FALSE(news->isTapable());
    ASSERT_EQ(PackPurchaseListDialog::shownPurchaseIds(), std::vector<int>{101});
    // The list is opened as a child of the news and was added last, so it is the last child.
    auto* opened = dynamic_cast<PackPurchaseListDialog*>(news->getChildren().back());
    ASSERT_NE(opened, nullptr);
    tapButton(opened->getPlayer(), "button_common:close2_1");
    frames(40);
    EXPECT_TRUE(news->isTapable());
    tapButton(news->getPlayer(), "button_common:close2_1");
    frames(40);
    // The code comes from the news's own callback: leaving the list with its close button does not
    // end the news, and closing the news gives OK where the list gives CANCEL.
    EXPECT_EQ(closedWith, RESULT_OK);
}

TEST_F(PackList, TheCheckedNewsStaysHiddenForThreeDays) {
    sale(-HOUR, 5 * DAY, 0, 3);
    EXPECT_FALSE(PackNewsDialog::isNotDisplay3DaysLeft("CoinPack_t"));  // never stored
    // The unchecked round comes first: closing without the mark must store nothing. The other way
    // round, the time stored by the checked round would already hide the news.
    for (bool checked : {false, true}) {
        news = PackNewsDialog::createWithPackSaleId("CoinPack_t");
        ASSERT_NE(news, nullptr);
        BaseDialog::openDialog(news, nullptr);
        frames(20);
        UiAnime* content = news->getPlayer()->playerOfPart("dlg_otokunews_coin");
        if (checked) tapButton(content, "button_common:check_empty_1");
        frames(5);
        // The mark is set on the open news by the tap, but the stored time is looked at after
        // closing.
        EXPECT_EQ(news->isHidden(), checked);
        tapButton(news->getPlayer(), "button_common:close2_1");
        frames(40);
        EXPECT_EQ(PackNewsDialog::isNotDisplay3DaysLeft("CoinPack_t"), checked);
    }
    const std::string until = engine::UserDefault::getInstance()->getStringForKey("CoinPack_t", "");
    EXPECT_EQ(until, UserDefaultKey::get3DaysLeftStringInSec());
    // The stored time is in seconds and the server clock in milliseconds, hence the factor 1000.
    // One second before the stored moment the news is still hidden; at the moment itself it may
    // show again.
    GameManager::getInstance()->setServerTime(std::stoll(until) * 1000 - 1000);
    EXPECT_TRUE(PackNewsDialog::isNotDisplay3DaysLeft("CoinPack_t"));
    GameManager::getInstance()->setServerTime(std::stoll(until) * 1000);
    EXPECT_FALSE(PackNewsDialog::isNotDisplay3DaysLeft("CoinPack_t"));
}

TEST_F(PackList, AnEventWithoutItsPicturesKeepsTheLooksOwn) {
    // The pack names event ev999, for which there are no pictures, so the news and the row both
    // have to fall back on what their layouts carry.
    loadTables(R"("MastPurchaseProduct": [{"purchaseId": 101, "shopType": 101, "osType": 2, "valid": 1}],
        "MastPackPurchaseProduct": [{"packSaleId": "EventPack_t", "purchaseId": 101, "eventId": "ev999",
            "osType": 2}],
        "MastPackPurchaseProductCommodity": [
            {"purchaseId": 101, "order": 1, "commodityId": 511, "amount": 100, "paramId": 0}])");
    PurchaseProductInfo::getInstance()->addPackSaleData("EventPack_t", 101, NOW - HOUR, NOW + DAY, 0, 3);
    news = PackNewsDialog::createWithPackSaleId("EventPack_t");
    ASSERT_NE(news, nullptr);
    UiAnime* content = news->getPlayer()->playerOfPart("dlg_otokunews_event");
    ASSERT_NE(content, nullptr);
    // A cell of 0 or more means the part still has a picture from the layout; the same is checked
    // for the list's row below.
    EXPECT_GE(content->getPart("ui_ev000_otokunews")->getCell(), 0);
    ASSERT_NE(openList(), nullptr);
    ASSERT_NE(row(), nullptr);
    EXPECT_GE(row()->getPart("ui_otoku_img_pack")->getCell(), 0);
}

TEST_F(PackList, EachLegalNoticeButtonOpensItsArticleOnce) {
    sale(-HOUR, 2 * HOUR, 0, 3);
    ASSERT_NE(openList(), nullptr);
    UiAnime* layout = list->getPlayer()->playerOfPart(list->getLayoutName());
    ASSERT_NE(layout, nullptr);
    // The two buttons are tapped in turn on the same list, so the second works only if the overlay
    // of the first has lifted and the list takes taps again.
    for (const char* button : {"button_all:shop_attention_1", "button_all:shop_attention_2"}) {
        tapButton(layout, button);
        frames(2);
        EXPECT_FALSE(list->isTapable()) << button;  // the busy overlay holds further taps while the article opens
        EXPECT_TRUE(LoadModalWnd::isShow()) << button;
        // Long enough for the busy overlay to lift by itself; nothing is tapped or closed in the
        // meantime.
        frames(130);
        EXPECT_TRUE(list->isTapable()) << button;
        EXPECT_FALSE(LoadModalWnd::isShow()) << button;
    }
}

// A reload after the sale was bought out and came back rebuilds the row: the row keeps a clock of its own, and
// no clock is left behind for a row that is gone.
TEST_F(PackList, AReloadKeepsOneClockOnEachRowShown) {
    sale(-HOUR, 2 * HOUR, 0, 3);
    ASSERT_NE(openList(), nullptr);
    // The starting point: one row, and one clock standing on it.
    EXPECT_EQ(clocksOnRows(), (std::map<int, bool>{{101, true}}));
    // The old entry is cleared before the bought-out one is added, so the reload sees one state of
    // the sale and not two.
    PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
    sale(-HOUR, 2 * HOUR, 3, 3);  // bought out
    list->updateListData();
    frames(2);
    EXPECT_TRUE(PackPurchaseListDialog::shownPurchaseIds().empty());
    // The clock has to leave together with its row. One left filed would show up here as {101,
    // false}.
    EXPECT_TRUE(clocksOnRows().empty());
    PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
    sale(-HOUR, 2 * HOUR, 0, 3);  // on sale again
    list->updateListData();
    frames(2);
    EXPECT_EQ(clocksOnRows(), (std::map<int, bool>{{101, true}}));
    // An hour into a sale of two leaves one hour, 10000 on the clock. This shows that the rebuilt
    // clock still hears the ticks, and not just that it is filed.
    tickAt(HOUR);
    ASSERT_NE(timer(), nullptr);
    EXPECT_TRUE(timer()->getTimer()->isVisible());
    EXPECT_EQ(timer()->getTimer()->getTargetNumber(), 10000);
}

// A list still held after it closed must not empty the row and clock of the list opened after it.
TEST_F(PackList, AnEarlierListGoingLaterLeavesTheNewListsRows) {
    sale(-HOUR, 2 * HOUR, 0, 3);
    // A second reference, so that the first list lives on when openList puts another one into the
    // member.
    engine::RefPtr<PackPurchaseListDialog> earlier(openList());
    ASSERT_NE(earlier, nullptr);
    earlier->close(RESULT_CANCEL);
    frames(40);
    ASSERT_NE(openList(), nullptr);
    // Makes sure that two different dialogs are compared; otherwise releasing the earlier one
    // would prove nothing.
    ASSERT_NE(list.get(), earlier.get());
    EXPECT_EQ(clocksOnRows(), (std::map<int, bool>{{101, true}}));
    // The earlier list is destroyed here, while the newer one is open. Its clean-up meets shared
    // rows and clocks that now belong to the other list and has to leave them alone.
    earlier = nullptr;
    frames(2);
    EXPECT_EQ(PackPurchaseListDialog::shownPurchaseIds(), std::vector<int>{101});
    EXPECT_EQ(clocksOnRows(), (std::map<int, bool>{{101, true}}));
    // The newer list is the owner of what is left, so once it has closed and gone both collections
    // must be empty.
    list->close(RESULT_CANCEL);
    frames(40);
    list = nullptr;
    frames(2);
    EXPECT_TRUE(PackPurchaseListDialog::shownPurchaseIds().empty());
    EXPECT_TRUE(PackPurchaseListDialog::timers().empty());
}

// One offer takes a panel of its row's height: the plate under the list shrinks with the panel, and the note
// and the notices' buttons stand right under the row instead of at the foot of a blank panel.
TEST_F(PackList, OneOfferFitsThePanelToItsRowWithTheNoticesUnderIt) {
    sale(-HOUR, 2 * HOUR, 0, 3);
    ASSERT_NE(openList(), nullptr);
    ListLayer* shown = list->getList();
    UiAnime* layout = list->getPlayer()->playerOfPart(list->getLayoutName());
    // One row is 304 high, and the view takes just that height.
    EXPECT_FLOAT_EQ(shown->getViewSize().height, 304);
    const float panel = layout->getPart("panel")->getPartSize().height;
    const float plate = layout->getPart("list_base")->getPartSize().height;
    // The fitted panel must stay under 640, so a panel left at a height for several rows fails
    // here.
    EXPECT_LT(panel, 1040 - 400);
    // The layout's panel is 240 higher than its list plate, fitted or not.
    EXPECT_FLOAT_EQ(panel - plate, 240);
    // The list's origin is its lower left corner, so with the view fitted to one row this is the
    // row's lower edge. All three heights are taken in world space, because the parts have
    // different parents.
    const float rowBottom = shown->convertToWorldSpace({}).y;
    const float note = layout->getPart("ui_txt_note")->convertToWorldSpace({}).y;
    const float button = buttonCentre(layout, "button_all:shop_attention_1").y;
    EXPECT_LT(note, rowBottom);
    // The note has to be below the row but no more than 80 under it, and the button in turn below
    // the note.
    EXPECT_GT(note, rowBottom - 80);
    EXPECT_LT(button, note);
}

// The slots come in rows of five: a pack that fills no more than the first shows no row of empty slots under
// it and stands in the middle of the band; a pack of six or more shows both rows where the layout has them.
TEST_F(PackList, APackOfFiveContentsOrFewerShowsOneRowOfSlotsInTheBandsMiddle) {
    // Builds a catalogue whose pack has the given number of contents, all the same item, numbered
    // from 1. A comma goes before each entry but the first, which keeps the JSON valid.
    auto catalogueOf = [](int contents) {
        std::string lines;
        for (int order = 1; order <= contents; ++order)
            lines += std::string(order > 1 ? "," : "") + R"({"purchaseId": 101, "order": )" + std::to_string(order) +
                     R"(, "commodityId": 301, "amount": 1, "paramId": 0})";
        return std::string(R"("MastPurchaseProduct": [
            {"purchaseId": 101, "tier": 1, "shopType": 101, "campaignType": 0, "osType": 2, "valid": 1,
             "originalYen": 1500}],
        "MastPackPurchaseProduct": [{"packSaleId": "CoinPack_t", "purchaseId": 101, "eventId": "", "osType": 2}],
        "MastPackPurchaseProductCommodity": [)") +
               lines + "]";
    };
    struct Case {
        int contents;
        bool secondRow;
    };
    // The heights are kept by number of contents, because they are compared after the loop, when
    // the lists they came from are gone.
    std::map<int, float> firstRowY, secondRowY;
    // 5 and 6 lie on either side of the change from one row of slots to two; 1 and 10 are the ends
    // of the range.
    for (const Case& c : {Case{1, false}, Case{5, false}, Case{6, true}, Case{10, true}}) {
        // The tables are emptied before the case's own are loaded, so that no contents of the case
        // before can fill a slot.
        loadTables("");
        loadTables(catalogueOf(c.contents));
        PurchaseProductInfo::getInstance()->clearPcakSaleDataList();
        sale(-HOUR, 2 * HOUR, 0, 3);
        ASSERT_NE(openList(), nullptr) << c.contents;
        UiAnime* r = row();
        ASSERT_NE(r, nullptr) << c.contents;
        EXPECT_EQ(r->getPart("ui_otoku_slots_2")->isPartVisible(), c.secondRow) << c.contents;
        EXPECT_TRUE(r->getPart("ui_otoku_slots_1")->isPartVisible()) << c.contents;
        firstRowY[c.contents] = r->getPart("ui_otoku_giftbase_1")->convertToWorldSpace({}).y;
        // Slot 6 is the first of the second row. Its height is read in all cases, but the
        // comparison uses the one from six contents, where that row shows.
        secondRowY[c.contents] = r->getPart("ui_otoku_giftbase_6")->convertToWorldSpace({}).y;
        list->close(RESULT_CANCEL);
        frames(20);
        list = nullptr;
    }
    // Two rows stand 70 apart; one row stands half a step under where the first of two does, in their middle.
    EXPECT_FLOAT_EQ(firstRowY[6] - secondRowY[6], 70);
    // The place depends on whether the second row is used, not on how full it is: ten contents
    // stand where six do, and five where one does.
    EXPECT_FLOAT_EQ(firstRowY[10], firstRowY[6]);
    EXPECT_FLOAT_EQ(firstRowY[1], firstRowY[6] - 35);
    EXPECT_FLOAT_EQ(firstRowY[5], firstRowY[1]);
}
