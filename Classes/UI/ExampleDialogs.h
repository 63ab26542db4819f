// The finished examples that list and tab screens copy: a list of a day's rewards with a get button on each
// row, a scroll bar and the empty notice; and three tabbed pages. Scenarios and tests open them as they are.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "UI/BaseTabDialog.h"
#include "UI/ListLayer.h"
#include "UI/UiListBaseDialog.h"

struct ExampleReward {
    const char* icon;
    std::string name;
    int amount;
    bool taken = false;
};

class ExampleRewardSource : public _ListDataSource {
public:
    explicit ExampleRewardSource(std::vector<ExampleReward>& rewards) : rewards_(rewards) {}
    engine::Size cellSizeForTable(engine::TableView*) override { return {580, 124}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rewards_.size()); }
    std::string getDataKey() override { return "ui_list_example"; }
    std::string getAnmName() override { return "row_reward/row_reward"; }
    void getBtnVec(std::vector<std::string>& names) override { names.push_back("button_get"); }
    void playerSetting(UiAnime* player, ssize_t index) override;

private:
    std::vector<ExampleReward>& rewards_;
};

class ExampleListDialog : public UiListBaseDialog {
public:
    // The dialog shows and marks the caller's rewards, which outlive it.
    static ExampleListDialog* create(std::vector<ExampleReward>& rewards);
    // Coins, rubies, clovers and gacha points in turn, one a day.
    static std::vector<ExampleReward> sampleRewards(int count);

    std::string getSsbpPath() override { return "ui/ui_list_example.ssbp"; }
    std::string getDataKey() override { return "ui_list_example"; }
    std::string getSsaeName() override { return "anm_dlg_list"; }
    std::string getMotionName() override { return "dlg_list"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    ListLayer* makeListLayer() override;
    // A row's get button marks its reward taken; the list keeps its place.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // Every row touch: the row and the button it hit, if any.
    std::vector<std::pair<ssize_t, std::string>> touches;

    explicit ExampleListDialog(std::vector<ExampleReward>& rewards) : rewards_(rewards) {}

private:
    std::vector<ExampleReward>& rewards_;
};

class ExampleTabDialog : public BaseTabDialog {
public:
    static ExampleTabDialog* create() { return engine::createWithInit<ExampleTabDialog>(); }
    bool initWithCode(ECreateCode code) override;
    std::string getSsbpPath() override { return "ui/ui_tab_example.ssbp"; }
    std::string getDataKey() override { return "ui_tab_example"; }
    std::string getSsaeName() override { return "anm_dlg_tab"; }
    std::string getMotionName() override { return "dlg_tab"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    // Pages 1 to 3, the second one current.
    void createTab() override;
    // The page behind tab `index` (1 to 3).
    virtual TabSubLayer* makePage(int index);
};
