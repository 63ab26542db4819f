// The login-bonus chain over a window: which pending bonuses open a card, the order, and that the chain ends
// once, clearing the granted flag before its caller hears of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../UI/UiFixture.h"
#include "Classes/Data/Info/LoadTables.h"
#include "Classes/Support/OneFrameSheet.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Notice/EventLoginBonusDialog.h"
#include "Feature/Notice/LoginBonusDialog.h"
#include "Feature/Notice/UpdateDialog.h"
#include "UI/RewardVideoDialogs.h"

namespace {

class LoginBonusChainTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        notice().clearLoginBonusDataList();
        notice().setLoginBonusGetFlag(1);
        window = MaintenanceBeforeDialog::create();
        rootLayer_->addChild(window);
        window->open(nullptr);
        frames(20);
    }
    void TearDown() override {
        notice().clearLoginBonusDataList();
        notice().setLoginBonusGetFlag(0);
        UiScreen::TearDown();
    }
    static NoticeInfo& notice() { return *NoticeInfo::getInstance(); }
    LoginBonusDialog* card() {
        for (engine::Node* child : window->getChildren())
            if (auto* dialog = dynamic_cast<LoginBonusDialog*>(child)) return dialog;
        return nullptr;
    }
    EventLoginBonusDialog* eventCard() {
        for (engine::Node* child : window->getChildren())
            if (auto* dialog = dynamic_cast<EventLoginBonusDialog*>(child)) return dialog;
        return nullptr;
    }
    void start(bool normalOnly, bool eventOnly) {
        LoginBonusDialog::dispLoginBonusDialog(
            window,
            [this] {
                ++ended;
                flagAtEnd = notice().getLoginBonusGetFlag();
            },
            normalOnly, eventOnly);
        frames(60);
    }

    BaseDialog* window = nullptr;
    int ended = 0;
    int flagAtEnd = -1;
};

TEST_F(LoginBonusChainTest, AChainWithNothingToShowEndsAtOnceAndClearsTheFlag) {
    start(false, false);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(flagAtEnd, 0);
    notice().setLoginBonusGetFlag(1);
    notice().addLoginBonusData(2, 2, 3, 0, 0, 0);  // the card's own record opens nothing
    ended = 0;
    start(false, false);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(card(), nullptr);
}

TEST_F(LoginBonusChainTest, TheDailyCardOpensOnceAndTheChainEndsWhenItCloses) {
    notice().addLoginBonusData(1, 1, 3, 0, 0, 0);
    notice().addLoginBonusData(2, 2, 3, 0, 0, 0);
    start(false, false);
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(card()->getMotionName(), "dlg_loginbonus_1");
    EXPECT_EQ(ended, 0);
    card()->close(RESULT_OK);
    frames(40);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(flagAtEnd, 0);
}

TEST_F(LoginBonusChainTest, EachStartPicksTheCardsItShows) {
    struct Case {
        bool normalOnly, eventOnly;
        bool event, comeback;
        const char* motion;                     // empty: no daily card
        std::vector<std::string> eventMotions;  // the event cards after it, in order
    };
    const Case cases[] = {
        {false, false, false, false, "dlg_loginbonus_1", {}},
        {false, false, true, false, "dlg_loginbonus_2", {"dlg_ev_loginbonus_1"}},
        {false, false, true, true, "dlg_loginbonus_2", {"dlg_ev_loginbonus_2", "dlg_comeback_loginbonus"}},
        {false, false, false, true, "dlg_loginbonus_2", {"dlg_comeback_loginbonus"}},
        {true, false, true, true, "dlg_loginbonus_normal", {}},
        {false, true, true, true, "", {"dlg_ev_loginbonus_normal"}},
    };
    for (const Case& c : cases) {
        notice().clearLoginBonusDataList();
        notice().setLoginBonusGetFlag(1);
        notice().addLoginBonusData(1, 1, 3, 0, 0, 0);
        if (c.event) notice().addLoginBonusData(20, 4, 2, 0, 0, 0);
        if (c.comeback) notice().addLoginBonusData(30, 3, 1, 0, 0, 0);
        ended = 0;
        start(c.normalOnly, c.eventOnly);
        if (*c.motion) {
            ASSERT_NE(card(), nullptr) << c.motion;
            EXPECT_EQ(card()->getMotionName(), c.motion);
            card()->close(RESULT_OK);
            frames(40);
        }
        EXPECT_EQ(card(), nullptr);
        for (const std::string& motion : c.eventMotions) {
            engine::RefPtr<EventLoginBonusDialog> shown(eventCard());
            ASSERT_NE(shown, nullptr) << motion;
            EXPECT_EQ(shown->getMotionName(), motion);
            EXPECT_EQ(ended, 0) << motion;
            shown->close(RESULT_OK);
            frames(40);
        }
        EXPECT_EQ(eventCard(), nullptr) << c.motion;
        EXPECT_EQ(ended, 1) << c.motion;
    }
}

