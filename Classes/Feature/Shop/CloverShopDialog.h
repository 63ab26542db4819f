// The clover shop: a refill of clovers (101) and an hour of endless clovers (111) for rubies, at sale prices
// while a clover sale runs; a free clover for a reward video; asking friends; and the question-movie offer.
// Buying clovers is refused while any clover is held. A purchase runs shop, confirmation, bought notice, each
// closing the one below with 0. The close button closes the shop with 0, the back key with 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Data/Mast/CommodityMast.h"
#include "UI/BaseDialog.h"
#include "UI/SaleEventChecker.h"

enum ECommodityId : int;

class CloverBaseDialog : public BaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_trade.ssbp"; }
    std::string getDataKey() override { return "ui_menu_trade"; }
    std::string getSsaeName() override { return "anm_dlg_clover"; }

    // Clovers (101) while any is held: the error notice over `window`, then `refused`. Otherwise `proceed`.
    static void checkCloverNumAtBuyingClover(BaseWnd* window, ECommodityId commodity,
                                             const std::function<void()>& proceed, std::function<void()> refused);
};

class CloverShopDialog : public CloverBaseDialog, public EventNewlyInitiatedChecker {
public:
    static CloverShopDialog* create();
    bool init() override;
    void close(EResultCode code) override;
    std::string getMotionName() override { return "dlg_clover_shop"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    int getTargetType() override { return 3; }

    void playVideo(std::function<void()> onDone);
    void openFriendAskDialog();
    void openConfirmDialog(ECommodityId commodity, bool discount);
    // Whether the open sale lowers this commodity's price: campaign 0 both, 1 clovers only, 2 endless only.
    static bool saleApplies(const SaleEventData* sale, ECommodityId commodity);

private:
    void setPriceButton(UiAnime* content, ECommodityId commodity, const char* saleButton, const char* normalButton);
    void onTapVideo();
    void onVideoDone();

    bool cloverAddedDirectly_ = false;
};

class CloverBuyConfirmBaseDialog : public CloverBaseDialog, public EventNewlyInitiatedChecker {
public:
    virtual bool initWithDiscountFlg(bool discount);
    virtual std::string getLayoutName() = 0;
    virtual int getCmdId() = 0;
    virtual void openCloverBoughtDialog() = 0;
    int getTargetType() override { return 3; }
    void onClickOK();
    CommodityMast* getCmdMst();

protected:
    // Opens a bought notice in the question's place; its close closes the question with OK.
    void openBoughtNotice(BaseWnd* notice);
    bool discount_ = false;

private:
    void buy();
};

class CloverBuyConfirmDialog : public CloverBuyConfirmBaseDialog {
public:
    static CloverBuyConfirmDialog* createWithDiscountFlg(bool discount);
    bool initWithDiscountFlg(bool discount) override;
    std::string getMotionName() override { return "dlg_clover_ask_2"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({"dlg_clover_ask_2", "button_common:cancel_1", RESULT_CANCEL});
    }
    std::string getLayoutName() override { return "dlg_clover_ask_2"; }
    int getCmdId() override { return 101; }
    void openCloverBoughtDialog() override;
};

class CloverBuyEndlessConfirmDialog : public CloverBuyConfirmBaseDialog {
public:
    static CloverBuyEndlessConfirmDialog* createWithDiscountFlg(bool discount);
    std::string getMotionName() override { return "dlg_clover_ask_3"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({"dlg_clover_ask_3", "button_common:cancel_1", RESULT_CANCEL});
    }
    std::string getLayoutName() override { return "dlg_clover_ask_3"; }
    int getCmdId() override { return 111; }
    void openCloverBoughtDialog() override;
};

class CloverBoughtDialog : public CloverBaseDialog {
public:
    static CloverBoughtDialog* create() { return engine::createWithInit<CloverBoughtDialog>(); }
    bool init() override;
    std::string getMotionName() override { return "dlg_clover_bought"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({"dlg_clover_bought", "button_common:ok_1", RESULT_OK});
    }
    CommodityMast* getCmdMst();
};

// Also shown alone by the currency header while endless clovers run.
class CloverBoughtEndlessDialog : public CloverBaseDialog {
public:
    static CloverBoughtEndlessDialog* create() { return engine::createWithInit<CloverBoughtEndlessDialog>(); }
    std::string getMotionName() override { return "dlg_clover_endless"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({"dlg_clover_endless", "button_common:ok_1", RESULT_OK});
    }
};

class CloverBuyErrorDialog : public CloverBaseDialog {
public:
    static CloverBuyErrorDialog* create() { return engine::createWithInit<CloverBuyErrorDialog>(); }
    std::string getMotionName() override { return "dlg_clover_error"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({"dlg_clover_error", "button_common:ok_1", RESULT_OK});
    }
};
