// The friend dialog's invite page: the campaign's progress, and the invitation link sent by mail, LINE or the
// share sheet once the server has made it.
#include "Feature/Friend/FriendTabInvite.h"

#include <cstdio>

#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/FriendInviteInfo.h"
#include "Engine/Platform/Application.h"
#include "Platform/CommonPlatform.h"
#include "UI/GaugeSprite.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// A link request the device never answers would leave every share button dead; give it this long.
constexpr float LINK_GIVE_UP_SECONDS = 5.0f;
// The buttons stay off this long after a share was opened, so a quick second tap does not open
// another.
constexpr float SHARE_PAUSE_SECONDS = 1.0f;

const char* linkKind(FriendTabInvite::Channel channel) {
    // The other apps share the same link as LINE.
    return channel == FriendTabInvite::Channel::Mail ? "mail" : "line";
}

}  // namespace

FriendTabInvite* FriendTabInvite::createWithPlayer(UiAnime* pagePlayer) {
    return createTabPage<FriendTabInvite>(pagePlayer);
}

// The three buttons differ only in the channel they pass on; share() holds the guard common to all
// of them.
bool FriendTabInvite::initWithPlayer(UiAnime* pagePlayer) {
    if (!TabSubLayer::initWithPlayer(pagePlayer)) return false;
    pagePlayer->makeButton("button_friend_invite_mail", [this](UiPart*) { share(Channel::Mail); });
    pagePlayer->makeButton("button_friend_invite_line", [this](UiPart*) { share(Channel::Line); });
    pagePlayer->makeButton("button_friend_invite_other", [this](UiPart*) { share(Channel::Other); });
    showProgress();
    return true;
}

// Runs once, from initWithPlayer. It adds a bar and a label as new nodes, so calling it again
// would put a second bar over the first. Without an active campaign the page stays as the layout
// draws it.
void FriendTabInvite::showProgress() {
    FriendInviteInfo* invites = FriendInviteInfo::getInstance();
    const EventInviteMast* campaign = invites->getActiveEventInvite();
    if (!campaign) return;
    const int count = invites->getInviteCount();
    // The layout draws every mark unearned, so the earned ones are shown as well as the others hidden.
    for (const EventInviteRewardMast* reward : invites->getInviteRewardMast(campaign->eventId, 1)) {
        // With 3 friends invited, the bonus mark for 3 is shown and the one for 5 is hidden.
        const bool reached = reward->inviteCount <= count;
        player_->setPartVisible(printed("ui_invite_ruby_get_bonus_%d", reward->inviteCount), reached);
        player_->setPartVisible(printed("ui_invite_get_bonus_%d", reward->inviteCount), reached);
    }
    for (int step = 1; step <= campaign->inviteCount; ++step) {
        player_->setPartVisible(printed("ui_invite_ruby_get_%d", step), step <= count);
        player_->setPartVisible(printed("ui_invite_get_%d", step), step <= count);
    }
    if (GaugeSprite* bar =
            GaugeSprite::createWithCell("ui_menu_frienddata", "ui_invite", "ui_invite_bar", "ui_invite_bar_mask")) {
        // 3 invited of 10 fills the bar to 0.3. A campaign that asks for no invitations counts as
        // complete, which also avoids dividing by zero.
        bar->setGauge(campaign->inviteCount > 0 ? float(count) / float(campaign->inviteCount) : 1.0f);
        if (UiPart* holder = player_->getNullPartSprite("ui_invite_bar")) holder->addChild(bar);
    }
    // Reaching the goal exactly already counts as done: 10 of 10 hides the first two texts and
    // shows the third.
    const bool short_ = count < campaign->inviteCount;
    player_->setPartVisible("ui_txt_invite_txt_1", short_);
    player_->setPartVisible("ui_txt_invite_txt_2", short_);
    player_->setPartVisible("ui_txt_invite_txt_3", !short_);
    player_->addChildNode("systemfont_friend_num",
                          CommonUtil::MakeLabel(printed(getLocalizedString("LS_TEXT_FRIEND_INVITE_NUM"), count),
                                                {1, 0.5f}, 18, text_look::INK));
}

// The localized format must take two strings, first the hash tag and then the link.
std::string FriendTabInvite::inviteBody(const std::string& link) {
    const std::string format = getLocalizedString("LS_MSG_FORMAT_FRIEND_INVITE_BODY");
    const std::string tag = getLocalizedString("LS_TWITTER_HASH_TAG");
    // This first pass writes nothing and only measures the text. A negative result means the
    // format failed, and the bare link is sent instead.
    const int size = std::snprintf(nullptr, 0, format.c_str(), tag.c_str(), link.c_str());
    if (size < 0) return link;
    // One extra byte holds the terminator that snprintf writes; the resize afterwards cuts it off
    // again.
    std::string body(size_t(size) + 1, '\0');
    std::snprintf(body.data(), body.size(), format.c_str(), tag.c_str(), link.c_str());
    body.resize(size_t(size));
    return body;
}

std::string FriendTabInvite::shareTarget(Channel channel, const std::string& link) {
    switch (channel) {
        case Channel::Mail:
            // Subject and body are encoded separately, so an & or a line break in the text cannot
            // end the body early.
            return "mailto:?subject=" + CommonUtil::url_encode(getLocalizedString("LS_MSG_FRIEND_INVITE_SUBJECT")) +
                   "&body=" + CommonUtil::url_encode(inviteBody(link));
        case Channel::Line:
            // LINE opens the link inside itself unless told otherwise.
            return "line://msg/text/" + CommonUtil::url_encode(inviteBody(link + "&openExternalBrowser=1"));
        case Channel::Other:
            return inviteBody(link);
    }
    return {};
}

// One request runs at a time. shareReady closes the buttons, and the request number tells
// callbacks of an older request from the current one. An answer that comes after the give-up time
// is still used, unless another tap has started a newer request by then.
void FriendTabInvite::share(Channel channel) {
    if (!shareReady) return;
    shareReady = false;
    const int request = ++shareRequest;
    callFuncAfterDelay(LINK_GIVE_UP_SECONDS, [this, request] {
        if (request == shareRequest && !shareReady) shareReady = true;
    });
    // Keeps the page alive until the answer, where release() pairs with it. The page may have been
    // closed meanwhile, so the link is used only while the page still has a parent.
    retain();
    CommonPlatform::getFriendInviteUrl(linkKind(channel), [this, channel, request](const std::string& link) {
        if (request == shareRequest && getParent()) linkArrived(channel, link);
        release();
    });
}

void FriendTabInvite::linkArrived(Channel channel, const std::string& link) {
    // No link means nothing was opened, so the buttons come back at once, without the pause.
    if (link.empty()) {
        shareReady = true;
        return;
    }
    if (channel == Channel::Other)
        CommonPlatform::showShare(getLocalizedString("LS_MSG_FRIEND_INVITE_SUBJECT"), shareTarget(channel, link));
    else
        engine::Application::openURL(shareTarget(channel, link));
    ++shareRequest;  // the give-up timer of this request no longer applies
    // Suppose the link arrives after 4.5 seconds. The pause then ends at 5.5, but the give-up
    // timer fires at 5.0 and would end it early if the request number had not moved on.
    callFuncAfterDelay(SHARE_PAUSE_SECONDS, [this] { shareReady = true; });
}
