// The shop stack of a window tree and the two shortage flows: which shop may open over which, the shop
// that closes with 10 and comes back, and which continuation each close code runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../Data/Info/LoadTables.h"
#include "../../UI/UiFixture.h"
#include "Classes/UI/MessageBoxDialog.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Feature/Shop/CloverShopDialog.h"
#include "Feature/Shop/CoinShopDialog.h"
#include "Feature/Shop/CurrencyLackDialog.h"
#include "Feature/Shop/RubyShopDialog.h"
#include "Feature/Shop/ShopButtons.h"

namespace {

// A shop stand-in on the message-box layout; closing it by code stands for the shop's own buttons.
class FakeShop : public uitest::MessageBoxDialog {
public:
    static FakeShop* create() { return engine::createWithInit<FakeShop>(); }
};

class ShopStackTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        map = FakeShop::create();
        rootLayer_->addChild(map);
        map->open(nullptr);
        frames(20);
    }
    // Opens a stand-in shop from `window`, counting creations and recording its close codes.
    void openFake(BaseWnd* window, bool overShop) {
        window->openShopDialog(
            [this]() -> BaseDialog* {
                ++created;
                return FakeShop::create();
            },
            [this](EResultCode code) { codes.push_back(code); }, overShop);
        frames(20);
    }
    void closeTop(EResultCode code) {
        map->getShopDialog()->close(code);
        frames(30);
    }

    FakeShop* map = nullptr;
    int created = 0;
    std::vector<int> codes;
};

TEST_F(ShopStackTest, OnlyAShopThatMayStackOpensOverAnother) {
    openFake(map, false);
    BaseDialog* first = map->getShopDialog();
    ASSERT_NE(first, nullptr);
    openFake(map, false);  // a second plain shop: dropped
    EXPECT_EQ(created, 1);
    openFake(first, true);  // one that may stack, asked from inside the first shop: on the map's stack
    EXPECT_EQ(created, 2);
    EXPECT_NE(map->getShopDialog(), first);
    EXPECT_EQ(first->getShopDialog(), map->getShopDialog());
    closeTop(RESULT_CANCEL);
    EXPECT_EQ(map->getShopDialog(), first);
    closeTop(RESULT_OK);
    EXPECT_EQ(map->getShopDialog(), nullptr);
    EXPECT_EQ(codes, (std::vector<int>{1, 0}));
}

// A stage window that has left the screen but is still held, by an answer on its way, hears the plus buttons of
// the map that followed it: it opens no shop, which would never show and would hold the window for ever.
TEST_F(ShopStackTest, OnlyAWindowOnTheScreenOpensAShopFromThePlusButtons) {
    engine::RefPtr<FakeShop> stage = FakeShop::create();
    rootLayer_->addChild(stage.get());
    stage->open(nullptr);
    shop::listenPlusButtons(stage.get(), stage->getEventManager());
    frames(20);
    EventManager::dispatch(GameEvent::PLUS_RUBY_BTN_TAPPED);
    frames(20);
    ASSERT_NE(dynamic_cast<RubyShopDialog*>(stage->getShopDialog()), nullptr);
    stage->getShopDialog()->close(RESULT_CANCEL);
    frames(30);
    ASSERT_EQ(stage->getShopDialog(), nullptr);
    stage->removeFromParent();
    EventManager::dispatch(GameEvent::PLUS_RUBY_BTN_TAPPED);
    frames(20);
    EXPECT_EQ(stage->getShopDialog(), nullptr);
}

TEST_F(ShopStackTest, NothingOpensOverTheRubyShopNorWhileShopsAreSwitchedOff) {
    map->openShopDialog([] { return RubyShopDialog::create(); }, nullptr, true);
    frames(20);
    ASSERT_NE(dynamic_cast<RubyShopDialog*>(map->getShopDialog()), nullptr);
    openFake(map, true);
    EXPECT_EQ(created, 0);
    map->getShopDialog()->close(RESULT_CANCEL);
    frames(30);
    map->setShopDialogsAllowed(false);
    openFake(map, true);
    EXPECT_EQ(created, 0);
    map->setShopDialogsAllowed(true);
    openFake(map, true);
    EXPECT_EQ(created, 1);
}

TEST_F(ShopStackTest, AChangedShopIsOpenedAfreshWithoutTellingTheOpener) {
    openFake(map, false);
    BaseDialog* first = map->getShopDialog();
    closeTop(RESULT_SHOP_CHANGED);
    EXPECT_EQ(created, 2);
    EXPECT_NE(map->getShopDialog(), nullptr);
    EXPECT_NE(map->getShopDialog(), first);
    EXPECT_TRUE(codes.empty());
    closeTop(RESULT_CANCEL);
    EXPECT_EQ(codes, std::vector<int>{1});
}

