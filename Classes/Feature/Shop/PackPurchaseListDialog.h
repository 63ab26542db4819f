// The list of limited pack offers: each row shows what the pack holds, its value, the purchases left and the
// time left, ticking with the map's clock. The rows are the catalogue's pack products that are on sale now, in
// the pack order; the news of one sale opens the list scrolled to that sale's row.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Data/Mast/PurchaseProductMast.h"
#include "Engine/Base/Ref.h"
#include "UI/UiListBaseDialog.h"

class NumberSpriteCell;
class PartTextStyle;

// The clock of one row: hours, minutes and seconds on a number cell while less than a day is left, else the
// days in a text. It takes its cell off the row when it goes.
class PackPurchaseTimer {
public:
    PackPurchaseTimer() = default;
    PackPurchaseTimer(const PackPurchaseTimer&) = delete;
    PackPurchaseTimer& operator=(const PackPurchaseTimer&) = delete;
    virtual ~PackPurchaseTimer();

    virtual int getPurchaseId() const { return purchaseId; }
    virtual void setPurchaseId(int value) { purchaseId = value; }
    virtual NumberSpriteCell* getTimer() const;
    virtual void setTimer(NumberSpriteCell* cell);
    virtual void setDays(std::unique_ptr<PartTextStyle> style);

    // The time left of the purchase id's sale against the server-corrected clock.
    void update();

private:
    int purchaseId = 0;
    engine::RefPtr<NumberSpriteCell> timer;
    std::unique_ptr<PartTextStyle> days;
};

// The rows of the list, read from the state the list dialog keeps for the whole process.
class PackPurchaseDataSource : public _ListDataSource {
public:
    std::string getDataKey() override { return "ui_menu_otoku"; }
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
    std::string getAnmName(ssize_t index) override;
    void playerSetting(UiAnime* row, ssize_t index) override;

private:
    HeldSheets sheets_;  // the event sheets of the rows' pictures, for as long as the list is
};

class PackPurchaseListDialog : public UiListBaseDialog {
public:
    static constexpr int SHOP_TYPE = 101;
    static constexpr float ROW_WIDTH = 580, ROW_HEIGHT = 304, NORMAL_ROW_HEIGHT = 230;
    static constexpr int TUTORIAL_PACK = 180001;

    // The purchase ids of the rows in order; emptied when a list dialog goes.
    static std::vector<int>& shownPurchaseIds();
    // The clock of each row on screen, by purchase id; emptied when the dialog leaves the screen.
    static std::map<int, std::unique_ptr<PackPurchaseTimer>>& timers();

    static PackPurchaseListDialog* create();
    static PackPurchaseListDialog* createWithPackSaleId(const std::string& packSaleId);
    ~PackPurchaseListDialog() override;

    bool init() override;
    bool initWithPackSaleId(const std::string& packSaleId);
    std::string getSsbpPath() override { return "ui/ui_menu_otoku.ssbp"; }
    std::string getDataKey() override { return "ui_menu_otoku"; }
    std::string getSsaeName() override { return "anm_dlg_otokushop"; }
    std::string getMotionName() override { return "dlg_otokushop"; }
    virtual std::string getLayoutName() { return "dlg_otokushop:dlg_otokushop_1"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    ListLayer* makeListLayer() override;
    void updateListData();
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellWillRecycle(engine::TableView* table, engine::TableViewCell* cell) override;
    void onExit() override;
    UiPart* getTutorialFocusPart(int step, int& anime) override;

private:
    static PackPurchaseListDialog*& current();

    std::vector<PurchaseProductMast*> products;  // the catalogue's, in the pack order
};
