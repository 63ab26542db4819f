// The two small dialogs of the item earned by video: the offer of score-up or moves-up for a video (watch
// closes with 0, close with 1), and the question whether to leave the stage dialog and lose the item.
#pragma once

#include "Core/CommodityId.h"
#include "UI/BaseDialog.h"

class StageInfoVideoDialog : public NoTutorialBaseDialog {
public:
    static StageInfoVideoDialog* createWithCommodityId(int commodityId);
    virtual bool initWithCommodityId(int commodityId);
    std::string getSsbpPath() override { return "ui/ui_menu_stage_video.ssbp"; }
    std::string getDataKey() override { return "ui_menu_stage_video"; }
    std::string getSsaeName() override { return "anm_dlg_video_item"; }
    std::string getMotionName() override { return getLayoutName(); }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    virtual const char* getLayoutName() {
        return commodityId == COMMODITY_ITEM_SCORE_UP ? "dlg_video_item_a-1" : "dlg_video_item_a-4";
    }

private:
    int commodityId = 0;
};

class StageInfoVideoCancelDialog : public NoTutorialBaseDialog {
public:
    static StageInfoVideoCancelDialog* create();
    std::string getSsbpPath() override { return "ui/ui_menu_stage_video.ssbp"; }
    std::string getDataKey() override { return "ui_menu_stage_video"; }
    std::string getSsaeName() override { return "anm_dlg_video_cancel"; }
    std::string getMotionName() override { return "dlg_video_cancel"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    virtual const char* getLayoutName() { return "dlg_video_cancel:dlg_video_can_1"; }
};
