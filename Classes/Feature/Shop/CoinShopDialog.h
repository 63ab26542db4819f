// The coin shop: rubies exchanged for coins at the rates of the campaign open when it opened, each row with
// its bonus over the base rate of 300 coins a ruby, a confirmation and a bought notice; and the question-movie
// offer. It closes with 0 once an exchange is done and its notice dismissed, with 1 from its close button,
// and with 10 when the shop changed (a sale began, or the server says so), so that a fresh one opens.
#pragma once

#include <string>
#include <vector>

#include "Data/Mast/CoinRateMast.h"
#include "UI/BaseDialog.h"
#include "UI/SaleEventChecker.h"

class CoinBaseDialog : public BaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_trade.ssbp"; }
    std::string getDataKey() override { return "ui_menu_trade"; }
    std::string getSsaeName() override { return "anm_dlg_coin"; }
};

class CoinShopDialog : public CoinBaseDialog, public EventNewlyInitiatedChecker {
public:
    static constexpr int BASE_COINS_PER_RUBY = 300;

    static CoinShopDialog* create();
    bool initWithCode(ECreateCode code) override;
    std::string getMotionName() override { return "dlg_coin_shop"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    int getTargetType() override { return 2; }

    void playerSetting(UiAnime* row, long index);
    void openCoinAskDialog(long index);
    void openCoinBoughtDialog(long index);

    // The coins a row gives beyond the base rate.
    static int bonusOf(const CoinRateMast& row) { return row.coin - row.ruby * BASE_COINS_PER_RUBY; }

private:
    void onAskClosed(long index, EResultCode code);
    void buy(long index);

    std::vector<CoinRateMast*> rows_;      // the campaign's rows, the catalogue's
    std::vector<CoinRateMast*> baseRows_;  // campaign 0, for the normal amount beside a sale amount
};

class CoinAskDialog : public CoinBaseDialog {
public:
    static CoinAskDialog* createWithMast(CoinRateMast* row);
    bool initWithMast(CoinRateMast* row);
    std::string getMotionName() override { return "dlg_coin_ask_2"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
};

class CoinBoughtDialog : public CoinBaseDialog {
public:
    static CoinBoughtDialog* createWithMast(CoinRateMast* row);
    bool initWithMast(CoinRateMast* row);
    std::string getMotionName() override { return "dlg_coin_bought"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
};
