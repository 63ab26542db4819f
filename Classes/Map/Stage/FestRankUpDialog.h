// A fest stage that raised the player's rank in the running term: the term's ranking with an empty place at
// the new rank, and the player's own row above the list. The row moves into its new place, or the list scrolls
// under it, and only then may the dialog be closed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/Info/FestData.h"
#include "UI/UiListBaseDialog.h"

class FestRankUpDialog : public UiListBaseDialog {
public:
    static constexpr float CELL_WIDTH = 580;
    static constexpr float CELL_HEIGHT = 120;
    static constexpr int RANK_SHOWN_MAX = 999;

    // The rows of the dialog on screen; an empty entry is the place of the new rank.
    static std::vector<std::unique_ptr<FestRankingData>>& rows();
    // Where the own row floats for ranks 1 to 5 at the top of the list, and 95 to 99 at its bottom.
    static float topRowY(int rank);
    static float bottomRowY(int rank);

    // Whether the running term's ranking holds the own row and a row of the new rank.
    static bool hasRankUpRows(const std::string& eventId, int term, int nowRank);
    // Null when the ranking lacks what the dialog shows.
    static FestRankUpDialog* createWithRank(int preRank, int nowRank);
    virtual bool initWithRank(int preRank, int nowRank);
    ~FestRankUpDialog() override;

    std::string getSsbpPath() override { return "ui/ui_menu_fes.ssbp"; }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getSsaeName() override { return "anm_fes_rankup"; }
    std::string getMotionName() override { return "dlg_fes_rankup"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void opened() override;

    void updateList(bool reload);
    void updateData();

    UiAnime* getOwnRow() const;

private:
    // The list offset that brings row `index` to the middle of the view.
    engine::Vec2 centred(ssize_t index) const;
    engine::FiniteTimeAction* closingStep();

    std::string eventId;
    int term = 1;
    int preRank = 0;
    int nowRank = 0;
    // The rows or the own row are still moving: the dialog takes no taps, even once it has opened.
    bool moving = false;
};