// The guide takes over from the one at rest once the card is open, stamps, and waves goodbye with the last card;
// the plain looks have none.
TEST_F(LoginBonusChainTest, TheGuideStampsTheDayAndLeavesWithTheLastCard) {
    auto visible = [](BaseWnd* dialog, const char* part) {
        UiPart* sprite = dialog->getPlayer()->spriteOfPart(part);
        return sprite && sprite->isPartVisible();
    };
    struct Case {
        bool normalOnly, eventOnly, event;
        bool dailyGuide, eventGuide;
    } cases[] = {
        {false, false, false, true, false},
        {false, false, true, true, true},
        {true, false, true, false, false},
        {false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.normalOnly << c.eventOnly << c.event);
        notice().clearLoginBonusDataList();
        notice().setLoginBonusGetFlag(1);
        notice().addLoginBonusData(1, 1, 3, 0, 0, 0);
        notice().addLoginBonusData(2, 2, 3, 0, 0, 0);
        if (c.event) notice().addLoginBonusData(20, 4, 2, 0, 0, 0);
        start(c.normalOnly, c.eventOnly);
        if (engine::RefPtr<LoginBonusDialog> daily = card()) {
            ASSERT_EQ(daily->getGuide() != nullptr, c.dailyGuide);
            if (c.dailyGuide) {
                EXPECT_TRUE(daily->getGuide()->isVisible());
                EXPECT_FALSE(visible(daily.get(), LoginBonusDialog::GUIDE_AT_REST));
                EXPECT_GT(daily->getGuide()->getFrame(), 0);  // resumed half a second after opening
            }
            daily->close(RESULT_OK);
            frames(3);
            // Only the last card of a chain sends the guide off.
            UiAnime* out = daily->getPlayer()->playerOfPart(LoginBonusDialog::GUIDE_OUT);
            const bool leaves = c.dailyGuide && !c.event;
            EXPECT_EQ(out->getFrame() > 0, leaves);
            if (leaves) {
                EXPECT_FALSE(daily->getGuide()->isVisible());
            }
            frames(40);
        }
        if (engine::RefPtr<EventLoginBonusDialog> shown = eventCard()) {
            ASSERT_EQ(shown->getGuide() != nullptr, c.eventGuide);
            EXPECT_NE(visible(shown.get(), LoginBonusDialog::GUIDE_WAIT), c.eventGuide);
            EXPECT_FALSE(visible(shown.get(), LoginBonusDialog::GUIDE_AT_REST));
            shown->close(RESULT_OK);
            frames(3);
            UiAnime* out = shown->getPlayer()->playerOfPart(LoginBonusDialog::GUIDE_OUT);
            EXPECT_EQ(out->getFrame() > 0, c.eventGuide);
            frames(40);
        }
        EXPECT_EQ(ended, 1);
        ended = 0;
    }
}