// Which continuation a shop's close code runs, for a ruby lack and a coin lack.
TEST_F(ShopStackTest, EachCloseCodeRunsItsContinuation) {
    struct Case {
        bool ruby;
        EResultCode code;
        const char* runs;
    };
    const Case cases[] = {
        {true, RESULT_OK, "first"},  {true, RESULT_CANCEL, "second"},  {true, RESULT_FRIEND_SEARCH, "second"},
        {false, RESULT_OK, "first"}, {false, RESULT_CANCEL, "second"}, {false, RESULT_FRIEND_SEARCH, ""},
    };
    for (const Case& c : cases) {
        std::string ran;
        auto first = [&ran] { ran += "first"; };
        auto second = [&ran] { ran += "second"; };
        if (c.ruby)
            RubyLackDialog::doRubyLack(map, first, second);
        else
            CoinLackDialog::doCoinLack(map, first, second);
        frames(20);
        BaseDialog* shop = map->getShopDialog();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(dynamic_cast<RubyShopDialog*>(shop) != nullptr, c.ruby);
        EXPECT_EQ(dynamic_cast<CoinShopDialog*>(shop) != nullptr, !c.ruby);
        closeTop(c.code);
        EXPECT_EQ(ran, c.runs) << (c.ruby ? "ruby " : "coin ") << c.code;
        EXPECT_EQ(map->getShopDialog(), nullptr);
    }
}

TEST_F(ShopStackTest, ALackWhileAShopIsOpenRunsNothingEver) {
    std::string ran;
    RubyLackDialog::doRubyLack(
        map, [&ran] { ran += "ruby"; }, nullptr);
    frames(20);
    RubyLackDialog::doRubyLack(
        map, [&ran] { ran += "second ruby"; }, [&ran] { ran += "second ruby"; });
    CoinLackDialog::doCoinLack(
        map, [&ran] { ran += "coin"; }, [&ran] { ran += "coin"; });
    frames(20);
    closeTop(RESULT_OK);
    EXPECT_EQ(ran, "ruby");
    EXPECT_EQ(map->getShopDialog(), nullptr);
}

// A catalogue of three rows or four: each pack picture stands inside its row, and the movie offer right under the
// last row with the panel ending under it.
TEST_F(ShopStackTest, TheCoinShopClosesUpUnderItsRowsWithEachPackInsideItsRow) {
    for (int rows : {3, 4}) {
        SCOPED_TRACE(rows);
        std::string tables = R"("MastCoinRate": [)";
        for (int i = 1; i <= rows; ++i)
            tables += (i > 1 ? "," : "") + std::string(R"({"coinRateId": )") + std::to_string(i) + R"(, "ruby": )" +
                      std::to_string(i * 10) + R"(, "coin": )" + std::to_string(i * 3500) + "}";
        testing_support::loadTables(tables + "]");
        CoinShopDialog* shop = CoinShopDialog::create();
        ASSERT_NE(shop, nullptr);
        dialogLayer_->addChild(shop);
        shop->open(nullptr);
        frames(20);
        UiAnime* content = shop->getPlayer()->playerOfPart("dlg_coin_shop");
        for (int i = 1; i <= rows; ++i) {
            const auto row = worldBox(content->playerOfPart("set_" + std::to_string(i))->getPart("row"), true);
            const auto pack = worldBox(content->getPart("pack_icon_" + std::to_string(i)), true);
            EXPECT_GT(pack[0], row[0]) << "pack " << i;
            EXPECT_LT(pack[3], row[3]) << "pack " << i;
        }
        const auto last = worldBox(content->playerOfPart("set_" + std::to_string(rows))->getPart("row"), true);
        const auto offer = worldBox(content->playerOfPart("button_offer:offer_1")->getPart("face"), true);
        const auto panel = worldBox(content->getPart("panel"), true);
        expectAtPanelFoot(offer, last[1], panel, 60, 60);
        shop->removeFromParent();
    }
    testing_support::loadTables("");
}

TEST(CoinShopRows, TheBonusIsWhatARowGivesOverThreeHundredCoinsARuby) {
    CoinRateMast row;
    row.ruby = 10;
    row.coin = 3500;
    EXPECT_EQ(CoinShopDialog::bonusOf(row), 500);
    row.coin = 3000;
    EXPECT_EQ(CoinShopDialog::bonusOf(row), 0);
}

}  // namespace

namespace {

// Campaign 0 lowers both clover prices, 1 only the refill, 2 only the endless hour; no sale lowers none.
TEST(CloverShopPrices, EachCampaignLowersItsOwnCommodities) {
    struct Case {
        int campaign;  // -1: no sale open
        bool refill, endless;
    };
    for (const Case& c : {Case{-1, false, false}, Case{0, true, true}, Case{1, true, false}, Case{2, false, true}}) {
        SaleEventData sale;
        sale.setCampaignType(c.campaign);
        const SaleEventData* open = c.campaign < 0 ? nullptr : &sale;
        EXPECT_EQ(CloverShopDialog::saleApplies(open, COMMODITY_CLOVER), c.refill) << c.campaign;
        EXPECT_EQ(CloverShopDialog::saleApplies(open, COMMODITY_ENDLESS_CLOVER_60), c.endless) << c.campaign;
    }
}

}  // namespace
