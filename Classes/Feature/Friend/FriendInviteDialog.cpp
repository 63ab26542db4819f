// The invite campaign's pop-ups shown one after another: each invited player, what an invitation brought, the
// count bonus and the player who invited this one.
#include "Feature/Friend/FriendInviteDialog.h"

#include "Feature/Friend/FriendDialog.h"
#include "Feature/Friend/FriendTabOffer.h"
#include "Feature/Friend/RankingDialog.h"
#include "UI/BaseWnd.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Fills the campaign's pop-ups from their records and chains them with callbacks, each step
// opening one pop-up and handing the rest of the flow to openThen. The inviter's flow goes through
// the player list in order, showing the get pop-ups and, up to the campaign's count, a bonus and a
// result for each, then closes with the friend dialog or the ranking. The invited player's flow is
// two pop-ups long. Records can be replaced while a pop-up is open, so later steps look them up
// again instead of keeping pointers. A record that has gone makes its step fall through to the
// next.
constexpr int NAME_SIZE = 22;

FriendInviteInfo* invites() {
    return FriendInviteInfo::getInstance();
}

// The invited player after the one with that invite count, in the list's order; null after the last.
InvitePlayerData* nextAfter(int inviteCount) {
    const auto& list = invites()->invitePlayerDataList;
    // With counts 1, 2 and 5, a 2 leads to the player with 5, while 5 gives null. A count no
    // longer in the list, such as 3, also gives null and so ends the walk. The first match
    // decides, so this relies on each count standing in the list once.
    for (size_t k = 0; k < list.size(); ++k) {
        if (list[k]->getInviteCount() == inviteCount) return k + 1 < list.size() ? list[k + 1].get() : nullptr;
    }
    return nullptr;
}

}  // namespace

void FriendInviteBase::getButtonSettings(std::vector<ButtonResult>& rows) {
    // The row takes a bare character pointer, so the name is kept in a member; the string returned
    // by getLayoutName() would be gone after the statement.
    layout_ = getLayoutName();
    rows.push_back({layout_.empty() ? nullptr : layout_.c_str(), "button_common:ok_1", RESULT_OK});
}

// Fails only when the base init fails or there is no player. A layout without the nested part
// still gives a pop-up, just without the person, so the flow keeps its step.
bool FriendInviteBase::fillPerson(const std::string& playerId, const std::string& name, int pictureId, int titleId,
                                  int amount) {
    if (!BaseDialog::init() || !player_) return false;
    UiAnime* content = player_->hasPart(getLayoutName()) ? player_->playerOfPart(getLayoutName()) : nullptr;
    if (!content) return true;
    CommonUtil::setPicture(content, playerId, pictureId, titleId, "set_usericon:usericon_2", nullptr, 1, true);
    showPlateName(content, "systemfont", name, NAME_SIZE);
    // Not every motion need have the amount cell; where it is missing the amount is simply not
    // shown.
    if (content->hasPart("num_set_right:num_2digit_1")) {
        CommonUtil::SetNumberCellRight(content->playerOfPart("num_set_right:num_2digit_1"), amount,
                                       NumberSprite::TYPE_4);
    }
    return true;
}

// False for a null record makes createWith return null, and openThen then goes straight on. The
// later steps count on this when a repeated lookup finds nothing.
bool FriendInviteBase::initWithPlayerData(InvitePlayerData* p) {
    if (!p) return false;
    return fillPerson(p->getPlayerId(), p->getPlayerName(), p->getPictureId(), p->getTitleId(), p->getAmount());
}

// Follows the same null rule as initWithPlayerData, with the inviter's record.
bool FriendInviteBase::initWithMeData(InvitedMeData* m) {
    if (!m) return false;
    return fillPerson(m->getPlayerId(), m->getPlayerName(), m->getPictureId(), m->getTitleId(), m->getAmount());
}

// A bonus belongs to a count and not to a person, so there is no picture or name, only the invite
// count and the amount, each where the layout has a cell for it.
bool FriendInviteBase::initWithRewardData(AchievementRewardData* r) {
    if (!r || !BaseDialog::init() || !player_) return false;
    UiAnime* content = player_->hasPart(getLayoutName()) ? player_->playerOfPart(getLayoutName()) : nullptr;
    if (!content) return true;
    if (content->hasPart("num_set_right:num_invite_1")) {
        CommonUtil::SetNumberCellRight(content->playerOfPart("num_set_right:num_invite_1"), r->getInviteCount(),
                                       NumberSprite::TYPE_4);
    }
    if (content->hasPart("num_set_right:num_2digit_1")) {
        CommonUtil::SetNumberCellRight(content->playerOfPart("num_set_right:num_2digit_1"), r->getAmount(),
                                       NumberSprite::TYPE_4);
    }
    return true;
}

// Every path runs the continuation, if there is one. A step that returned without doing so would
// leave the caller's done uncalled.
void FriendInviteDialog::openThen(BaseWnd* wnd, BaseWnd* dialog, Done then) {
    if (!wnd || !dialog) {
        if (then) then();
        return;
    }
    wnd->openDialogToFront(dialog, [then = std::move(then)](EResultCode) {
        if (then) then();
    });
}

