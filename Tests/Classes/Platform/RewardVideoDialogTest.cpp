// The video offers: each layout opens with its buttons, watch closes with 0 and the close button with 1.
#include "Classes/UI/UiFixture.h"
#include "Platform/RewardVideoDialogs.h"

namespace {

// Opens a video offer dialog, taps one named button and returns the code its close callback
// received. Each dialog type is opened twice, once to watch and once to close, and the miss count
// shows whether a layout lacked anything.
class VideoOfferTest : public uitest::UiScreen {
protected:
    template <typename Dialog>
    int closeWith(const std::string& layout, const std::string& button, const std::string& pictureName) {
        Dialog* dialog = Dialog::create();
        EXPECT_NE(dialog, nullptr);
        // Neither -2, no dialog, nor -1, never closed, can pass for a real result of 0 or 1.
        if (!dialog) return -2;
        // Holds a reference, so the dialog outlives its own closing.
        engine::RefPtr<Dialog> keep(dialog);
        int code = -1;
        BaseDialog::openDialog(dialog, [&code](EResultCode c) { code = c; });
        frames(20);
        EXPECT_EQ(dialog->getButtons().size(), 2u);
        if (!pictureName.empty()) picture(pictureName);
        UiAnime* player = dialog->getPlayer();
        // With an empty layout the button is looked up in the dialog's own player.
        if (!layout.empty()) player = player->playerOfPart(layout);
        EXPECT_NE(player, nullptr) << layout;
        if (player) tapButton(player, button);
        frames(30);
        return code;
    }
};

TEST_F(VideoOfferTest, WatchingClosesWithZeroAndClosingWithOne) {
    const size_t missesBefore = engine::MissLog::count();
    EXPECT_EQ(closeWith<MapVideoDialog>("dlg_video:dlg_video_item_1", "button_all:video_1", "map_video_offer"), 0);
    EXPECT_EQ(closeWith<MapVideoDialog>("", "button_common:close", ""), 1);
    EXPECT_EQ(closeWith<CloverAllVideoDialog>("dlg_video_clover-all", "button_all:video_1", "clover_all_video_offer"),
              0);
    EXPECT_EQ(closeWith<CloverAllVideoDialog>("", "button_common:close2_1", ""), 1);
    EXPECT_EQ(engine::MissLog::count(), missesBefore) << "every part, motion and cell of the two layouts is there";
}

}  // namespace
