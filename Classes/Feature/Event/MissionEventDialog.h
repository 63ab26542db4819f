// The rewards of a mission event, opened from its button beside the map: one row per reward with its mission
// text, the event's points against the points it needs and the reward, received one at a time from a row or
// every achieved one at once, with the event's end date, base picture and help pages.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventRewardData.h"
#include "Net/HttpInfo.h"
#include "UI/UiListBaseDialog.h"

class EventRewardMast;

namespace missionevent {

// Achieved rewards first, then those still open, then those received before the latest request. A row counts
// as received now when its (eventSubId, rewardBoxId, index) is a key of that request.
void sortRows(std::vector<EventRewardData*>& rows, const std::vector<EventGetRewardData>& receivedNow);

// Sorts the rows and puts the banner entry (null) first once the event's every reward is received.
void arrange(std::vector<EventRewardData*>& rows, const std::vector<EventGetRewardData>& receivedNow, bool complete);

// The rows receiving all takes, in display order: achieved and not received; the banner entry is skipped.
std::vector<EventGetRewardData> pickAll(const std::vector<EventRewardData*>& rows);

// The master a received key names, looked up in the key's own reward box; null when there is none.
EventRewardMast* masterOf(const std::string& eventId, const EventGetRewardData& key);

}  // namespace missionevent

class MissionEventDialog : public UiListBaseDialog {
public:
    static MissionEventDialog* createWithEventId(const std::string& eventId);
    ~MissionEventDialog() override;

    std::string getSsbpPath() override { return "ui/ui_menu_mission.ssbp"; }
    std::string getDataKey() override { return "ui_menu_mission"; }
    std::string getSsaeName() override { return "anm_dlg_mission_event"; }
    std::string getMotionName() override { return "dlg_mission_event"; }
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    bool initWithEventId(const std::string& eventId);
    void makeRewardDataList();
    void updateListData();
    void reqGetOneReward(EventRewardData* row);
    void reqGetAllReward();
    void reqGetReward(const std::vector<EventGetRewardData>& keys, std::function<void()> after);
    // Applies the answer of a request that named these keys.
    void applyRewards(const std::vector<EventGetRewardData>& keys);

    const std::vector<std::unique_ptr<RewardData>>& getRewards() const { return rewards; }

private:
    MissionEventDialog() = default;
    void showOneReward(int commodityId, int amount, int room);

    std::string eventId;
    std::vector<std::unique_ptr<RewardData>> rewards;
    // The event's sheet: the list's base picture and the rules its help button opens.
    HeldSheets sheets_;
};

// The rows of the open dialog, a null first entry standing for the banner (one dialog is open at a time).
const std::vector<EventRewardData*>& missionEventRows();
