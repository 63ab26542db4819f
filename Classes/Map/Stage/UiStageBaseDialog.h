// The base of every dialog that shows one stage: it keeps the stage id, shows the stage number and the stage
// score ranking (the world-record holder, the monthly best and the friends' best scores) in a horizontal list
// with scroll buttons, a profile button on each row and a clover present on each friend's row, and it becomes
// tappable only once every step it waits for (the open animation, the ranking answer) has ended.
#pragma once

#include <string>
#include <vector>

#include "Data/Info/OvertakeData.h"
#include "UI/UiListBaseDialog.h"

class UiStageBaseDialog : public UiListBaseDialog {
public:
    // A ranking row, and the step of the scroll buttons.
    static constexpr float RANKING_CELL_WIDTH = 196;
    static constexpr float RANKING_CELL_HEIGHT = 140;
    static constexpr int RANK_SHOWN_MAX = 999;

    // The rows of the last stage dialog built; both are emptied when the next one starts.
    static std::vector<ScoreRankData>& stageRankingRows();
    static std::vector<int>& rewardRankSets();

    bool initWithStageId(int stageId, ECreateCode code);
    void updateList();
    // Scrolls the list so that the player's own row ends at the view's right edge.
    void setOffsetMyScoreRight();
    void checkAndSetTappable();
    void setEnabledAllButtonAction(bool enabled) override;

    std::string getSsbpPath() override { return "ui/ui_menu_stage_01_normal.ssbp"; }
    std::string getDataKey() override { return "ui_menu_stage_01_normal"; }
    ListLayer* makeListLayer() override;
    virtual UiAnime* getLayout() = 0;
    virtual bool isTrialMode() = 0;
    virtual bool isFestMode() = 0;
    virtual bool isDojoMode() = 0;
    virtual bool isSendResultRetry() = 0;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    int getStageId() const { return stageId; }

    // The offsets of the list's content, x only (the list never moves in y).
    static float myScoreRightOffset(float viewWidth, float rowPosition);
    static float scrollLeftOffset(float x);
    static float scrollRightOffset(float x, float viewWidth, float contentWidth);

protected:
    // Hides the ranking strip and tells the dialog, which may close its panel round what is left.
    void hideRanking(UiAnime* layout);
    virtual void rankingHidden() {}
    // Closes the "panel" of `plateOwner` up by `spare` (in the panel's units) from its foot, with the parts `below`
    // of the dialog's player, and brings the dialog's root down by half of it.
    void closePanelUp(UiAnime* plateOwner, float spare, std::vector<const char*> below);
    void scrollRanking(bool toRight);
    void presentClover(const ScoreRankData& row, engine::TableViewCell* cell);
    void openProfile(const ScoreRankData& row);

    bool buttonActionEnabled = true;
    int pendingStepCount = 0;
    int stageId = 0;
};

// The ranking rows: king, monthly best or a friend, with the name, the score and the rank.
class StageRankingDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override {
        return {UiStageBaseDialog::RANKING_CELL_WIDTH, UiStageBaseDialog::RANKING_CELL_HEIGHT};
    }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_menu_stage_01_normal"; }
    std::string getAnmName(ssize_t index) override;
    void getBtnVec(std::vector<std::string>& names, ssize_t index) override;
    void playerSetting(UiAnime* player, ssize_t index) override;
};

// The fest's reward rank sets, one row each.
class RewardRankingDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {226, 148}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_menu_stage_01_normal"; }
    std::string getAnmName(ssize_t) override { return "set_fes_reward_prepare/reward_preapare"; }
    void playerSetting(UiAnime* player, ssize_t index) override;
};
