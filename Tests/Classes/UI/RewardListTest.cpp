// The reward list pop-ups on their real layouts: the rows of rewards and of reward bags, what the currency
// header is told, the bag dialogs' lines on normal and event maps, and one close button that closes with 0.
#include <gtest/gtest.h>

#include <functional>

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/GameData.h"
#include "Engine/Render/Label.h"
#include "UI/RewardListDialogs.h"
#include "UiFixture.h"

namespace {

using uitest::UiTest;

// Opens dialogs on the dialog layer and records two things in order: the header events sent, in
// heard, and the results the dialogs closed with, in codes. A test that opens several dialogs has
// to clear these itself between its steps.
class RewardList : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A bag names its map's kind; the last map another test played may be an event's.
        GameManager::getInstance()->getGameData()->setLastMapType(MapInfo::NORMAL);
        // The listeners write down names in the order of arrival, so a test can check the sequence
        // and the repeats as well as which events came.
        for (const char* name : {GameEvent::UPDATE_COIN, GameEvent::UPDATE_RUBY, GameEvent::UPDATE_CLOVER})
            events.addListener(name, [this, name](engine::EventCustom*) { heard.push_back(name); });
    }
    void TearDown() override {
        // The game data and the reward store outlive the fixture, so both are reset here;
        // otherwise an event map or the rewards of one test would reach the next.
        GameManager::getInstance()->getGameData()->setLastMapType(MapInfo::NORMAL);
        reward_list::rewardStore().clear();
        UiTest::TearDown();
    }
    template <class Dialog>
    Dialog* show(Dialog* dialog) {
        EXPECT_NE(dialog, nullptr);
        // The dialog has to be in the scene before it opens. The 20 frames after open let it
        // settle, so that its rows and buttons can be read and tapped by the caller.
        dialogLayer_->addChild(dialog);
        dialog->open([this](EResultCode code) { codes.push_back(code); });
        frames(20);
        return dialog;
    }
    static std::string cellOf(UiAnime* row, const std::string& part) {
        const int cell = row->getPart(part)->getCell();
        // A negative index means that the part shows no cell, and using it on the cell table would
        // read outside the table.
        return cell < 0 ? "" : row->getProject()->cells[size_t(cell)].name;
    }
    static std::string textOf(UiAnime* anchor) {
        // The text is taken from the last child of the part's sprite. If that child is not a
        // label, the result is empty and the comparison in the test fails.
        auto* label = dynamic_cast<engine::Label*>(anchor->spriteOfPart("systemfont_1")->getChildren().back());
        return label ? label->getString() : "";
    }
    EventManager events;
    std::vector<std::string> heard;
    std::vector<int> codes;
};

}  // namespace

TEST_P(RewardList, ReceivedRewardsTellTheHeaderAndShowTheirIconsAndAmounts) {
    RewardData coins(511, 0, 100), rubies(512, 0, 5), clovers(101, 0, 2), points(270001, 0, 50);
    std::vector<RewardData*> list{&coins, &rubies, &clovers, &points};
    auto* dialog = show(RewardGetListDialog::createWithCommodityId(list));
    // Each row as it fills, then coins and rubies once the dialog is made.
    EXPECT_EQ(heard, (std::vector<std::string>{GameEvent::UPDATE_COIN, GameEvent::UPDATE_RUBY, GameEvent::UPDATE_CLOVER,
                                               GameEvent::UPDATE_COIN, GameEvent::UPDATE_RUBY}));
    // The event points are kept in the store like the other three rewards, although they sent no
    // event to the header.
    ASSERT_EQ(reward_list::rewardStore().size(), 4u);
    UiAnime* first = dialog->getDataSourcePlayer(ssize_t(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cellOf(first, "ui_gifticon_coin"), "ui_gifticon_coin");
    UiAnime* last = dialog->getDataSourcePlayer(ssize_t(3));
    ASSERT_NE(last, nullptr);
    // The part keeps the name ui_gifticon_coin in each row, and the reward changes the cell on it.
    // Here the same part shows the event point icon.
    EXPECT_EQ(cellOf(last, "ui_gifticon_coin"), "ui_gifticon_eventpoint");
    ASSERT_NE(dialog->getScrollBar(), nullptr);
    picture("reward_get_list");

    // Cleared so that the check after closing sees just what closing sends, which must be nothing:
    // a second round of events would tell the header of the same rewards again.
    heard.clear();
    tapButton(dialog->getPlayer(), "button_common:close2_1");
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_OK});
    EXPECT_TRUE(heard.empty());

    // Into the gift box: the same rows, nothing for the header, and the note where to find them.
    auto visible = [](BaseDialog* shown, const char* part) {
        UiAnime* anchor = shown->getPlayer()->playerOfPart("dlg_giftget_toBox_all");
        // A missing anchor or part counts as hidden, so the false checks below would also pass on
        // a layout without that part; the true checks need it to be there.
        return anchor && anchor->getPart(part) && anchor->getPart(part)->isPartVisible();
    };
    auto* toBox = show(RewardGetListToGiftboxDialog::createWithCommodityId(list));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(visible(toBox, "title"));
    EXPECT_TRUE(visible(toBox, "note"));
    EXPECT_FALSE(visible(toBox, "title_received"));
    EXPECT_FALSE(visible(toBox, "note_received"));
    picture("reward_to_giftbox_list");

    // Received in the garden: the same layout says they are the player's, not in the gift box.
    auto* garden = show(GardenRewardGetListDialog::createWithCommodityId(list));
    EXPECT_FALSE(visible(garden, "title"));
    EXPECT_FALSE(visible(garden, "note"));
    EXPECT_TRUE(visible(garden, "title_received"));
    EXPECT_TRUE(visible(garden, "note_received"));
    picture("garden_reward_list");
}

