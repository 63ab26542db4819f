// A settled fest term: its final ranking with the player's own row and the term's lucky ranks, then the list of
// rewards the player received for it (rank rewards, lucky-rank rewards, or the fest point ranking's).
#pragma once

#include <string>
#include <vector>

#include "Data/Info/EventInfo.h"
#include "UI/UiListBaseDialog.h"

class FestRankResultDialog : public UiListBaseDialog {
public:
    // The list index of the own row, shared by every result dialog.
    static long& ownRowIndex();

    static FestRankResultDialog* createWithFestTerm(EventInfo::EFestTerm term);
    virtual bool initWithFestTerm(const EventInfo::EFestTerm& term);

    std::string getSsbpPath() override { return "ui/ui_menu_fes.ssbp"; }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getSsaeName() override { return "anm_dlg_fes_rankresult"; }
    std::string getMotionName() override { return "dlg_fes_rankresult"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void updateData();
    void updateList(bool reload);

private:
    void onProfileTapped(const std::string& playerId);
    std::string eventId;
    int term = EventInfo::TERM_1;
};

class FestRewardGetListDialog : public UiListBaseDialog {
public:
    // What the list holds: a term's rank rewards, its lucky-rank rewards, or the point ranking's.
    enum Kind : int { RANK = 1, LUCKY = 2, POINT_RANKING = 3 };

    // The rows of the open list; the records belong to the fest's data.
    static std::vector<RewardData*>& rewards();

    static FestRewardGetListDialog* createWithRank(const EventInfo::EFestTerm& term, const int& rank, const int& kind);
    static FestRewardGetListDialog* createWithRank2(const int& rank, const int& kind);
    bool initWithRank(const EventInfo::EFestTerm& term, const int& rank, const int& kind);
    bool initWithRank2(const int& rank, const int& kind);

    std::string getSsbpPath() override { return "ui/ui_menu_fes.ssbp"; }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getSsaeName() override { return "anm_dlg_fesreward"; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void opened() override;
    void closed() override;

    bool isMedalShownAsIs() const { return medalFlag; }

private:
    bool build(int rank);
    std::string eventId;
    int term = EventInfo::TERM_1;
    int rank = 0;
    int kind = RANK;
    bool medalFlag = true;
};