// On a milestone day of the total logins the card pops up the day's reward, then plays the total gift and, after
// its own close button, pops up the total reward; only then does the card close and the chain go on.
TEST_F(LoginBonusChainTest, AMilestoneDayPopsUpTheDayThenTheTotalReward) {
    testing_support::loadTables(R"("MastLoginBonusReward": [
        {"loginBonusId": 1, "day": 10, "commodityId": 512, "paramId": 0, "amount": 20},
        {"loginBonusId": 1, "day": 20, "commodityId": 512, "paramId": 0, "amount": 40},
        {"loginBonusId": 2, "day": 1, "commodityId": 511, "paramId": 0, "amount": 100},
        {"loginBonusId": 2, "day": 2, "commodityId": 511, "paramId": 0, "amount": 200},
        {"loginBonusId": 2, "day": 3, "commodityId": 101, "paramId": 0, "amount": 3}])");
    notice().addLoginBonusData(1, 1, 10, 0, 0, 0);
    notice().addLoginBonusData(2, 2, 3, 0, 0, 0);
    start(false, false);
    engine::RefPtr<LoginBonusDialog> daily = card();
    ASSERT_NE(daily, nullptr);
    UiAnime* total = daily->getLayout()->playerOfPart("get_gift0_1");
    ASSERT_NE(total, nullptr);
    auto totalShown = [&] {
        UiPart* part = daily->getLayout()->spriteOfPart("get_gift0_1");
        return part && part->isPartVisible();
    };
    EXPECT_FALSE(totalShown());
    frames(120);  // the stamp lands and the close button comes on
    auto popup = [&]() -> engine::RefPtr<MapVideoRewardDialog> {
        for (engine::Node* child : daily->getChildren())
            if (auto* shown = dynamic_cast<MapVideoRewardDialog*>(child)) return shown;
        return nullptr;
    };
    auto closePopup = [&](int commodity, int amount) {
        engine::RefPtr<MapVideoRewardDialog> shown = popup();
        ASSERT_NE(shown, nullptr) << commodity;
        EXPECT_EQ(shown->getCommodityId(), commodity);
        EXPECT_EQ(shown->getCount(), amount);
        shown->close(RESULT_OK);
        frames(40);
    };

    tapButton(daily->getPlayer(), "button_common:close");
    frames(40);
    closePopup(101, 3);  // the card's third day
    EXPECT_EQ(ended, 0);
    frames(40);  // half a second later the total gift plays
    EXPECT_TRUE(totalShown());
    EXPECT_EQ(popup(), nullptr);
    frames(120);  // the gift's play ends and its button comes on
    EXPECT_EQ(ended, 0);
    tapButton(daily->getPlayer(), "button_common:close");
    frames(40);
    closePopup(512, 20);  // the tenth day's total reward
    frames(40);
    EXPECT_EQ(card(), nullptr);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(flagAtEnd, 0);
    testing_support::loadTables("");
}

// A card opened before its picture's sheet was there shows none and takes no hold: once the sheet has come and
// the map's button has loaded it, the card going leaves the button's hold, and a card that did load it lets go of
// its own.
TEST_F(LoginBonusChainTest, ACardLetsGoOfTheSheetItLoadedAndOfNoOther) {
    testing_support::TempDir folder;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files.getSearchPaths();
    files.addSearchPath(folder.path(), true);
    engine::SpriteFrameCache& sheets = engine::SpriteFrameCache::getInstance();
    director()->setUnusedSweep([] { engine::TextureCache::getInstance().sweepUnused(); });
    notice().addLoginBonusData(20, 4, 2, 0, 0, 9);
    {
        engine::RefPtr<EventLoginBonusDialog> early(EventLoginBonusDialog::createWithLoginBonusId(20));
        ASSERT_TRUE(early);
        ASSERT_TRUE(testing_support::writeOneFrameSheet(folder.path(), "login/lg009", "ui_lg009_dlg_base.png"));
        HeldSheets button;
        button.hold(ResourcesManager::getLoginBonusSheet(9));
        ASSERT_TRUE(sheets.isSheetHeld("login/lg009.plist"));
        early = nullptr;
        frames(1);
        EXPECT_TRUE(sheets.isSheetHeld("login/lg009.plist")) << "the button's hold";

        engine::RefPtr<EventLoginBonusDialog> later(EventLoginBonusDialog::createWithLoginBonusId(20));
        ASSERT_TRUE(later);
        button.releaseAll();
        EXPECT_TRUE(sheets.isSheetHeld("login/lg009.plist")) << "the card's own hold";
        later = nullptr;
        frames(1);
        EXPECT_FALSE(sheets.isSheetHeld("login/lg009.plist"));
    }
    EXPECT_EQ(sheets.findSpriteFrame("ui_lg009_dlg_base.png"), nullptr) << "swept as its last holder went";
    files.setSearchPaths(paths);
}

}  // namespace
