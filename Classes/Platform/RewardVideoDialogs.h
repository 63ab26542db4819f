// The two dialogs that offer a reward video: clovers for every friend from the friend ranking, and an item
// from the map and the coin and clover shops. Each is its layout and its buttons: watch closes with 0, the
// close button with 1; the screen that opened it plays the video on 0.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class CloverAllVideoDialog : public NoTutorialBaseDialog {
public:
    static CloverAllVideoDialog* create() { return engine::createWithInit<CloverAllVideoDialog>(); }
    ~CloverAllVideoDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_menu_friendranking.ssbp"; }
    std::string getDataKey() override { return "ui_menu_friendranking"; }
    std::string getSsaeName() override { return "anm_dlg_video_clover-all"; }
    std::string getMotionName() override { return "dlg_video_clover-all"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    virtual std::string getLayoutName() { return "dlg_video_clover-all"; }
};

class MapVideoDialog : public NoTutorialBaseDialog {
public:
    static MapVideoDialog* create() { return engine::createWithInit<MapVideoDialog>(); }
    ~MapVideoDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_video"; }
    std::string getMotionName() override { return "dlg_video_item"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    virtual std::string getLayoutName() { return "dlg_video:dlg_video_item_1"; }
};
