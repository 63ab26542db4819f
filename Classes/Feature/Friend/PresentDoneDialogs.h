// The notices that something went to a friend: a clover or area-unlock request, a clover present, a clover
// given back for a request and a key given back for one. Each plays its own motion of one layout, whose art
// carries the whole message, and closes with 0 on its one OK button.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class PresentBaseDialog : public BaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_friendask.ssbp"; }
    std::string getDataKey() override { return "ui_menu_friendask"; }
    std::string getSsaeName() override { return "anm_dlg_friendask_s"; }
    // The player with per-friend content: none in this family, whose notices show nothing of the friend.
    virtual UiAnime* getLayout() { return nullptr; }

protected:
    // The OK button inside the nested part that holds it.
    void okButton(std::vector<ButtonResult>& rows, const char* holder) {
        rows.push_back({holder, "button_common:ok_1", RESULT_OK});
    }
};

class CloverRequestDoneDialog : public PresentBaseDialog {
public:
    static CloverRequestDoneDialog* create() { return engine::createWithInit<CloverRequestDoneDialog>(); }
    std::string getMotionName() override { return "dlg_clover_request_done"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { okButton(rows, "dlg_clover_reuest_done"); }
};

class MapUnlockRequestDoneDialog : public PresentBaseDialog {
public:
    static MapUnlockRequestDoneDialog* create() { return engine::createWithInit<MapUnlockRequestDoneDialog>(); }
    std::string getMotionName() override { return "dlg_bridge_request_done"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { okButton(rows, "dlg_bridge_request_done"); }
};

class CloverPresentDoneDialog : public PresentBaseDialog {
public:
    static CloverPresentDoneDialog* create() { return engine::createWithInit<CloverPresentDoneDialog>(); }
    std::string getMotionName() override { return "dlg_clover_send_done_2"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { okButton(rows, "dlg_clover_send_done_2"); }
};

class CloverReplyDoneDialog : public PresentBaseDialog {
public:
    static CloverReplyDoneDialog* create() { return engine::createWithInit<CloverReplyDoneDialog>(); }
    std::string getMotionName() override { return "dlg_clover_send_done_1"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { okButton(rows, "dlg_clover_send_done_1"); }
};

class MapUnlockReplyDoneDialog : public PresentBaseDialog {
public:
    static MapUnlockReplyDoneDialog* create() { return engine::createWithInit<MapUnlockReplyDoneDialog>(); }
    std::string getMotionName() override { return "dlg_bridge_send_done"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override { okButton(rows, "dlg_bridge_send_done"); }
};
