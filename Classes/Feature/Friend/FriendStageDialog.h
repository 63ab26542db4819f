// The friends standing at one stage of the map: the stage's number and a row per friend there, with flags
// and a clover to present. The map opens it from a friend icon; it follows every friend update.
#pragma once

#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "UI/UiListBaseDialog.h"

class FriendStageDialog : public UiListBaseDialog {
public:
    static FriendStageDialog* createWithStageId(int stageId);
    bool initWithStageId(int stageId);

    std::string getSsbpPath() override { return "ui/ui_menu_friendstage.ssbp"; }
    std::string getDataKey() override { return "ui_menu_friendstage"; }
    std::string getSsaeName() override { return "anm_dlg_friend_stage"; }
    std::string getMotionName() override { return "dlg_friend_stage"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void updateList();

    int getStageId() const { return stageId; }
    // The ids of the rows, top to bottom.

private:
    int stageId = -1;
    HeldSheets sheets_;  // the medals' sheet
};
