// The dialogs of the in-stage items: the item dialog under the board while the player picks the item's target,
// and the offer to buy one when none is held.
#pragma once

#include "UI/BaseDialog.h"

class CommodityMast;

class PuzzleItemUseDialog : public NoTutorialBaseDialog {
public:
    static PuzzleItemUseDialog* createWithItem(CommodityMast* item);
    virtual void setTouchCancelDisable(bool disable) { touchCancelDisable = disable; }
    virtual bool initWithItem(CommodityMast* item);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    bool enableToastOnAndroidBackKey() const override { return false; }
    std::string getDataKey() override { return "ui_puzzle"; }
    std::string getSsaeName() override { return "anm_item_select"; }
    std::string getMotionName() override { return "item_select"; }

private:
    // The close button and a touch beside the board cancel, except in the free-item tutorial or while an offer
    // stands over the dialog.
    void cancelIfAllowed();
    bool touchCancelDisable = false;
};

// The layout of the item purchase dialogs.
class PuzzleItemBaseDialog : public BaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_trade.ssbp"; }
    std::string getDataKey() override { return "ui_menu_trade"; }
    std::string getSsaeName() override { return "anm_dlg_puzzle_item"; }
};

class PuzzleItemAskDialog : public PuzzleItemBaseDialog {
public:
    static constexpr int SALE_TARGET = 6;
    static PuzzleItemAskDialog* createWithIndex(int index, bool sale);
    bool initWithIndex(int index, bool sale);
    std::string getMotionName() override { return "dlg_puzzle_item_ask"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;

private:
    bool sale = false;
};
