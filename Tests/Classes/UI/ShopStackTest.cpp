// Shops opened from windows go on one stack on the root window; buy answers of a changed or suspended shop end
// in their notice; a sale that begins under an open shop closes it to be opened again; the announcement ticker
// stacks its lines over a window.
#include <gtest/gtest.h>

#include "Classes/UI/MessageBoxDialog.h"
#include "Core/GameManager.h"
#include "Data/Info/AnnounceData.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Render/Label.h"
#include "Net/HttpData.h"
#include "UI/CommonDialog.h"
#include "UI/SaleEventChecker.h"
#include "UiFixture.h"

namespace {

using uitest::UiScreen;

// A shop stand-in on the real message-box layout; OK closes with 0, cancel with 1.
class ShopDialog : public uitest::MessageBoxDialog {
public:
    static ShopDialog* create(bool ruby = false) {
        ShopDialog* dialog = engine::createWithInit<ShopDialog>();
        // The flag is set once the dialog has been made, so code that runs during its init still
        // gets false from isRubyShopDialog.
        if (dialog) dialog->ruby_ = ruby;
        return dialog;
    }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:ok", RESULT_OK});
        rows.push_back({nullptr, "button_common:cancel", RESULT_CANCEL});
    }
    bool isRubyShopDialog() const override { return ruby_; }

private:
    bool ruby_ = false;
};

class ShopStack : public UiScreen {
protected:
    // These lists and the server time live in singletons that outlast the test; a sale or a line
    // left there would show up in the next one.
    void TearDown() override {
        GameInfo::getInstance()->clearSaleEventDataList();
        NoticeInfo::getInstance()->clearAnnounceDataList();
        NoticeInfo::getInstance()->clearAnnouncementDataList();
        GameManager::getInstance()->setServerTime(0);
        UiScreen::TearDown();
    }
    // Each root writes its closing code into the same rootCodes, so a test that opens several
    // clears the list in between. The 20 frames let the window finish opening before it is used.
    ShopDialog* openRoot() {
        ShopDialog* root = ShopDialog::create();
        rootLayer_->addChild(root);
        root->open([this](EResultCode code) { rootCodes.push_back(code); });
        frames(20);
        return root;
    }
    // A factory that counts the shops it makes.
    BaseWnd::ShopFactory factory(bool ruby = false) {
        // The count goes up when the factory runs, not when it is handed over, so a refused shop
        // leaves it unchanged.
        return [this, ruby]() -> BaseDialog* {
            ++made;
            return ShopDialog::create(ruby);
        };
    }
    // Gives the first notice on the dialog layer, or null when none is open. The root windows are
    // on another layer and are not found here.
    CommonDialog* notice() const {
        for (engine::Node* child : dialogLayer_->getChildren())
            if (auto* d = dynamic_cast<CommonDialog*>(child)) return d;
        return nullptr;
    }
    static void openSale(int target) {
        // The sale began a second ago and runs for another hour, so it is open at once and stays
        // open for the whole test.
        const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
        GameInfo::getInstance()->addSaleEventData(target, long(now - 1000), long(now + 3'600'000), target, 1, 1, "");
    }
    std::vector<int> rootCodes;
    int made = 0;
};

}  // namespace

TEST_F(ShopStack, OnlyTheRubyShopOpensOverAShopAndNothingOverIt) {
    ShopDialog* root = openRoot();
    std::vector<int> codes;
    root->openShopDialog(
        factory(), [&codes](EResultCode code) { codes.push_back(code); }, false);
    frames(20);
    BaseDialog* coin = root->getShopDialog();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->getParent(), root);
    EXPECT_EQ(coin->getLocalZOrder(), 2);

    // Refused before the factory runs: the count stays at 1.
    root->openShopDialog(factory(), nullptr, false);  // a clover shop over the coin shop
    EXPECT_EQ(made, 1);
    // A dialog inside the coin shop opens the ruby shop; the root's stack holds it.
    coin->openShopDialog(factory(true), nullptr, true);
    frames(20);
    EXPECT_EQ(made, 2);
    // The root answers with the top of the stack, however deep it is. The ruby shop hangs on the
    // coin shop, and the coin shop names the same dialog as its top.
    BaseDialog* ruby = root->getShopDialog();
    ASSERT_NE(ruby, coin);
    EXPECT_EQ(ruby->getParent(), coin);
    EXPECT_EQ(coin->getShopDialog(), ruby);
    root->openShopDialog(factory(), nullptr, true);  // nothing over the ruby shop
    EXPECT_EQ(made, 2);

    // Only the top shop takes the back key; the coin shop under it toasts nothing and stays.
    ruby->close(RESULT_CANCEL);
    // A closed shop leaves the stack only after its closing frames; then the coin shop is the top
    // again.
    frames(30);
    EXPECT_EQ(root->getShopDialog(), coin);
    backKey();
    frames(30);
    // The key closed the coin shop with cancel and went no further: the root has reported no code.
    EXPECT_EQ(codes, std::vector<int>{RESULT_CANCEL});
    EXPECT_EQ(root->getShopDialog(), nullptr);
    EXPECT_TRUE(rootCodes.empty());
}

