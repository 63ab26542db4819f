// The minimap: every normal area as one row, from the last area at the top down to area 1, with the dojo on
// top while a dojo event runs. A row shows the area's mission picture, its lock, flag counts and completion
// marks; choosing one closes the dialog with 506 and leaves the area in MapInfo's target scroll map id.
#pragma once

#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "UI/ListLayer.h"
#include "UI/UiListBaseDialog.h"

// The rows the dialog and its source share: -1 the dojo, 0 a dot between two areas, else an area's map id.
extern std::vector<int> minimapRows;
extern const engine::Size minimapRowSize;

namespace minimap {

constexpr int DOJO_ROW = -1;
constexpr int DOT_ROW = 0;

// Rows top to bottom for the normal areas (in master order, first to last) and whether a dojo event runs.
std::vector<int> rowsFor(const std::vector<int>& areaIds, bool dojo);
float rowHeight(int row);
// The motion of a row in "ui_menu_main".
std::string rowMotion(int row, bool unlocked, int flags, int stageCount);

}  // namespace minimap

class MinimapMapIdDataSource : public _ListDataSource {
public:
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t index) override;
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(minimapRows.size()); }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getAnmName(ssize_t index) override;
    void getBtnVec(std::vector<std::string>& names) override;
    void playerSetting(UiAnime* player, ssize_t index) override;

private:
    static constexpr const char* AREA_PICTURE_MAP = "ui_mission";
    static constexpr const char* AREA_PICTURE_PART = "ui_mission";
    static void showAreaPicture(UiAnime* player, int areaId);
};

class MinimapDialog : public UiListBaseDialog {
public:
    static MinimapDialog* createWithMapId(int mapId);
    ~MinimapDialog() override;

    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_minimap"; }
    std::string getMotionName() override { return "minimap"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    ListLayer* makeListLayer() override;

    virtual bool initWithMapId(int mapId);
    virtual std::string getLayoutName() { return "minimap:minimap_1"; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    virtual int getMapId() { return mapId_; }

    void updateListData();

private:
    int mapId_ = 0;
    ResourcesManager::PictureHold areaPictures_;
};
