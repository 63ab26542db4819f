// What a machine can give: for each of its running gachas a header, then its pieces two to a row with their
// pictures, names, rates and badges, and a closing block with the notes.
#pragma once

#include <string>
#include <vector>

#include "Data/Info/GachaInfo.h"
#include "UI/UiListBaseDialog.h"

class GachaInfoDialog : public UiListBaseDialog {
public:
    // One row of the list: a header (1 mipogami, 2 pobbin), one or two pieces (3, 4) or the closing block (5).
    struct Row {
        int kind = 0;
        const GachaLineupMast* first = nullptr;
        const GachaLineupMast* second = nullptr;
    };

    static GachaInfoDialog* createWithType(const EGachaType& type);
    ~GachaInfoDialog() override;
    bool initWithType(const EGachaType& type);
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsaeName() override { return "anm_dlg_mplist_info"; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    ListLayer* makeListLayer() override;
    virtual std::string getLayoutName() { return getMotionName(); }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void updateList(const EGachaType& type);
    // The rows of the line-ups of one machine, in line-up order, with one closing block.
    static std::vector<Row> buildRows(const EGachaType& type);

private:
    EGachaType type_ = EGachaType::NONE;
    std::vector<Row> rows_;
};
