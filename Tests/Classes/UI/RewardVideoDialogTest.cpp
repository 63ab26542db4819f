// The video offers: each layout opens with its buttons, watch closes with 0 and the close button with 1.
#include <array>
#include <utility>
#include <vector>

#include "Classes/UI/UiFixture.h"
#include "UI/RewardVideoDialogs.h"

namespace {

// Opens a video dialog and lets it settle; `code` takes the result it closes with, -1 until it does.
class VideoDialogTest : public uitest::UiScreen {
protected:
    void open(BaseDialog* dialog, int& code) {
        // Set before opening, so a dialog that does not close gives -1 rather than an unset value.
        // The callback writes through the reference, so the caller's variable has to live until
        // the dialog has closed.
        code = -1;
        BaseDialog::openDialog(dialog, [&code](EResultCode c) { code = c; });
        frames(20);
    }
};

class VideoOfferTest : public VideoDialogTest {
protected:
    template <typename Dialog>
    int closeWith(const std::string& layout, const std::string& button, const std::string& pictureName) {
        Dialog* dialog = Dialog::create();
        EXPECT_NE(dialog, nullptr);
        // -2 differs both from the results of a dialog and from the -1 of one that stayed open, so
        // the failing comparison tells the cases apart.
        if (!dialog) return -2;
        // Holds a reference of its own, so the dialog and its player stay valid while the tap
        // closes it and takes it off the screen.
        engine::RefPtr<Dialog> keep(dialog);
        int code;
        open(dialog, code);
        EXPECT_EQ(dialog->getButtons().size(), 2u);
        if (!pictureName.empty()) picture(pictureName);
        UiAnime* player = dialog->getPlayer();
        // An empty layout means that the button is on the dialog's own player. The watch buttons
        // are on a nested layout, so their player has to be fetched first.
        if (!layout.empty()) player = player->playerOfPart(layout);
        EXPECT_NE(player, nullptr) << layout;
        if (player) tapButton(player, button);
        // The close result arrives while these frames are stepped; returning right after the tap
        // could still give -1.
        frames(30);
        return code;
    }
};

TEST_F(VideoOfferTest, WatchingClosesWithZeroAndClosingWithOne) {
    // Taken before the first dialog opens. Lookups that fail are counted, so an equal count at the
    // end covers all four openings at once.
    const size_t missesBefore = engine::MissLog::count();
    EXPECT_EQ(closeWith<MapVideoDialog>("dlg_video:dlg_video_item_1", "button_all:video_1", "map_video_offer"), 0);
    EXPECT_EQ(closeWith<MapVideoDialog>("", "button_common:close", ""), 1);
    EXPECT_EQ(closeWith<CloverAllVideoDialog>("dlg_video_clover-all", "button_all:video_1", "clover_all_video_offer"),
              0);
    EXPECT_EQ(closeWith<CloverAllVideoDialog>("", "button_common:close2_1", ""), 1);
    EXPECT_EQ(engine::MissLog::count(), missesBefore) << "every part, motion and cell of the two layouts is there";
}

// The map's video offer holds both its buttons inside its panel, side by side.
TEST_F(VideoOfferTest, TheMapOffersButtonsStandInsideItsPanel) {
    engine::RefPtr<MapVideoDialog> dialog(MapVideoDialog::create());
    ASSERT_TRUE(dialog);
    BaseDialog::openDialog(dialog.get(), nullptr);
    frames(20);
    UiAnime* page = dialog->getPlayer()->playerOfPart("dlg_video:dlg_video_item_1");
    ASSERT_NE(page, nullptr);
    // The boxes are in world coordinates because the two buttons belong to different players.
    // Entries 0 and 1 are the lower bounds in x and y, entries 2 and 3 the upper ones.
    const auto panel = worldBox(page->getPart("panel"), true);
    const std::pair<UiAnime*, const char*> buttons[] = {{page, "button_all:video_1"},
                                                        {dialog->getPlayer(), "button_common:close"}};
    std::vector<std::array<float, 4>> faces;
    for (auto [holder, part] : buttons) {
        UiAnime* looks = holder->playerOfPart(part);
        ASSERT_NE(looks, nullptr) << part;
        const auto face = worldBox(looks->getPart("face"), true);
        EXPECT_TRUE(face[0] > panel[0] && face[1] > panel[1] && face[2] < panel[2] && face[3] < panel[3]) << part;
        faces.push_back(face);
    }
    // One face must end in x before the other begins. Either order will do, so the layout may have
    // the watch button on the left or on the right.
    EXPECT_TRUE(faces[0][2] <= faces[1][0] || faces[1][2] <= faces[0][0]) << "side by side";
}

class VideoRewardTest : public VideoDialogTest {
protected:
    static bool visible(UiAnime* player, const std::string& part) {
        // A null player or a missing part counts as hidden. The check on the hidden row would pass
        // on a missing panel, but the check on the shown row before it would fail.
        UiPart* sprite = player ? player->spriteOfPart(part) : nullptr;
        return sprite && sprite->isVisible();
    }
    // Opens the dialog, checks which digit row shows, and closes it with its OK button.
    template <typename Dialog>
    int showAndClose(Dialog* dialog, const std::string& layout, const std::string& shown, const std::string& hidden,
                     const std::string& pictureName) {
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return -2;
        engine::RefPtr<Dialog> keep(dialog);
        int code;
        open(dialog, code);
        UiAnime* panel = dialog->getPlayer()->playerOfPart(layout);
        EXPECT_TRUE(visible(dialog->getPlayer(), layout)) << layout;
        EXPECT_TRUE(visible(panel, shown)) << shown;
        EXPECT_FALSE(visible(panel, hidden)) << hidden;
        if (!pictureName.empty()) picture(pictureName);
        // The OK button is on the nested panel and not on the dialog's own player, so the tap goes
        // through panel.
        tapButton(panel, "button_common:ok_1");
        frames(30);
        return code;
    }
};

TEST_F(VideoRewardTest, CoinsCountToSixDigitsOnTheirOwnPanelAndOtherRewardsToFewer) {
    const size_t missesBefore = engine::MissLog::count();
    // The row of digits follows the kind of reward and not the length of the number: 300 coins
    // have three digits and still use the six-digit row, while the single clover uses the
    // two-digit one.
    struct Case {
        int commodity, count;
        const char *motion, *layout, *shown, *hidden, *picture;
    } videoCases[] = {
        {511, 300, "dlg_giftget_video_coin", "dlg_giftget_video_coin", "num_set_right:num_6digit_1",
         "num_set_right:num_2digit_1", "video_reward_coin"},
        {101, 1, "dlg_giftget_video_item", "dlg_giftget_video_ruby", "num_set_right:num_2digit_1",
         "num_set_right:num_6digit_1", "video_reward_clover"},
    };
    for (const Case& c : videoCases) {
        MapVideoRewardDialog* dialog = MapVideoRewardDialog::createWithCommodityId(c.commodity, c.count);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getMotionName(), c.motion);
        EXPECT_EQ(showAndClose(dialog, c.layout, c.shown, c.hidden, c.picture), 0) << c.commodity;
    }
    // The offer wall shows 512 on a four-digit row. 1200 coins would fit there too, but coins keep
    // the six-digit row here as well.
    struct OfferCase {
        int commodity, count;
        const char *shown, *hidden;
    } offerCases[] = {{512, 50, "num_set_right:num_4digit_1", "num_set_right:num_6digit_1"},
                      {511, 1200, "num_set_right:num_6digit_1", "num_set_right:num_4digit_1"}};
    for (const OfferCase& c : offerCases) {
        EXPECT_EQ(showAndClose(OfferwallRewardDialog::createWithCommodityId(c.commodity, c.count),
                               "dlg_giftget_offer:dlg_giftget__1", c.shown, c.hidden,
                               c.commodity == 512 ? "offerwall_reward" : ""),
                  0)
            << c.commodity;
    }
    EXPECT_EQ(engine::MissLog::count(), missesBefore) << "every part, motion and cell of the reward layouts is there";
}

}  // namespace
