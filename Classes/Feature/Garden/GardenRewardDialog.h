// One received reward with its icon and count and an OK button; the gift box and the login bonuses show a
// garden material this way, but any commodity can be shown.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class GardenRewardDialog : public NoTutorialBaseDialog {
public:
    static GardenRewardDialog* createWithCommodityId(int commodityId, int amount, int paramId);
    ~GardenRewardDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_menu_giftlist.ssbp"; }
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getSsaeName() override { return "anm_dlg_giftget_video"; }
    std::string getMotionName() override { return "dlg_giftget_video_item"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_giftget_video_ruby", "button_common:ok_1", RESULT_OK});
    }
    virtual bool initWithCommodityId(int commodityId, int amount, int paramId);
    virtual std::string getLayoutName() { return "dlg_giftget_video_ruby"; }

    int getCommodityId() const { return commodityId_; }
    int getAmount() const { return amount_; }
    int getParamId() const { return paramId_; }

private:
    int commodityId_ = 0;
    int amount_ = 0;
    int paramId_ = 0;
};
