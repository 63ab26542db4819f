// The missions of the area an area event opens on its own map: each with its text, progress and reward, one
// reward received from a row or every reward that still fits at once, the event's end date and its base
// picture. The event map's area-mission button opens it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Info/EventData.h"
#include "Feature/Mission/MissionListDialog.h"
#include "UI/UiListBaseDialog.h"

// One row: a mission's master joined with the player's progress on it.
class EventAreaMissionData {
public:
    MIPO_MISSION_ROW_ACCESSORS(int, EventAreaMissionId, eventAreaMissionId, 0)
    MIPO_MISSION_ROW_FIELDS(MIPO_MISSION_ROW_ACCESSORS)
    virtual ~EventAreaMissionData() = default;

private:
    int eventAreaMissionId = 0;
    MIPO_MISSION_ROW_FIELDS(MIPO_DATA_MEMBER)
};

namespace areamission {

// Waiting and newly received rewards first, then the missions still open, then those received before this
// opening; the order inside each group stays.
void sortRows(std::vector<EventAreaMissionData*>& rows, const std::vector<int>& receivedNow);

// The missions that receiving all takes, in row order: achieved, not received, of a kind that is received in
// bulk, and fitting with what the ones before of the same commodity bring (room says 22 for a total that fits).
std::vector<int> pickAll(const std::vector<EventAreaMissionData*>& rows, const std::function<bool(int)>& bulk,
                         const std::function<int(int commodityId, int total)>& room);

// How a row looks, by the first case that applies.
enum class RowState { RECEIVED_NOW, RECEIVED_BEFORE, FAILED, OPEN, RECEIVABLE };
RowState rowState(EventAreaMissionData& row, bool receivedNow, bool eventEnded);

}  // namespace areamission

class EventAreaMissionDialog
    : public MissionListDialog<EventAreaMissionData, &EventAreaMissionData::getEventAreaMissionId> {
public:
    static EventAreaMissionDialog* createWithEventId(const std::string& eventId);

    std::string getSsbpPath() override { return "ui/ui_menu_mission.ssbp"; }
    std::string getDataKey() override { return "ui_menu_mission"; }
    std::string getSsaeName() override { return "anm_dlg_mission_event"; }
    std::string getMotionName() override { return "dlg_mission_event"; }
    std::string getLayoutName() override { return "dlg_mission_event:dlg_mission__1"; }
    virtual bool initWithEventId(const std::string& eventId);

    // The room for a reward: the point event's store for its points, the player's holdings for the rest.
    int checkGetItemResultCode(int commodityId, int amount);

private:
    EventAreaMissionDialog();

    EventData* event() override;
    void addRows(std::vector<std::unique_ptr<EventAreaMissionData>>& rows) override;
    std::optional<missionrows::Reward> rewardOf(int missionId) override;
    EventAllAreaMissionData* progressOf(int missionId) override;
    void sendRewardRequest(const std::vector<int>& ids, std::function<void(HttpData*)> answer) override;
    void addCompleteCount(int missions) override;
    int roomFor(int commodityId, int total) override { return checkGetItemResultCode(commodityId, total); }
    int roomForOne(int commodityId, int amount) override;
    bool takesInBulk(int commodityId) override;
    BaseWnd* askBefore(int commodityId, int amount) override;
    void applyReward(int commodityId, int amount) override;
    void announceReceived() override;

    int eventSubId = 0;
};

// Asks before a reward of event points that would fill the point event's store.
class EventPointFullDialog : public NoTutorialBaseDialog {
public:
    static EventPointFullDialog* create();
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_eventpoint_full"; }
    std::string getMotionName() override { return "dlg_eventpoint_full"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    virtual std::string getLayoutName() { return "dlg_eventpoint_full"; }
};
