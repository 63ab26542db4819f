// The special ruby sale: its countdown, the digit parts its amounts pick, the offer it falls back to without a
// sale, and the question that guards the super sale's close button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "../../UI/UiFixture.h"
#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/GameInfo.h"
#include "Feature/Shop/RubyKotobukiDialog.h"
#include "UI/NumberSpriteCell.h"

namespace {

using testing_support::loadTables;

constexpr int64_t NOW = 1'700'000'000'000;

// The normal pack of tier 1 gives 100 free rubies; the sale pack of that tier 1200 in all, 300 of them free.
const char* CATALOGUE = R"("MastPurchaseProduct": [
        {"purchaseId": 101, "tier": 1, "shopType": 1, "campaignType": 0, "osType": 2, "valid": 1},
        {"purchaseId": 201, "tier": 1, "shopType": 2, "campaignType": 0, "osType": 2, "valid": 1}],
    "MastPurchaseProductCommodity": [{"purchaseId": 101, "commodityId": 502, "amount": 400},
        {"purchaseId": 101, "commodityId": 512, "amount": 100},
        {"purchaseId": 201, "commodityId": 502, "amount": 900},
        {"purchaseId": 201, "commodityId": 512, "amount": 300}])";

class RubyKotobuki : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        GameManager::getInstance()->setServerTime(NOW);
    }
    void TearDown() override {
        loadTables("");
        GameInfo::getInstance()->clearSaleEventDataList();
        GameManager::getInstance()->setServerTime(0);
        UiScreen::TearDown();
    }
    // A special sale open now that ends `leftMs` from now.
    static void openSale(int64_t leftMs) {
        GameInfo::getInstance()->addSaleEventData(0, long(NOW - 1000), long(NOW + leftMs), 1,
                                                  RubyKotobukiDialog::KOTOBUKI_SHOP_TYPE, 0, "");
    }
    RubyKotobukiDialog* open(bool super) {
        dialog = RubyKotobukiDialog::createWithSuperFlg(super);
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        BaseDialog::openDialog(dialog, [this](EResultCode code) { closedWith = code; });
        frames(20);
        return dialog;
    }
    UiAnime* layout() { return dialog->getPlayer()->playerOfPart(dialog->getLayoutName()); }
    // The digit count of the shown part among the format's 1 to 4, or 0 when none shows.
    int shownDigits(const char* format) {
        int shown = 0;
        for (int n = 1; n <= 4; ++n) {
            char part[64];
            std::snprintf(part, sizeof part, format, n);
            engine::AnimePartSprite* sprite = layout()->getPart(part);
            if (sprite && sprite->isPartVisible()) shown = shown ? -1 : n;
        }
        return shown;
    }

    engine::RefPtr<RubyKotobukiDialog> dialog;
    int closedWith = -1;
};

// A ruby offer's video button, in either digit count, stands inside its row and clear of the bonus ribbon.
TEST_F(RubyKotobuki, ARubyOffersButtonStandsInsideItsRow) {
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_trade.ssbp");
    engine::RefPtr<UiAnime> row(UiAnime::create("ui_menu_trade"));
    ASSERT_TRUE(row);
    row->play("set_ruby_shop/set_ruby_shop", 1, 0);
    dialogLayer_->addChild(row.get());
    frames(1);
    const auto plate = worldBox(row->getPart("row"), true);
    for (const char* button : {"button_num:money_change_1", "button_money_change_5digit"}) {
        UiAnime* looks = row->playerOfPart(button);
        ASSERT_NE(looks, nullptr) << button;
        const auto face = worldBox(looks->getPart("face"), true);
        EXPECT_GT(face[0], plate[0]) << button;
        EXPECT_LT(face[2], plate[2] - 4) << button << " ends at " << face[2] << ", the row at " << plate[2];
    }
}

}  // namespace

