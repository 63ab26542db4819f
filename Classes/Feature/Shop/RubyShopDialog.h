// The ruby shop: a list of ruby offers, each paid out for a watched reward video. The rows come from the
// catalogue's shop type 1 for the sale campaign open when the shop opened; a sale row shows the normal tier's
// amount beside the rubies given. It closes with 1, from its close button or the back key.
#pragma once

#include <string>
#include <vector>

#include "Data/Mast/PurchaseProductMast.h"
#include "UI/SaleEventChecker.h"
#include "UI/UiListBaseDialog.h"

class RubyShopDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {500, 132}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_menu_trade"; }
    std::string getAnmName() override;
    void getBtnVec(std::vector<std::string>& names) override {
        names.push_back("button_num:money_change_1");
        names.push_back("button_money_change_5digit");
    }
    void playerSetting(UiAnime* row, ssize_t index) override;
};

class RubyShopDialog : public UiListBaseDialog, public EventNewlyInitiatedChecker {
public:
    // The offers and the campaign in force, rebuilt by each opening and read by the rows.
    static std::vector<PurchaseProductMast*> s_purchaseProductMast;
    static int s_campaignType;

    static RubyShopDialog* create();
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_trade.ssbp"; }
    std::string getDataKey() override { return "ui_menu_trade"; }
    std::string getSsaeName() override { return "anm_dlg_ruby"; }
    std::string getMotionName() override { return "dlg_ruby_shop"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    ListLayer* makeListLayer() override;
    virtual std::string getLayoutName() { return "dlg_ruby:dialog_ruby_shop_1"; }
    int getTargetType() override { return 1; }
    bool isRubyShopDialog() const override { return true; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void playVideo();
    void updateListData();
};