TEST_F(ShopStack, AShopClosingWithTenOpensAgainWithoutTheCallback) {
    ShopDialog* root = openRoot();
    std::vector<int> codes;
    root->openShopDialog(
        factory(), [&codes](EResultCode code) { codes.push_back(code); }, false);
    frames(20);
    // This code makes the stack run the kept factory again, so the count goes from 1 to 2. The
    // callback is held back for the new shop and gets only its final OK.
    root->getShopDialog()->close(RESULT_SHOP_CHANGED);
    frames(30);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(codes.empty());
    ASSERT_NE(root->getShopDialog(), nullptr);
    root->getShopDialog()->close(RESULT_OK);
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_OK});
    EXPECT_EQ(root->getShopDialog(), nullptr);

    // With shops switched off the request is dropped without running the factory, so the count
    // stays at 2.
    root->setShopDialogsAllowed(false);
    root->openShopDialog(factory(), nullptr, false);
    EXPECT_EQ(made, 2);
}

TEST_F(ShopStack, BuyAnswersOfAChangedOrSuspendedShopEndInTheirNotice) {
    const struct {
        int code;
        const char* message;
        int windowCode;  // -1: the window stays
        // Whether the caller's own handler gets the answer. It does for 0 and also for 10102; the
        // other codes are used up by the notice.
        bool handled;
    } cases[] = {
        {0, nullptr, -1, true},
        {10102, nullptr, -1, true},
        {10015, "LS_MSG_SHOP_UPDATE", RESULT_SHOP_CHANGED, false},
        {10029, "LS_MSG_SHOP_UPDATE", RESULT_SHOP_CHANGED, false},
        {10027, "LS_MSG_SHOP_SUSPEND", RESULT_OK, false},
        {10030, "LS_MSG_SHOP_PACK_SUSPEND", RESULT_OK, false},
    };
    for (const auto& c : cases) {
        rootCodes.clear();
        ShopDialog* root = openRoot();
        HttpData answer;
        answer._systemResultCode = c.code;
        bool handled = false;
        // The handler is run inside this call or not at all, so the flag can be checked right
        // after it.
        root->receiveBuyAnyHandler(&answer, [&handled](HttpData*) { handled = true; });
        EXPECT_EQ(handled, c.handled) << c.code;
        CommonDialog* shown = notice();
        if (!c.message) {
            EXPECT_EQ(shown, nullptr) << c.code;
            // No notice closed this window, so the test does it, or the next round would open its
            // root over this one.
            root->close(RESULT_CANCEL);
            frames(30);
            continue;
        }
        ASSERT_NE(shown, nullptr) << c.code;
        // The dialog may break its text into lines, so the first line is compared with just as
        // many characters from the start of the message.
        EXPECT_EQ(shown->getLines().front(), getLocalizedString(c.message).substr(0, shown->getLines().front().size()));
        frames(20);
        EXPECT_TRUE(rootCodes.empty());  // nothing before the notice closes
        tapButton(shown->getPlayer(), "button_common:close");
        // Long enough for two closings in a row: first the notice, then the window under it, which
        // reports its code once.
        frames(60);
        EXPECT_EQ(rootCodes, std::vector<int>{c.windowCode}) << c.code;
    }
}

TEST_F(ShopStack, OnlyASaleBegunSinceTheScreenOpenedStopsTheAction) {
    const struct {
        // before is the sale state when the screen opened, now the state at the tap. Only false to
        // true outside the tutorial stops the action; a sale that was already running or has ended
        // does not.
        bool before, now, tutorial, runs;
    } cases[] = {
        {false, false, false, true}, {true, true, false, true},   {true, false, false, true},
        {false, true, true, true},   {false, true, false, false},
    };
    for (const auto& c : cases) {
        rootCodes.clear();
        ShopDialog* root = openRoot();
        UiServices::get().isTutorialPlaying = [&c] { return c.tutorial; };
        bool ran = false;
        GachaSaleEventChecker::doProcWithEventCheck(root, c.before, c.now, [&ran] { ran = true; });
        EXPECT_EQ(ran, c.runs);
        if (!c.runs) {
            ASSERT_NE(notice(), nullptr);
            // The notice closes with OK, yet the window under it reports the changed-shop code,
            // the one that makes a stack open its shop again.
            notice()->close(RESULT_OK);
            frames(60);
            EXPECT_EQ(rootCodes, std::vector<int>{RESULT_SHOP_CHANGED});
        } else {
            EXPECT_EQ(notice(), nullptr);
            root->close(RESULT_CANCEL);
            frames(30);
        }
    }
}

