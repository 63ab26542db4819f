// The fest point ranking: every player ranked by the fest points of the whole fest, the reward the player's
// place would earn, and the dialog of the five point-rank reward sets.
#pragma once

#include <string>
#include <vector>

#include "Data/Info/FestData.h"
#include "UI/BaseDialog.h"
#include "UI/UiListBaseDialog.h"

class FestPointRankingDialog : public UiListBaseDialog {
public:
    // The rows on screen; they point into the fest's point ranking, which a new answer replaces along with them.
    static std::vector<FestPointRankingData*>& rows();

    static FestPointRankingDialog* createWithEventId(const std::string& eventId);
    virtual bool initWithEventId(const std::string& eventId);
    ~FestPointRankingDialog() override;

    std::string getSsbpPath() override { return "ui/ui_menu_fes.ssbp"; }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getSsaeName() override { return "anm_dlg_fes_cnt_ranking"; }
    std::string getMotionName() override { return "dlg_fes_cnt_ranking"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void updateList();
    void updateRewardNow();

private:
    std::string eventId;
};

class FestPointRankingRewardDialog : public BaseDialog {
public:
    static constexpr int SETS = 5;
    static FestPointRankingRewardDialog* createWithEventId(const std::string& eventId);
    virtual bool initWithEventId(const std::string& eventId);

    std::string getSsbpPath() override { return "ui/ui_menu_fes.ssbp"; }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getSsaeName() override { return "anm_dlg_fes_cnt_ranking"; }
    std::string getMotionName() override { return "dlg_fes_cnt_reward"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;

private:
    std::string eventId;
};
