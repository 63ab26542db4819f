// The fest ranking: three tabs, one per term, with the server's ranking of that term (the own row in its own
// look and scrolled into view), the title medals to win, and the reward the player's rank would earn while the
// running term is shown. The rank-reward dialog lists every term's reward sets on the same three tabs.
#pragma once

#include <string>
#include <unordered_map>

#include "Data/Info/EventInfo.h"
#include "UI/BaseTabDialog.h"
#include "UI/ListLayer.h"
#include "UI/ScrollBarView.h"

class FestRankingBaseDialog : public BaseTabDialog {
public:
    // The tab buttons of terms a, b and c.
    static const std::string& tabButton(int term);

    std::string getSsbpPath() override { return "ui/ui_menu_fes.ssbp"; }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getSsaeName() override { return "anm_dlg_fes_menu"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;

    const std::string& getEventId() const { return eventId; }
    int getInitialTerm() const { return initialTerm; }

protected:
    // No term running counts as the last term.
    static int termOrLast(int term) { return term == EventInfo::NONE ? EventInfo::TERM_3 : term; }
    // The own picture again, when it or the title changes.
    void listenOwnPicture(UiAnime* player);
    std::string eventId;
    int initialTerm = EventInfo::TERM_1;
};

class FestRankingDialog : public FestRankingBaseDialog {
public:
    static FestRankingDialog* createWithTabType(const EventInfo::EFestTerm& term);
    virtual bool initWithTabType(const EventInfo::EFestTerm& term);
    bool init() override;
    std::string getMotionName() override { return "dlg_fes_ranking"; }
    // Builds the three pages, first taking off those of an earlier answer, and shows the initial term's.
    void createTab() override;
    void changeTab(const std::string& tab) override;

    int getShownTerm() const { return shownTerm; }

private:
    void onProfileTapped(const std::string& playerId);
    int shownTerm = EventInfo::TERM_1;
};

class FestRankingRewardDialog : public FestRankingBaseDialog {
public:
    static FestRankingRewardDialog* createWithTabType(const EventInfo::EFestTerm& term);
    virtual bool initWithTabType(const EventInfo::EFestTerm& term);
    bool init() override;
    std::string getMotionName() override { return "dlg_fes_rankreward"; }
    void createTab() override;
};

// One term's page of the ranking: its list, or the not-started or aggregating notice.
class FestRankingTab : public TabSubLayer, public engine::TableViewDelegate {
public:
    // The list index of the own row in each term's list, written as rows are set up.
    static std::unordered_map<int, long>& ownRowIndex();

    static FestRankingTab* createWithPlayer(UiAnime* player, int term);
    using TabSubLayer::initWithPlayer;
    virtual bool initWithPlayer(UiAnime* player, int term);
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void updateData() override;
    void updateList(bool reload);
    void scrollToMyPos();
    ~FestRankingTab() override;

    ListLayer* getList() const { return list_.get(); }
    UiAnime* getNotice() const { return notice_.get(); }

private:
    void showNotice(const std::string& motion);
    int term_ = EventInfo::TERM_1;
    std::string eventId_;
    // Held, since they hang on the dialog's page player, which may go before the page.
    engine::RefPtr<ListLayer> list_;
    ScrollBarView* scrollBar_ = nullptr;
    engine::RefPtr<UiAnime> notice_;
};

class FestRankRewardTab : public TabSubLayer {
public:
    static FestRankRewardTab* createWithPlayer(UiAnime* player, int term);
    using TabSubLayer::initWithPlayer;
    virtual bool initWithPlayer(UiAnime* player, int term);
    ~FestRankRewardTab() override;

private:
    int term_ = EventInfo::TERM_1;
    engine::RefPtr<UiAnime> sets_;
};
