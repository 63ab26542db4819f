// The offer of extra moves after a failed stage, bought with rubies: the moves it adds, the price (with the
// sale price while the continue sale runs), buy and give up.
#pragma once

#include "UI/BaseDialog.h"

class SaleEventData;

class ContinueDialog : public BaseDialog {
public:
    // The sale kind of the continue offer.
    static constexpr int TARGET_TYPE = 4;

    static ContinueDialog* createWithDiscountFlg(bool discount);
    virtual bool initWithDiscountFlg(bool discount);
    static int getTargetType() { return TARGET_TYPE; }

    std::string getSsbpPath() override { return "ui/ui_menu_trade.ssbp"; }
    std::string getDataKey() override { return "ui_menu_trade"; }
    std::string getSsaeName() override { return "anm_dlg_move"; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    void opened() override;

    // The layout part that holds the offer: the second continue has its own look.
    static const char* layoutPartFor(int commodityId);

private:
    // A continue sale that began after the dialog opened changes the price: the shop is told to be refreshed.
    void closeWithSaleCheck();

    bool discount = false;
    const SaleEventData* saleAtOpen = nullptr;
};
