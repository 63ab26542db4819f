// The small dialogs that confirm each step of a friendship: an offer sent, a friendship formed, a received
// offer to refuse and refused, a sent offer withdrawn, a friend to remove and removed, the friend limit
// reached. The ones about a player show that player's picture and name from their own copy of the player;
// none sends a request: the opener acts on the code it closes with.
#pragma once

#include <string>
#include <vector>

#include "Data/Info/SimplePlayerData.h"
#include "UI/BaseDialog.h"

class FriendBaseDialog : public BaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_frienddata.ssbp"; }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getSsaeName() override { return "anm_dlg_friend_connect"; }
    // The player holding the picture and the name; none for the dialogs without a player.
    virtual UiAnime* getLayout() { return nullptr; }
    virtual bool initWithData(const SimplePlayerData* player);

    const SimplePlayerData& getPlayerData() const { return player; }

protected:
    // OK closes with 0; with a cancel button, cancel (and the back key) closes with 1.
    void addButtons(std::vector<ButtonResult>& rows, bool withCancel);

    SimplePlayerData player;

private:
    std::string motionPart_;  // the nested part that holds the buttons
};

// A member about a player: its layout is the nested player of the part named like its motion.
class FriendPlayerDialog : public FriendBaseDialog {
public:
    UiAnime* getLayout() override;
};

class FriendSendDialog : public FriendPlayerDialog {
public:
    static FriendSendDialog* createWithData(const SimplePlayerData* player);
    std::string getMotionName() override { return "dlg_friend_connect_send"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { addButtons(rows, false); }
};

class FriendFormationDialog : public FriendPlayerDialog {
public:
    static FriendFormationDialog* createWithData(const SimplePlayerData* player);
    std::string getMotionName() override { return "dlg_friend_formation"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { addButtons(rows, false); }
};

class FriendRefuseAskDialog : public FriendPlayerDialog {
public:
    static FriendRefuseAskDialog* createWithData(const SimplePlayerData* player);
    std::string getMotionName() override { return "dlg_friend_refuse_ask"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { addButtons(rows, true); }
};

class FriendDeleteDialog : public FriendPlayerDialog {
public:
    static FriendDeleteDialog* createWithData(const SimplePlayerData* player);
    std::string getMotionName() override { return "dlg_friend_del"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { addButtons(rows, true); }
};

class FriendCancelDialog : public FriendBaseDialog {
public:
    static FriendCancelDialog* create() { return engine::createWithInit<FriendCancelDialog>(); }
    std::string getMotionName() override { return "dlg_friend_connect_cancel"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { addButtons(rows, false); }
};

class FriendRefuseDoneDialog : public FriendBaseDialog {
public:
    static FriendRefuseDoneDialog* create() { return engine::createWithInit<FriendRefuseDoneDialog>(); }
    std::string getMotionName() override { return "dlg_friend_refuse_done"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { addButtons(rows, false); }
};

class FriendDeleteDoneDialog : public FriendBaseDialog {
public:
    static FriendDeleteDoneDialog* create() { return engine::createWithInit<FriendDeleteDoneDialog>(); }
    std::string getMotionName() override { return "dlg_friend_del_done"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { addButtons(rows, false); }
};

class FriendUnableDialog : public FriendBaseDialog {
public:
    static FriendUnableDialog* create() { return engine::createWithInit<FriendUnableDialog>(); }
    std::string getMotionName() override { return "dlg_friend_connect_unable"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { addButtons(rows, false); }
};
