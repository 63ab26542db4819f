// The mission list of an event whose missions run across all areas (the whimsical missions, an event's own
// mission list with its how-to page, and the garden missions): each row with its text, progress, reward and
// state, one reward or every receivable reward received through the server and applied at once, and the
// reward pop-ups after. The map window's event buttons open it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Data/Info/EventData.h"
#include "UI/UiListBaseDialog.h"

// One row: a mission's master joined with the player's progress on it.
class MissionData {
public:
    virtual int getAllAreaMissionId() { return allAreaMissionId; }
    virtual void setAllAreaMissionId(int value) { allAreaMissionId = value; }
    virtual std::string getMissionText() { return missionText; }
    virtual void setMissionText(const std::string& value) { missionText = value; }
    virtual int getCurrentCount() { return currentCount; }
    virtual void setCurrentCount(int value) { currentCount = value; }
    virtual int getCount() { return count; }
    virtual void setCount(int value) { count = value; }
    virtual int getRewardCommodityId() { return rewardCommodityId; }
    virtual void setRewardCommodityId(int value) { rewardCommodityId = value; }
    virtual int getRewardParamId() { return rewardParamId; }
    virtual void setRewardParamId(int value) { rewardParamId = value; }
    virtual int getRewardAmount() { return rewardAmount; }
    virtual void setRewardAmount(int value) { rewardAmount = value; }
    virtual int getReceivedReward() { return receivedReward; }
    virtual void setReceivedReward(int value) { receivedReward = value; }
    virtual ~MissionData() = default;

private:
    int allAreaMissionId = 0;
    std::string missionText;
    int currentCount = 0;
    int count = 0;
    int rewardCommodityId = 0;
    int rewardParamId = 0;
    int rewardAmount = 0;
    int receivedReward = 0;
};

namespace allareamission {

// Ready rewards (also those received in this opening) first, then the missions still running, then those
// received before; the master order stays inside each group.
void sortRows(std::vector<MissionData*>& rows, const std::vector<int>& receivedNow);
// The missions that receiving all takes, in row order: achieved, not received, of a kind received in bulk, and
// fitting with what the ones taken before of the same commodity bring (room says 22 for a total that fits).
std::vector<int> pickAll(const std::vector<MissionData*>& rows, const std::function<bool(int)>& bulk,
                         const std::function<int(int commodityId, int total)>& room);

}  // namespace allareamission

class AllAreaMissionEventDialog : public UiListBaseDialog {
public:
    static AllAreaMissionEventDialog* createWithEventId(const std::string& eventId, int eventType);
    ~AllAreaMissionEventDialog() override;

    void opened() override;
    std::string getSsbpPath() override;
    std::string getDataKey() override;
    std::string getSsaeName() override;
    std::string getMotionName() override;
    ListLayer* makeListLayer() override;
    virtual bool initWithEventId(const std::string& eventId, int eventType);
    virtual std::string getLayoutName();
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void updateListData();
    void reqGetAllReward();
    void reqGetReward(const std::vector<int>& missionIds, std::function<void()> then);
    void receiveReward(const std::vector<int>& missionIds);

    const std::vector<std::unique_ptr<RewardData>>& getRewards() const { return rewards; }
    // The rows of the open dialog; a null first row is the all-complete banner.
    static const std::vector<MissionData*>& rows();

    static constexpr int MISSION_TUTORIAL = 201;

private:
    AllAreaMissionEventDialog() = default;
    void receiveOne(int missionId, int roomCode);
    void showOneReward(int missionId, int roomCode);

    std::string eventId;
    int eventType = 0;
    std::vector<std::unique_ptr<RewardData>> rewards;
};