TEST_P(RewardList, ABagShowsItsStageAndWhatItGave) {
    const std::vector<RewardBagData> bag{{511, 0, 300}, {801, 3, 1}, {1501, 7, 1}};
    auto* dialog = show(RewardBagListDialog::createWithRewardBagData(1, 12, bag));
    UiAnime* anchor = dialog->getPlayer()->playerOfPart("dlg_rewardbag_list");
    EXPECT_EQ(textOf(anchor), "第12關寶袋的內容");
    EXPECT_FALSE(anchor->getPart("ui_event_rewardbag_ev")->isPartVisible());
    EXPECT_TRUE(anchor->getPart("ui_event_rewardbag_no")->isPartVisible());
    UiAnime* piece = dialog->getDataSourcePlayer(ssize_t(1));
    ASSERT_NE(piece, nullptr);
    // The row's motion depends on the reward: the 801 in row 1 has a motion of its own, while the
    // coins in row 0 use the common one.
    EXPECT_EQ(piece->getMotionName(), "set_get_mipo");
    EXPECT_EQ(dialog->getDataSourcePlayer(ssize_t(0))->getMotionName(), "set_get_item");
    picture("reward_bag_list");
    dialog->close(RESULT_OK);
    frames(30);

    // The next dialog is made from the same arguments as the last one, so the different title and
    // icon can come from the map type alone.
    GameManager::getInstance()->getGameData()->setLastMapType(MapInfo::EVENT);
    dialog = show(RewardBagListDialog::createWithRewardBagData(1, 12, bag));
    anchor = dialog->getPlayer()->playerOfPart("dlg_rewardbag_list");
    EXPECT_EQ(textOf(anchor), "活動第12關寶袋的內容");  // no event stage 12 in the store: the number stays
    EXPECT_TRUE(anchor->getPart("ui_event_rewardbag_ev")->isPartVisible());
    EXPECT_FALSE(anchor->getPart("ui_event_rewardbag_no")->isPartVisible());
    dialog->close(RESULT_OK);
    frames(30);

    // The map type is still EVENT, yet with 2 as the first argument the title has no event prefix
    // and the dialog uses another animation.
    auto* firstClear = show(RewardBagListDialog::createWithRewardBagData(2, 12, bag));
    EXPECT_EQ(firstClear->getSsaeName(), "anm_dlg_rewardbag_be");
    EXPECT_EQ(textOf(firstClear->getPlayer()->playerOfPart("dlg_rewardbag_be")), "第12關寶袋的內容");
    firstClear->close(RESULT_OK);
    frames(30);

    const struct {
        std::vector<RewardBagData> got;
        const char* text;
    } gets[] = {{{{1501, 7, 1}}, "獲得了新的獎牌！"}, {{{1501, 7, 1}, {511, 0, 10}}, "獲得了寶袋裡的獎勵！"}};
    for (const auto& g : gets) {
        auto* got = show(RewardBagGetListDialog::createWithRewardBagData(g.got));
        EXPECT_EQ(textOf(got->getPlayer()->playerOfPart("dlg_rewardbag_get")), g.text);
        if (g.got.size() == 2) picture("reward_bag_get");
        got->close(RESULT_OK);
        frames(30);
    }
}