namespace {

// The coin shop's check: the campaign remembered when the shop was built against the one open now.
class CoinShopCheck : public EventNewlyInitiatedChecker {
public:
    // The target is what ties the check to one shop: sales for other targets are passed over both
    // when remembering and when comparing.
    int getTargetType() override { return int(SaleEventData::TargetType::COIN_SHOP); }
};

}  // namespace

TEST_F(ShopStack, AShopRemembersItsCampaignAndClosesWhenOneBegins) {
    // The stepped clock and the server time are set to the same instant, so the sales opened below
    // are running by either of them.
    engine::Clock::useSteppedTime(1'700'000'000'000);
    GameManager::getInstance()->setServerTime(1'700'000'000'000);
    UiServices::get().isTutorialPlaying = [] { return false; };
    CoinShopCheck check;
    // Remembers that no sale was open when the shop was built; the later checks compare against
    // this.
    EXPECT_EQ(check.initSaleEventData(), nullptr);
    openSale(int(SaleEventData::TargetType::RUBY_SHOP));  // another target's sale changes nothing
    ShopDialog* root = openRoot();
    int runs = 0;
    check.doProcWithEventCheck(root, [&runs] { ++runs; });
    EXPECT_EQ(runs, 1);
    openSale(int(SaleEventData::TargetType::COIN_SHOP));
    check.doProcWithEventCheck(
        root, [&runs] { ++runs; }, true);  // told to skip the check
    EXPECT_EQ(runs, 2);
    // Same call as the first one, but now a sale for this target is open that was not there at the
    // start, so the action is not run and the notice comes up instead.
    check.doProcWithEventCheck(root, [&runs] { ++runs; });
    EXPECT_EQ(runs, 2);
    ASSERT_NE(notice(), nullptr);
    notice()->close(RESULT_OK);
    frames(60);
    EXPECT_EQ(rootCodes, std::vector<int>{RESULT_SHOP_CHANGED});

    // Built while the sale runs, the shop goes ahead and closes with 0.
    rootCodes.clear();
    root = openRoot();
    // Remembering again takes in the running sale, so it no longer counts as new and the close
    // goes through without a notice.
    EXPECT_NE(check.initSaleEventData(), nullptr);
    check.wndCloseWithEventCheck(root);
    frames(30);
    EXPECT_EQ(notice(), nullptr);
    EXPECT_EQ(rootCodes, std::vector<int>{RESULT_OK});
}

TEST_F(ShopStack, TickerStacksFourLinesAndStartsTheNextWhenOneLeaves) {
    ShopDialog* root = openRoot();
    NoticeInfo* notices = NoticeInfo::getInstance();
    // One line more than fits at a time, so the fifth has to wait in the queue.
    for (int i = 1; i <= 5; ++i) notices->addAnnouncData(AnnounceData::NEWS, "news " + std::to_string(i));
    root->setTapable(false);
    root->controllShowAnnounce();
    EXPECT_TRUE(notices->getAnnouncementDataList().empty());  // not over a dialog
    root->setTapable(true);
    root->controllShowAnnounce();
    root->controllShowAnnounce();  // the first line is not 50 frames in yet
    ASSERT_EQ(notices->getAnnouncementDataList().size(), 1u);
    // Lines start two seconds apart: the newest must be 50 frames of 30 a second in.
    for (int i = 0; i < 3; ++i) {
        // Each round takes the newest line past its 50 frames, so each call adds one: 1 + 3 = 4
        // lines.
        frames(110);
        root->controllShowAnnounce();
    }
    std::vector<AnnounceData*> showing = notices->getAnnouncementDataList();
    ASSERT_EQ(showing.size(), 4u);
    EXPECT_EQ(showing.front()->getMessage(), "news 1");
    EXPECT_EQ(showing.back()->getAnmName(), "anm_announce_news");
    // The text is on a label added last to the sprite of a part inside the nested player, so it is
    // reached through both players.
    auto* label = dynamic_cast<engine::Label*>(showing.back()
                                                   ->getPlayer()
                                                   ->playerOfPart("anm_announce_news")
                                                   ->spriteOfPart("systemfont_announce")
                                                   ->getChildren()
                                                   .back());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "news 4");
    // Older lines are dimmed to 150 while the newest stays fully opaque.
    EXPECT_EQ(int(showing.front()->getPlayer()->getOpacity()), 150);
    EXPECT_EQ(int(showing.back()->getPlayer()->getOpacity()), 255);
    // The newest line is far enough in again, so only the limit of four holds back the fifth.
    frames(110);
    root->controllShowAnnounce();
    EXPECT_EQ(notices->getAnnouncementDataList().size(), 4u);  // four at most
    picture("announce_ticker");
    frames(240);  // the oldest lines leave
    root->controllShowAnnounce();
    showing = notices->getAnnouncementDataList();
    ASSERT_FALSE(showing.empty());
    EXPECT_EQ(showing.back()->getMessage(), "news 5");
    // The fifth line has left the queue for the screen, so nothing is waiting any more.
    EXPECT_EQ(notices->getFrontAnnouncData(), nullptr);

    // The lines go with the window, so no later window reads their players.
    root->removeFromParent();
    EXPECT_TRUE(notices->getAnnouncementDataList().empty());
}

