// The garden's storage: the stock of the eleven garden materials and, below it, every step of every owned
// piece that can be gardened now. A row's button opens that piece's garden with the step's confirmation;
// the storage stays open underneath and follows the gardening. It also starts the garden tutorial.
#pragma once

#include <string>
#include <vector>

#include "Core/EventManager.h"
#include "Feature/Garden/GardenRules.h"
#include "UI/ListLayer.h"
#include "UI/UiListBaseDialog.h"

class GardeningMipoDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {580, 120}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_garden"; }
    std::string getAnmName() override { return "set_gardening_mipo/set_gardening_mipo"; }
    void getBtnVec(std::vector<std::string>& names) override { names.push_back("buttongarden_l_check"); }
    void playerSetting(UiAnime* player, ssize_t index) override;
};

class GardenStrageDialog : public UiListBaseDialog {
public:
    static GardenStrageDialog* create();
    bool init() override;
    ~GardenStrageDialog() override;

    void opened() override;
    UiPart* getTutorialFocusPart(int number, int& kind) override;
    UiPart* getButtonForTutorial(int number) override;
    std::string getSsbpPath() override { return "ui/ui_garden.ssbp"; }
    std::string getDataKey() override { return "ui_garden"; }
    std::string getSsaeName() override { return "anm_garden_strage"; }
    std::string getMotionName() override { return "garden_strage"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    ListLayer* makeListLayer() override;
    virtual std::string getLayoutName() { return "garden_list"; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    static void setMipoList();
    void setStrage();
    void setListEmptyMsg();
    void updateList();
    // The steps listed now, shared by every storage dialog.
    static const std::vector<gardening::GardenableStep>& listedSteps();

private:
    void takeTapsAgain();

    EventManager listeners;
};
