// The two dialogs that offer a reward video: clovers for every friend from the friend ranking, and an item
// from the map and the coin and clover shops. Each is its layout and its buttons: watch closes with 0, the
// close button with 1; the screen that opened it plays the video on 0. Then the two that tell what a video or
// the offer wall earned: the commodity's icon and count, closed with OK.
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

// What a watched video earned. Coins have a panel of their own with six digits; anything else shows two.
class MapVideoRewardDialog : public NoTutorialBaseDialog {
public:
    static MapVideoRewardDialog* createWithCommodityId(int commodityId, int count);
    ~MapVideoRewardDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_menu_giftlist.ssbp"; }
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getSsaeName() override { return "anm_dlg_giftget_video"; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    virtual bool initWithCommodityId(int commodityId, int count);
    virtual std::string getLayoutName();

    int getCommodityId() const { return commodityId; }
    int getCount() const { return count; }

private:
    int commodityId = 0;
    int count = 0;
};

// One reward of the offer wall: coins to six digits, anything else to four, under the layout's own icon.
class OfferwallRewardDialog : public NoTutorialBaseDialog {
public:
    static OfferwallRewardDialog* createWithCommodityId(int commodityId, int count);
    ~OfferwallRewardDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_menu_giftlist.ssbp"; }
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getSsaeName() override { return "anm_dlg_giftget_offer"; }
    std::string getMotionName() override { return "dlg_giftget_list"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    virtual bool initWithCommodityId(int commodityId, int count);
    virtual std::string getLayoutName() { return "dlg_giftget_offer:dlg_giftget__1"; }

    int getCommodityId() const { return commodityId; }
    int getCount() const { return count; }

private:
    int commodityId = 0;
    int count = 0;
};
