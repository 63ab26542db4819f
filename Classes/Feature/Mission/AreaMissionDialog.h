// The missions of one area of the normal map: each row with its text, progress, reward and a receive button
// once its target is reached; one reward or every ready reward received through the server, and the pages of
// the areas already unlocked turned forward and back. The normal map's mission button opens it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Data/Info/EventData.h"
#include "UI/UiListBaseDialog.h"

class AreaMissionMast;
class MapMast;

class AreaMissionDialog : public UiListBaseDialog {
public:
    static AreaMissionDialog* createWithAreaId(int areaId);
    ~AreaMissionDialog() override;

    void closed() override;
    std::string getSsbpPath() override { return "ui/ui_menu_mission.ssbp"; }
    std::string getDataKey() override { return "ui_menu_mission"; }
    std::string getSsaeName() override { return "anm_dlg_mission_map"; }
    std::string getMotionName() override { return "dlg_mission_map"; }
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    virtual bool initWithAreaId(int areaId);
    void setLayout();
    void setLayout(int areaId, UiAnime* player);
    void changePage(const std::string& animeName);
    void updateListData();
    void reqGetAllReward();
    void reqGetReward(const std::vector<int>& areaMissionIds, std::function<void()> then);

    int getPage() const { return page; }
    const std::vector<std::unique_ptr<RewardData>>& getRewards() const { return rewards; }
    // The rows of the open dialog; a null first row is the all-complete banner.
    static const std::vector<AreaMissionMast*>& rows();

    static constexpr const char* CONTENT = "dlg_mission_map:dlg_map_1";
    static constexpr const char* PAGE_FORWARD = "button_common:forward_1";
    static constexpr const char* PAGE_RETURN = "button_common:return_1";

private:
    AreaMissionDialog() = default;
    void turnPage(int step);

    int page = 1;
    std::vector<MapMast*> maps;
    int areaId = 0;
    std::vector<std::unique_ptr<RewardData>> rewards;
};
