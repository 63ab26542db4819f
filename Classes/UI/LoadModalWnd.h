// The busy overlay shown while the game waits for the server or another slow step, and the wait dialog
// that counts down from 5 and then closes by itself.
//
// The overlay nests by the reference count of its dialog: each nested open adds a reference, and a close
// at a count of 2 or less removes it. The dialog is autoreleased when made, so during its first frame
// one more reference is held.
#pragma once

#include "UI/BaseDialog.h"

class LoadingDialog : public NoTutorialBaseDialog {
public:
    static LoadingDialog* create();
    bool getAndroidBackKeyDisable() const override { return true; }
    std::string getSsbpPath() override;
    std::string getDataKey() override { return "ui_loading"; }
    std::string getSsaeName() override { return "anm_loading"; }
    std::string getMotionName() override { return "loading"; }
    void playDialogSE(bool) override {}
    // Leaving the scene, also on a scene change, ends the overlay and gives back the nested references.
    void onExit() override;
};

class LoadModalWnd {
public:
    static void open();
    static void close();
    static bool isShow();
    static LoadingDialog* getCurrent();
};

class WaitDialog : public NoTutorialBaseDialog {
public:
    static WaitDialog* create();
    bool init() override;
    void onEnter() override;
    bool getAndroidBackKeyDisable() const override { return true; }
    std::string getSsbpPath() override { return "ui/ui_loading_wait.ssbp"; }
    std::string getDataKey() override { return "ui_loading_wait"; }
    std::string getSsaeName() override { return "anm_wait"; }
    std::string getMotionName() override { return "wait"; }
    void playDialogSE(bool) override {}

    // The callback receives 0 when the count has run down.
    static WaitDialog* showMessageDialog(ResultCallback callback);
    // Shows n in the digits; the count itself stays.
    void setSecond(int n);
    int getSecond() const { return second_; }

private:
    void countDown();
    int second_ = 0;
};