TEST_P(RewardList, AShortListFitsItsPanelAndALongOneKeepsTheLayoutsSize) {
    RewardData coins(511, 0, 100), rubies(512, 0, 5);
    struct Shown {
        float view, panel, panelY, rootY;
        bool bar;
    };
    auto showAndClose = [this](const std::vector<RewardData*>& list) {
        auto* dialog = show(RewardGetListDialog::createWithCommodityId(list));
        UiAnime* page = dialog->getPlayer()->playerOfPart("dlg_giftget_list:dlg_giftget_l_1");
        // This reference points into the dialog's own part, so the numbers are copied into Shown
        // before the tap closes the dialog.
        const engine::AnimePartState& panel = page->getPart("panel")->getState();
        Shown shown{dialog->getList()->getViewSize().height, panel.size.height, panel.position.y,
                    dialog->getPlayer()->getPart("root")->getState().position.y, dialog->getScrollBar()->isVisible()};
        tapButton(dialog->getPlayer(), "button_common:close2_1");
        frames(30);
        return shown;
    };
    const Shown many = showAndClose(std::vector<RewardData*>(8, &coins));
    const Shown two = showAndClose({&coins, &rubies});
    // Eight rows scroll in the layout's own panel; two take a view of their own height, the panel loses the
    // rest from its bottom, and the dialog comes down by half of it to stay in the middle.
    EXPECT_TRUE(many.bar);
    // Two rows of 100 each.
    EXPECT_FLOAT_EQ(two.view, 200);
    const float spare = many.view - two.view;
    // The checks below compare by spare. If it were 0, they would hold even when nothing was
    // fitted.
    EXPECT_GT(spare, 0);
    EXPECT_FLOAT_EQ(two.panel, many.panel - spare);
    // The panel's position is its middle, so losing height at the bottom raises it by half the
    // loss. With 120 to spare, the panel is 120 shorter, its middle 60 higher and the root 60
    // lower: on screen the top comes down by 60 and the bottom goes up by 60.
    EXPECT_FLOAT_EQ(two.panelY, many.panelY + spare / 2);
    EXPECT_FLOAT_EQ(two.rootY, many.rootY - spare / 2);
    EXPECT_FALSE(two.bar);
}

// Every reward list closes by the OK under its rows, a bag of one reward as a list of eight, and the panel ends
// under it.
TEST_P(RewardList, EachListsOkStandsUnderItsRowsAndClosesIt) {
    RewardData coins(511, 0, 100);
    const std::vector<RewardBagData> oneBag{{511, 0, 300}};
    const std::vector<RewardBagData> eightBags(8, RewardBagData{511, 0, 300});
    // Each entry gives a name for failure messages, a maker for the wanted number of rows, and the
    // part whose player holds the panel. The makers capture the rewards above by reference and are
    // called within this test, while those still exist.
    const struct {
        const char* name;
        std::function<RewardListBaseDialog*(size_t rows)> make;
        const char* page;
    } dialogs[] = {
        {"received",
         [&](size_t rows) {
             return RewardGetListDialog::createWithCommodityId(std::vector<RewardData*>(rows, &coins));
         },
         "dlg_giftget_list:dlg_giftget_l_1"},
        {"into the gift box",
         [&](size_t rows) {
             return RewardGetListToGiftboxDialog::createWithCommodityId(std::vector<RewardData*>(rows, &coins));
         },
         "dlg_giftget_toBox_all"},
        {"a bag's contents",
         [&](size_t rows) {
             // The two bags stand for 1 and 8 rows. Any other number of rows would get the list of
             // eight as well, so the loop below must keep to these two.
             return RewardBagListDialog::createWithRewardBagData(1, 3, rows == 1 ? oneBag : eightBags);
         },
         "dlg_rewardbag_list"},
        {"a first-clear bag",
         [&](size_t rows) {
             return RewardBagListDialog::createWithRewardBagData(2, 3, rows == 1 ? oneBag : eightBags);
         },
         "dlg_rewardbag_be"},
        {"what a bag gave",
         [&](size_t rows) { return RewardBagGetListDialog::createWithRewardBagData(rows == 1 ? oneBag : eightBags); },
         "dlg_rewardbag_get"},
    };
    for (const auto& d : dialogs) {
        for (size_t rows : {size_t(1), size_t(8)}) {
            SCOPED_TRACE(std::string(d.name) + ", rows " + std::to_string(rows));
            // Without this the results of earlier dialogs would still be in the list, and the
            // check for exactly one RESULT_OK would fail from the second pass on.
            codes.clear();
            RewardListBaseDialog* dialog = show(d.make(rows));
            ASSERT_NE(dialog, nullptr);
            expectButtonUnderRows(dialog->getList(), dialog->getPlayer()->playerOfPart(d.page), dialog->getPlayer(),
                                  RewardListBaseDialog::CLOSE_BUTTON);
            if (rows == 1 && std::string(d.name) == "a bag's contents") picture("reward_bag_one");
            tapButton(dialog->getPlayer(), RewardListBaseDialog::CLOSE_BUTTON);
            frames(30);
            EXPECT_EQ(codes, std::vector<int>{RESULT_OK});
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, RewardList, UI_SIZES);