// Without a running campaign or any invited player the flow is over at once, and done still runs.
void FriendInviteDialog::dispFriendInviteDialog(BaseWnd* wnd, Done done) {
    const auto& list = invites()->invitePlayerDataList;
    if (!invites()->getActiveEventInvite() || list.empty()) {
        if (done) done();
        return;
    }
    dispFriendInviteDialog(wnd, list.front().get(), std::move(done));
}

void FriendInviteDialog::dispFriendInviteDialog(BaseWnd* wnd, InvitePlayerData* player, Done done) {
    if (!player) {
        if (done) done();
        return;
    }
    // The steps find their players again by invite count: a login answer may refill the list meanwhile.
    const int count = player->getInviteCount();
    // This first lookup only tells whether the player is the last. The next one is looked up
    // afresh after the pop-ups close; if it has gone by then, the null player ends the flow with
    // done.
    if (nextAfter(count)) {
        dispFriendInviteGetDialog(wnd, player,
                                  [wnd, count, done] { dispFriendInviteDialog(wnd, nextAfter(count), done); });
        return;
    }
    // Read before the pop-ups open, as the record may be replaced while they show. Status 1 or 2
    // closes the flow on the received offers, any other on the ranking.
    const bool full = isFriendFull(player->getFriendStatus());
    dispFriendInviteGetDialog(wnd, player, [wnd, full, done = std::move(done)] {
        BaseWnd* closing = full ? static_cast<BaseWnd*>(FriendDialog::createWithTabType(FriendDialog::TAB_APPROVAL))
                                : static_cast<BaseWnd*>(RankingDialog::create());
        openThen(wnd, closing, done);
    });
}

void FriendInviteDialog::dispFriendInviteGetDialog(BaseWnd* wnd, InvitePlayerData* player, Done then) {
    const EventInviteMast* campaign = invites()->getActiveEventInvite();
    if (!player || !campaign) {
        if (then) then();
        return;
    }
    const int count = player->getInviteCount();
    // The campaign's count is the last one that goes through the full sequence. If it is 5, the
    // fifth player gets the get pop-up, a bonus if there is one, and the result; the sixth gets a
    // single pop-up at most.
    if (count <= campaign->inviteCount) {
        openThen(wnd, FriendInviteGet::createWithPlayerData(player), [wnd, count, then] {
            // Both records are fetched after the first pop-up has closed. Without a bonus record
            // the result follows directly.
            InvitePlayerData* again = invites()->getInvitePlayerData(count);
            AchievementRewardData* bonus = invites()->getAchievementRewardData(count);
            if (!bonus) {
                dispFriendInviteResultDialog(wnd, again, then);
                return;
            }
            openThen(wnd, FriendInviteBonus::createWithRewardData(bonus), [wnd, count, then] {
                dispFriendInviteResultDialog(wnd, invites()->getInvitePlayerData(count), then);
            });
        });
        return;
    }
    // Past the campaign's count the friendship status alone picks the pop-up, and status 4 shows
    // none.
    const int status = player->getFriendStatus();
    if (isFriendFull(status)) {
        openThen(wnd, FriendInviteGetFull::createWithPlayerData(player), std::move(then));
    } else if (status == STATUS_SILENT) {
        if (then) then();
    } else {
        openThen(wnd, FriendInviteGetAccept::createWithPlayerData(player), std::move(then));
    }
}

void FriendInviteDialog::dispFriendInviteResultDialog(BaseWnd* wnd, InvitePlayerData* player, Done then) {
    // A player no longer found counts as silent, so the flow moves on without a pop-up. Otherwise
    // 1 or 2 shows the full list notice, 4 nothing, and the rest the accepted one.
    const int status = player ? player->getFriendStatus() : STATUS_SILENT;
    if (isFriendFull(status)) {
        openThen(wnd, FriendInviteFull::createWithPlayerData(player), std::move(then));
    } else if (status == STATUS_SILENT) {
        if (then) then();
    } else {
        openThen(wnd, FriendInviteAccept::createWithPlayerData(player), std::move(then));
    }
}

void FriendInviteDialog::dispFriendInvitedMeDialog(BaseWnd* wnd, Done done) {
    InvitedMeData* inviter = invites()->getActiveEventInvite() ? invites()->getInvitedMeData("") : nullptr;
    if (!inviter) {
        if (done) done();
        return;
    }
    // The status is taken now and decides the second pop-up, while the record shown there is
    // fetched again after the first closes. If that lookup finds nothing, no second pop-up is made
    // and done runs.
    const bool full = isFriendFull(inviter->getFriendStatus());
    openThen(wnd, FriendInvitedGet::createWithMeData(inviter), [wnd, full, done = std::move(done)] {
        InvitedMeData* again = invites()->getInvitedMeData("");
        BaseWnd* second = full ? static_cast<BaseWnd*>(FriendInvitedFull::createWithMeData(again))
                               : static_cast<BaseWnd*>(FriendInvitedAccept::createWithMeData(again));
        openThen(wnd, second, done);
    });
}
