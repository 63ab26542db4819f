// What the dojo pays: the result of the season that just finished (final rank, the dan reached with its belt,
// the player and the one reward the season paid), and the table of every dan level's reward with the levels
// already reached marked, a top-rank player seeing a completion row first.
#pragma once

#include <string>
#include <vector>

#include "Data/Info/DojoInfo.h"
#include "UI/UiListBaseDialog.h"

class EventDojoLevelRewardMast;

class DojoGetRewardDialog : public UiListBaseDialog {
public:
    // None while no finished season waits to be shown.
    static DojoGetRewardDialog* create();
    static DojoInfo::DojoSeasonFinishResult& sharedResult();
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_dojo.ssbp"; }
    std::string getDataKey() override { return "ui_menu_dojo"; }
    std::string getSsaeName() override { return "anm_dlg_dojo_reward"; }
    std::string getMotionName() override { return "dlg_dojo_reward"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
};

class DojoRankRewardDialog : public UiListBaseDialog {
public:
    // Each reward row moves the start position by this much, whatever height the row is drawn at.
    static constexpr float START_STEP = 83;
    static constexpr float TOP_RANK_BASE = -120;

    static DojoRankRewardDialog* create();
    static std::vector<EventDojoLevelRewardMast*>& sharedRows();
    // Where the list starts: the player's next rewards in view.
    static float initialOffset(int level, int rewardCount, bool topRank);
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_dojo.ssbp"; }
    std::string getDataKey() override { return "ui_menu_dojo"; }
    std::string getSsaeName() override { return "anm_dlg_dojo_rank-reward"; }
    std::string getMotionName() override { return "dlg_dojo_rank-reward"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
};
