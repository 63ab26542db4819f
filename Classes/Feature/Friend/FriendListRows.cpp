// The rank badges, flag counts, clover buttons, friend count and row taps that the friend lists share.
#include "Feature/Friend/FriendListRows.h"

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/FriendInfo.h"
#include "Engine/Render/Label.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "Feature/Friend/PresentDoneDialogs.h"
#include "Feature/Friend/RankingDialog.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "UI/NumberSprite.h"
#include "UI/UiListBaseDialog.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {}  // namespace

// Fills the parts of a friend or ranking row and carries out what a tap on it starts. The show
// functions write straight into the row's layout and keep nothing between calls, so a list's data
// source can call them whenever it fills a row. Other functions keep the friend count and the
// panel's size in step with the current friends. A tap leads to a profile or to a clover request,
// which blocks further taps and comes back later through callbacks, where the row is looked up
// afresh.
void showFriendRankBadge(UiAnime* row, int rank) {
    const int shown = RankingDialog::shownRank(rank);
    // All three badges go off first, so a row that showed another rank before keeps none of them.
    // Rank 2 then turns on ui_badge_rank_2 alone, while rank 7 takes the else branch and is drawn
    // as digits.
    CommonUtil::HideParts(row, "ui_badge_rank_%d", 1, 3);
    if (shown >= 1 && shown <= 3) {
        row->setPartVisible("ui_badge_rank_none", false);
        row->setPartVisible("num_set_center:num_rank_1", false);
        const std::string badge = printed("ui_badge_rank_%d", shown);
        row->setPartVisible(badge, true);
    } else {
        CommonUtil::SetNumberCellCenter(row->playerOfPart("num_set_center:num_rank_1"), shown, NumberSprite::TYPE(4));
    }
}

// The icon that does not apply is hidden: an own row loses usericon_2 and keeps usericon_1, a
// friend's row the reverse.
void showRankingPlayer(UiAnime* row, const SimplePlayerData* player, bool own) {
    row->setPartVisible(own ? "set_usericon:usericon_2" : "set_usericon:usericon_1", false);
    showFriendPicture(row, player);
    showFriendName(row, player->getUserName(), 150);
    CommonUtil::setTitleName(row, player->getTitleId());
    CommonUtil::setOtomoMipo(row, player->getMyMipoIdList());
}

// A plain flag count of 0 is still drawn as a number. The other two go through showFlagCount,
// which below 1 hides the number together with the blank and the star passed beside it.
void showStageFlagCounts(UiAnime* row, const SimplePlayerData* player) {
    CommonUtil::SetNumberCellRight(row->playerOfPart("num_set_right:num_4digit_1"), player->getStageFlagCount(),
                                   NumberSprite::TYPE(4));
    showFlagCount(row, "num_set_right:num_4digit_2", player->getStageGreatFlagCount(),
                  {"ui_dialog_blank_5", "ui_icon_star_s_on_1"});
    showFlagCount(row, "num_set_right:num_4digit_3", player->getStageRainbowFlagCount(),
                  {"ui_dialog_blank_6", "ui_icon_star_s_on_2"});
}

void disableCloverButton(UiAnime* row, const std::string& button) {
    row->enabledButtonForce(button, false);
    row->setButtonFrameWithLabelName(button, "disable");
}

// The label starts empty and gets its text from showFriendCount. Its anchor is the right edge, so
// longer counts grow to the left.
engine::Label* addFriendCountLabel(UiAnime* frame) {
    engine::Label* label = CommonUtil::MakeLabel("", {1, 0.5f}, 24, text_look::INK);
    frame->addChildNode("systemfont_num_friend_mipomipo", label);
    BaseDialog::updateMaxFriendCountUpVisible(frame, "ui_txt_friend_up_2");
    return label;
}

void showFriendCount(engine::Label* label) {
    if (!label) return;
    FriendInfo* friends = FriendInfo::getInstance();
    const std::string text = printed("%d/%d", friends->getGameFriendCount(), friends->getFriendMaxCount());
    label->setString(text);
}

void fitFriendListToRows(ListLayer* list, UiAnime* dialog, UiAnime* frame, std::vector<const char*> dialogBelow) {
    constexpr int MIN_ROWS = 2;
    // The first group resizes the panel and list frame inside `frame`; the second moves parts of
    // the dialog itself, which lie outside that frame.
    fitListPanelToRows(list, dialog, MIN_ROWS,
                       {{frame, {"panel", "list_frame"}, {"button_all:foot_search_1"}, {"ui_txt_friend_nobody"}},
                        {dialog, {}, std::move(dialogBelow), {}}});
}

void openRowProfile(BaseWnd* from, const std::string& playerId) {
    if (GameManager::getInstance()->isMyPlayerId(playerId)) {
        from->openDialogToFrontIfTapable([] { return static_cast<BaseWnd*>(ProfileDialog::create()); }, nullptr);
    } else if (const FriendData* f = FriendInfo::getInstance()->getFriendData(playerId)) {
        from->openDialogToFrontIfTapable(ProfileFriendDialog::createWithFriendData(f), nullptr);
    }
}

void presentCloverFromRow(UiListBaseDialog* dialog, const std::string& playerId, const RowOfPlayer& rowOf,
                          const std::string& button) {
    if (!dialog->isTapable()) return;
    dialog->setTapable(false);
    // The reference keeps the dialog object alive until the answer, even if it is closed before
    // then. That makes the getParent() test in the callback valid: a closed dialog still exists
    // but has no parent.
    engine::RefPtr<UiListBaseDialog> held(dialog);
    FriendInfo::getInstance()->reqPresentClover(
        playerId,
        [held, playerId, rowOf, button] {
            // Closed while the clover was on its way: there is no row left to turn off.
            if (!held->getParent()) return;
            // The notice is the list's child, so the list is there when it closes. The friend list may have been
            // rebuilt meanwhile, so the row is found again by its friend.
            UiListBaseDialog* list = held.get();
            list->openDialogToFront(CloverPresentDoneDialog::create(), [list, playerId, rowOf, button](EResultCode) {
                // Both a friend who has left the list (-1) and a row with no player to draw on are
                // passed over.
                const ssize_t index = rowOf(playerId);
                if (UiAnime* row = index >= 0 ? list->getDataSourcePlayer(index) : nullptr)
                    disableCloverButton(row, button);
            });
        },
        [held] { held->setTapable(true); });
}
