// The pop-up of one reward received: its icon and amount with an OK button. Opening it starts the matching
// flight into the currency header, which counts up when the flight lands. Its twin tells of a reward that
// went into the gift box instead, on the gift-box layout, and starts no flight.
#pragma once

#include <string>

#include "UI/BaseDialog.h"

class RewardGetDialog : public BaseDialog {
public:
    static RewardGetDialog* createWithParamId(int commodityId, int amount, int paramId);
    // Param id -1: a medal or piece given this way shows no picture.
    static RewardGetDialog* createWithCommodityId(int commodityId, int amount);
    bool initWithCommodityId(int commodityId, int amount);
    virtual bool initWithParamId(int commodityId, int amount, int paramId);

    std::string getSsbpPath() override { return "ui/ui_menu_giftlist.ssbp"; }
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getSsaeName() override { return "anm_dlg_giftlist_sub"; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;

    // 1 for coins and the last event's points, else 0.
    virtual int getLayoutType() const;
    // The part whose nested player holds the content.
    virtual std::string getLayoutName() const;
    UiAnime* getLayout();

    int getCommodityId() const { return commodityId_; }
    int getAmount() const { return amount_; }
    int getParamId() const { return paramId_; }

protected:
    // Icon and amount on the content; the number parts that are not used go.
    void showReward(const std::vector<const char*>& hiddenNumbers);

    int commodityId_ = 0;
    int amount_ = 0;
    int paramId_ = 0;

private:
    std::string contentPart_;  // held for the button table, which keeps a pointer to it
};

class RewardGetToGiftboxDialog : public RewardGetDialog {
public:
    static RewardGetToGiftboxDialog* createWithParamId(int commodityId, int amount, int paramId);
    static RewardGetToGiftboxDialog* createWithCommodityId(int commodityId, int amount);
    bool initWithParamId(int commodityId, int amount, int paramId) override;

    std::string getSsbpPath() override { return "ui/ui_menu_fes.ssbp"; }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getSsaeName() override { return "anm_dlg_giftget_toBox"; }
    std::string getMotionName() override { return getLayoutName(); }
    // 1 coins, 3 gacha points, 2 anything else.
    int getLayoutType() const override;
    std::string getLayoutName() const override;
};
