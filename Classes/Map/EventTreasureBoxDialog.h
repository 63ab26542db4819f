// A treasure chest of a point event, opened from the event map: a track of numbered boxes, one per reward of the
// chest, that open one after another, box n from the n-th event day on once the event points reach its
// threshold and the chest's stage has been cleared. The current box stands large above the track and says why
// it can or cannot be opened yet.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UI/UiListBaseDialog.h"

class EventGetRewardData;
class NumberSpriteCell;

// One box of the track, or one of its two markers (index 0 start, 999 goal).
class EventTreasureBoxData {
public:
    virtual int getEventSubId() { return eventSubId; }
    virtual void setEventSubId(int value) { eventSubId = value; }
    virtual int getRewardBoxId() { return rewardBoxId; }
    virtual void setRewardBoxId(int value) { rewardBoxId = value; }
    virtual int getIndex() { return index; }
    virtual void setIndex(int value) { index = value; }
    virtual void setEventText(const std::string& value) { eventText = value; }
    virtual int getNeedPoint() { return needPoint; }
    virtual void setNeedPoint(int value) { needPoint = value; }
    virtual int getRewardCommodityId() { return rewardCommodityId; }
    virtual void setRewardCommodityId(int value) { rewardCommodityId = value; }
    virtual int getParamId() { return paramId; }
    virtual void setParamId(int value) { paramId = value; }
    virtual int getRewardAmount() { return rewardAmount; }
    virtual void setRewardAmount(int value) { rewardAmount = value; }
    virtual int getReceivedReward() { return receivedReward; }
    virtual void setReceivedReward(int value) { receivedReward = value; }
    virtual ~EventTreasureBoxData() = default;

private:
    int eventSubId = 0;
    int rewardBoxId = 0;
    int index = 0;
    std::string eventText;
    int needPoint = 0;
    int rewardCommodityId = 0;
    int paramId = 0;
    int rewardAmount = 0;
    int receivedReward = 0;
};

namespace treasurebox {

enum State : int { LOCKED = 0, TOMORROW = 1, OPEN = 2, END = 3, READY = 4, REPLACE = 5, SHORT = 6 };
constexpr int START_MARKER = 0;
constexpr int GOAL_MARKER = 999;

// The box to open next: one past the highest received index (not below 0), else the first reward's index.
int currentIndexOf(const std::vector<int>& receivedIndexes, int firstIndex);

// The state of the current box once the track is known; `reward` is null when the chest has no reward at it.
struct Facts {
    bool onTrack = false;
    bool hasReward = false;
    bool stageCleared = false;
    int day = 0;
    int index = 0;
    int points = 0;
    int needPoint = 0;
    bool received = false;
};
State stateOf(const Facts& facts);

}  // namespace treasurebox

class EventTreasureBoxDialog : public UiListBaseDialog {
public:
    static EventTreasureBoxDialog* createWithTreasureId(const std::string& eventId, int treasureId);
    ~EventTreasureBoxDialog() override;

    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_treasure"; }
    std::string getMotionName() override { return "dlg_treasure"; }
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    bool initWithTreasureId(const std::string& eventId, int treasureId);
    void makeTreasureBoxDataList();
    void updateListData();
    void setOffsetTreasureBox(std::function<void()> done);
    void initTreasureBox();
    void playTreasureBox(int state, std::function<void()> done = nullptr);
    void setTreasureText(int state);
    void reqGetReward(const std::vector<EventGetRewardData>& list, std::function<void()> done);
    void updateTreasureBox(EResultCode code);

private:
    EventTreasureBoxDialog() = default;
    void onTapBox(int state);
    void claimBox(int index);
    void showClaimedReward(int index, int room);
    void updateTimeLeft();

    std::string eventId;
    int eventSubId = 0;
    int treasureId = 0;
    engine::RefPtr<UiAnime> boxPlayer;
    NumberSpriteCell* timeCell = nullptr;
    UiPart* tapButton = nullptr;
};

// Recomputes the index of the box to open next and gives the state of the box at it.
int checkTreasureBoxState(const std::string& eventId, int treasureId);

// The index of the box the open dialog opens next (one dialog is open at a time).
int treasureBoxCurrentIndex();