TEST_F(RubyKotobuki, TheCountdownShowsTheTimeLeftAndStopsAtZero) {
    struct Case {
        int64_t leftMs;
        int shown;
    };
    for (const Case& c : {Case{3'723'000, 10203}, Case{999, 0}, Case{-5'000, 0}, Case{101LL * 3600 * 1000, 1010000}}) {
        GameInfo::getInstance()->clearSaleEventDataList();
        openSale(std::max<int64_t>(c.leftMs, 1));
        ASSERT_NE(open(false), nullptr);
        // The opening took some frames; a sale that ended after the dialog opened shows zero.
        GameManager::getInstance()->setServerTime(c.leftMs < 0 ? NOW + 10'000 : NOW);
        dialog->setTime();
        ASSERT_NE(dialog->getCountdown(), nullptr);
        EXPECT_EQ(dialog->getCountdown()->getTargetNumber(), c.shown) << c.leftMs;
        // A third hour digit has a place of its own, shown only when needed.
        engine::AnimePartSprite* third = dialog->getCountdown()->getPlayer()->getPart("ui_num_w_time_7");
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(third->isPartVisible(), c.shown > 999999) << c.leftMs;
        if (c.shown > 999999) {
            frames(30);
            picture("kotobuki_101_hours_left");
        }
        GameManager::getInstance()->setServerTime(NOW);
        dialog->close(RESULT_CANCEL);
        frames(30);
    }
}

TEST_F(RubyKotobuki, TheCountdownMovesOnceASecond) {
    openSale(10'000);
    ASSERT_NE(open(false), nullptr);
    GameManager::getInstance()->setServerTime(NOW + 3'000);
    dialog->update(0.f);
    dialog->update(0.5f);
    EXPECT_EQ(dialog->getCountdown()->getTargetNumber(), 10);  // not yet a second since the last refresh
    dialog->update(0.5f);
    EXPECT_EQ(dialog->getCountdown()->getTargetNumber(), 7);
}

TEST_F(RubyKotobuki, TheAmountsPickThePartsOfTheirDigitCounts) {
    loadTables(CATALOGUE);
    openSale(60'000);
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(dialog->getSaleEndTime(), NOW + 60'000);
    EXPECT_EQ(shownDigits("num_shop_sale_big_%ddigit"), 4);  // 1200 in all
    EXPECT_EQ(shownDigits("num_specialsale_%ddigit_1"), 3);  // 200 beyond the normal pack's 100
}

TEST_F(RubyKotobuki, WithoutSaleOrOfferTheDialogShowsZeros) {
    ASSERT_NE(open(false), nullptr);
    EXPECT_EQ(dialog->getSaleEndTime(), 0);
    EXPECT_EQ(dialog->getCountdown()->getTargetNumber(), 0);
    EXPECT_EQ(shownDigits("num_shop_sale_big_%ddigit"), 2);
    EXPECT_EQ(shownDigits("num_specialsale_%ddigit_1"), 2);
    EXPECT_EQ(RubyKotobukiDialog::digitsOf(0), 2);
    EXPECT_EQ(RubyKotobukiDialog::digitsOf(9), 1);
    EXPECT_EQ(RubyKotobukiDialog::digitsOf(10), 2);
    EXPECT_EQ(RubyKotobukiDialog::digitsOf(9999), 4);
}

TEST_F(RubyKotobuki, TheNormalSaleClosesAtOnce) {
    openSale(60'000);
    ASSERT_NE(open(false), nullptr);
    tapButton(dialog->getPlayer(), "button_common:close2_1");
    frames(30);
    EXPECT_EQ(closedWith, RESULT_CANCEL);
}

TEST_F(RubyKotobuki, TheSuperSaleAsksAndStaysWhenTheQuestionIsCancelled) {
    ASSERT_NE(open(true), nullptr);
    EXPECT_EQ(dialog->getCountdown(), nullptr);
    EXPECT_EQ(dialog->getLayoutName(), "dlg_specialshop_super");
    for (const char* answer : {"button_common:cancel_1", "button_common:ok_1"}) {
        tapButton(dialog->getPlayer(), "button_common:close2_1");
        frames(30);
        engine::RefPtr<KotobukiConfirmDialog> ask;
        for (engine::Node* child : dialog->getChildren())
            if (auto* found = dynamic_cast<KotobukiConfirmDialog*>(child)) ask = found;
        ASSERT_NE(ask, nullptr) << answer;
        tapButton(ask->getPlayer()->playerOfPart("dlg_kotobuki_confirm"), answer);
        frames(40);
        EXPECT_EQ(closedWith, std::string(answer) == "button_common:ok_1" ? RESULT_CANCEL : -1) << answer;
    }
}
