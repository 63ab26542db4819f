// The invite campaign's pop-ups: for a player who invited others, one invited player after another, what the
// invitation brought, the bonus for reaching an invite count and whether the two became friends or wait on a
// full friend list; for a player who was invited, who invited them. The flows send nothing and read only the
// campaign's records; every pop-up continues the flow whatever it closes with.
#pragma once

#include <functional>
#include <string>

#include "Data/Info/FriendInviteInfo.h"
#include "UI/BaseDialog.h"

// The invitee's pop-ups open while the tutorial still stands on its nickname step; replaying that step would ask
// for the nickname again over them.
class FriendInviteBase : public NoTutorialBaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_frienddata.ssbp"; }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getSsaeName() override { return "anm_dlg_invite"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;

    // The nested part that holds the pop-up's content and its button.
    virtual std::string getLayoutName() { return {}; }
    virtual bool initWithPlayerData(InvitePlayerData* player);
    virtual bool initWithRewardData(AchievementRewardData* reward);
    virtual bool initWithMeData(InvitedMeData* inviter);

protected:
    template <typename Dialog, typename Record>
    static Dialog* createWith(Record* record, bool (FriendInviteBase::*initWith)(Record*)) {
        auto* dialog = new (std::nothrow) Dialog();
        if (!dialog) return nullptr;
        if ((dialog->*initWith)(record)) {
            dialog->autorelease();
            return dialog;
        }
        dialog->release();
        return nullptr;
    }

private:
    // The picture, the name and the reward of one person of the campaign.
    bool fillPerson(const std::string& playerId, const std::string& name, int pictureId, int titleId, int amount);
    std::string layout_;
};

// One member per motion; each motion's content sits in the nested part of the same name. The class and record
// names are types, so they cannot be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define MIPO_INVITE_POPUP(Class, motion, createName, Record, initName)             \
    class Class : public FriendInviteBase {                                        \
    public:                                                                        \
        static Class* createName(Record* record) {                                 \
            return createWith<Class, Record>(record, &FriendInviteBase::initName); \
        }                                                                          \
        std::string getMotionName() override { return motion; }                    \
        std::string getLayoutName() override { return motion; }                    \
    };
// NOLINTEND(bugprone-macro-parentheses)

MIPO_INVITE_POPUP(FriendInviteGet, "dlg_invite_1_get", createWithPlayerData, InvitePlayerData, initWithPlayerData)
MIPO_INVITE_POPUP(FriendInviteBonus, "dlg_invite_2_bonus", createWithRewardData, AchievementRewardData,
                  initWithRewardData)
MIPO_INVITE_POPUP(FriendInviteFull, "dlg_invite_3_friend_full", createWithPlayerData, InvitePlayerData,
                  initWithPlayerData)
MIPO_INVITE_POPUP(FriendInviteAccept, "dlg_invite_4_friend_accept", createWithPlayerData, InvitePlayerData,
                  initWithPlayerData)
MIPO_INVITE_POPUP(FriendInviteGetFull, "dlg_invite_5_friend_full_2", createWithPlayerData, InvitePlayerData,
                  initWithPlayerData)
MIPO_INVITE_POPUP(FriendInviteGetAccept, "dlg_invite_6_friend_accept_2", createWithPlayerData, InvitePlayerData,
                  initWithPlayerData)
MIPO_INVITE_POPUP(FriendInvitedGet, "dlg_invited_1_get", createWithMeData, InvitedMeData, initWithMeData)
MIPO_INVITE_POPUP(FriendInvitedFull, "dlg_invited_2_friend_full", createWithMeData, InvitedMeData, initWithMeData)
MIPO_INVITE_POPUP(FriendInvitedAccept, "dlg_invited_2_friend_accept", createWithMeData, InvitedMeData, initWithMeData)

#undef MIPO_INVITE_POPUP

class FriendInviteDialog {
public:
    using Done = std::function<void()>;
    // How an invitation's friendship stands: a full friend list on one side, nothing to tell, or friends.
    static bool isFriendFull(int friendStatus) { return friendStatus == 1 || friendStatus == 2; }
    static constexpr int STATUS_SILENT = 4;

    // The inviter's flow: every invited player's notices in turn, then the friend dialog or the ranking.
    static void dispFriendInviteDialog(BaseWnd* wnd, Done done);
    static void dispFriendInviteDialog(BaseWnd* wnd, InvitePlayerData* player, Done done);
    static void dispFriendInviteGetDialog(BaseWnd* wnd, InvitePlayerData* player, Done then);
    static void dispFriendInviteResultDialog(BaseWnd* wnd, InvitePlayerData* player, Done then);
    // The invited player's flow: who invited them, then how the friendship stands.
    static void dispFriendInvitedMeDialog(BaseWnd* wnd, Done done);

private:
    // Opens the pop-up over the window and goes on when it closes, however it closes; a pop-up that could not
    // be made goes on at once.
    static void openThen(BaseWnd* wnd, BaseWnd* dialog, Done then);
};