TEST(SaleAnnounce, HourStepsAreTenMinuteWindowsAroundTheHours) {
    // A window reaches five minutes, 300000 ms, to each side of the hour with both ends left out.
    // For three hours, 10800000, that is 10500001 to 11099999; 10500000 and 11100000 already give
    // 0.
    for (auto [left, hours] : {std::pair<int64_t, int>{10500000, 0},
                               {10500001, 3},
                               {10800000, 3},
                               {11099999, 3},
                               {11100000, 0},
                               {7200000, 2},
                               {6900000, 0},
                               {3300001, 1},
                               {3899999, 1},
                               {3900000, 0},
                               {0, 0}}) {
        EXPECT_EQ(BaseWnd::saleAnnounceHours(left), hours) << left;
    }
}

TEST(GachaLineupList, TheKeptRowsOfEveryLineupInOrder) {
    GachaInfo* gacha = GachaInfo::getInstance();
    gacha->clearGachaLineupList();
    GachaLineupMast a, b, c;
    // The third value is the date a row left its lineup and the fifth its badge flag: b and c
    // carry a badge, a and c are still in their lineups.
    a.set(1, 11, 0, 5, 0, "");
    b.set(1, 12, 999, 5, 1, "");
    c.set(2, 21, 0, 5, 1, "");
    gacha->addGachaLineup(1, {&a, &b});
    gacha->addGachaLineup(2, {&c});
    std::vector<GachaLineupMast*> rows{&a};  // find starts afresh, add appends
    BaseWnd::findGachaLineupList(rows, [](const GachaLineupMast& row) { return row.badgeFlg != 0; });
    std::vector<int> ids;
    ids.reserve(rows.size());
    for (const GachaLineupMast* row : rows) ids.push_back(row->mipoId);
    EXPECT_EQ(ids, (std::vector<int>{12, 21}));
    // Appends a and c to the b and c already there. Row c is then in the list twice, as nothing
    // removes doubles: 2 + 2 = 4.
    BaseWnd::addGachaLineupList(rows, [](const GachaLineupMast& row) { return row.outOfLineupDate == 0; });
    EXPECT_EQ(rows.size(), 4u);
    gacha->clearGachaLineupList();
}

// Each gacha machine reads the campaigns of its own target: 7 coin, 8 ruby, 9 gacha point, 10 box.
TEST_F(ShopStack, EachGachaMachineReadsItsOwnSaleTarget) {
    engine::Clock::useSteppedTime(1'700'000'000'000);
    GameManager::getInstance()->setServerTime(1'700'000'000'000);
    // The completed list is shared, so a copy is kept and put back at the end. The checks between
    // are all EXPECT, so a failing one does not skip that step.
    const std::vector<int32_t> completed = TutorialInfo::getInstance()->completedTutorialList;
    TutorialInfo::getInstance()->completedTutorialList.push_back(70301);
    using Checker = GachaSaleEventChecker;
    const struct {
        SaleEventData::TargetType target;
        bool coin, ruby, point, box;
    } cases[] = {
        {SaleEventData::TargetType::COIN_GACHA, true, false, false, false},
        {SaleEventData::TargetType::RUBY_GACHA, false, true, false, false},
        {SaleEventData::TargetType::POINT_GACHA, false, false, true, false},
        {SaleEventData::TargetType::BOX_GACHA, false, false, false, true},
    };
    for (const auto& c : cases) {
        // Leaves just this round's sale open, so each row also shows that the other three machines
        // ignore it.
        GameInfo::getInstance()->clearSaleEventDataList();
        openSale(int(c.target));
        EXPECT_EQ(Checker::getIsCoinGachaOpenSaleEvent(), c.coin) << int(c.target);
        EXPECT_EQ(Checker::getIsRubyGachaOpenSaleEvent(), c.ruby) << int(c.target);
        EXPECT_EQ(Checker::getIsGachaPointGachaOpenSaleEvent(), c.point) << int(c.target);
        EXPECT_EQ(Checker::getIsBoxGachaOpenSaleEvent(), c.box) << int(c.target);
    }
    TutorialInfo::getInstance()->completedTutorialList = completed;
}
