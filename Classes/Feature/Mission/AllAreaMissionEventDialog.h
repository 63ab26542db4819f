// The mission list of an event whose missions run across all areas (the whimsical missions, an event's own
// mission list with its how-to page, and the garden missions): each row with its text, progress, reward and
// state, one reward or every receivable reward received through the server and applied at once, and the
// reward pop-ups after. The map window's event buttons open it.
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
class MissionData {
public:
    MIPO_MISSION_ROW_ACCESSORS(int, AllAreaMissionId, allAreaMissionId, 0)
    MIPO_MISSION_ROW_FIELDS(MIPO_MISSION_ROW_ACCESSORS)
    virtual ~MissionData() = default;

private:
    int allAreaMissionId = 0;
    MIPO_MISSION_ROW_FIELDS(MIPO_DATA_MEMBER)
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

class AllAreaMissionEventDialog : public MissionListDialog<MissionData, &MissionData::getAllAreaMissionId> {
public:
    static AllAreaMissionEventDialog* createWithEventId(const std::string& eventId, int eventType);

    void opened() override;
    std::string getSsbpPath() override;
    std::string getDataKey() override;
    std::string getSsaeName() override;
    std::string getMotionName() override;
    virtual bool initWithEventId(const std::string& eventId, int eventType);
    std::string getLayoutName() override;

private:
    AllAreaMissionEventDialog();

    EventData* event() override;
    void addRows(std::vector<std::unique_ptr<MissionData>>& rows) override;
    std::optional<missionrows::Reward> rewardOf(int missionId) override;
    EventAllAreaMissionData* progressOf(int missionId) override;
    void sendRewardRequest(const std::vector<int>& ids, std::function<void(HttpData*)> answer) override;
    void addCompleteCount(int missions) override;
    int roomFor(int commodityId, int total) override;
    bool takesInBulk(int commodityId) override;
    BaseWnd* rewardDialog(const missionrows::Reward& reward) override;
    BaseWnd* rewardListDialog(const std::vector<RewardData*>& list) override;

    int eventType = 0;
};
