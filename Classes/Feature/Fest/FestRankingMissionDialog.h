// The fest's point missions: two lists side by side, the rewards of the stage points (list 0) and of the fest
// points (list 1), each row with the reward, the points it needs and still misses, and whether it can be taken
// now, was taken, or can no longer be reached. Rewards go to the gift box, one by its row's button or all that
// can be taken at once.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Info/EventRewardData.h"
#include "Net/HttpInfo.h"
#include "UI/UiListBaseDialog.h"

class RewardData;

class FestRankingMissionDialog : public UiListBaseDialog {
public:
    static constexpr int LISTS = 2;
    static constexpr float ROW_WIDTH = 580, ROW_HEIGHT = 84, COMPLETE_ROW_HEIGHT = 120;

    // What the rows of both lists and the rewards taken while the dialog is open are; one dialog at a time.
    struct State {
        std::array<std::vector<std::unique_ptr<EventRewardData>>, LISTS> rows;
        std::vector<EventGetRewardData> gotList;
        std::array<bool, LISTS> ended{};
        std::array<bool, LISTS> complete{};
    };
    static State& state();
    // The row's place: taken now or earlier in this opening, not reached yet, taken before it opened.
    static int sortGroup(const EventRewardData& row);
    static bool isGotNow(const EventRewardData& row);

    static FestRankingMissionDialog* createWithEventId(const std::string& eventId);
    virtual bool initWithEventId(const std::string& eventId);
    ~FestRankingMissionDialog() override;

    std::string getSsbpPath() override { return "ui/ui_menu_fes.ssbp"; }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getSsaeName() override { return "anm_dlg_fes_menu_mission"; }
    std::string getMotionName() override { return "dlg_fes_menu_mission"; }
    void scrollViewDidScroll(engine::ScrollView* view) override;
    ListLayer* makeListLayer() override { return nullptr; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void updateListData(int list);
    void reqGetAllReward();
    void reqGetReward(const std::vector<EventGetRewardData>& targets, std::function<void()> done);
    void receiveReward(const std::vector<EventGetRewardData>& targets);

    ListLayer* getList(int list) const { return lists_[size_t(list)]; }
    const std::vector<std::unique_ptr<RewardData>>& getReceivedRewards() const { return received_; }

private:
    UiAnime* page() const;
    void onAnswer(HttpData* answer, const std::vector<EventGetRewardData>& targets, const std::function<void()>& done);
    std::string eventId_;
    std::vector<std::unique_ptr<RewardData>> received_;
    std::array<std::unique_ptr<ListDataSource>, LISTS> sources_;
    std::array<ListLayer*, LISTS> lists_{};
    std::array<ScrollBarView*, LISTS> scrollBars_{};
};
