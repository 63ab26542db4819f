// The friend dialog's invite page: how far the player has come in the invite campaign, as a bar, marks and
// a count, and three ways to send the invitation link: mail, LINE and the device's share sheet.
#pragma once

#include <string>

#include "UI/BaseTabDialog.h"

class FriendTabInvite : public TabSubLayer {
public:
    static FriendTabInvite* createWithPlayer(UiAnime* pagePlayer);
    bool initWithPlayer(UiAnime* pagePlayer) override;

    // What each share button opens with the link.
    enum class Channel { Mail, Line, Other };
    void share(Channel channel);
    bool isShareReady() const { return shareReady; }
    // The invitation text around a link.
    static std::string inviteBody(const std::string& link);
    // What the channel opens: a URL for mail and LINE, the share sheet's body for the other apps.
    static std::string shareTarget(Channel channel, const std::string& link);

private:
    void showProgress();
    void linkArrived(Channel channel, const std::string& link);

    bool shareReady = true;
    int shareRequest = 0;  // the latest link request, so a late give-up does not free a newer one
};
