// What the two event mission lists share: one list of rows for the whole program, built from the event's
// masters and the player's progress; a reward received from its row (after a question for the kinds that ask
// one) or every reward that still fits at once; the request, the rewards applied to the player, and the
// pop-ups that tell what came. Each list says which masters, request and counters it uses, and how it treats
// the few rewards that are its own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Data/Info/DataFields.h"
#include "UI/UiListBaseDialog.h"

class EventAllAreaMissionData;
class EventData;
class HttpData;
class RewardData;

// The fields of a mission row after its id, as F(type, Name, field, initial) lines: the text, the progress
// against its target, the reward, and whether it was received (0 or 1). Each row class puts its own id first.
#define MIPO_MISSION_ROW_FIELDS(F)                  \
    F(std::string, MissionText, missionText, {})    \
    F(int, CurrentCount, currentCount, 0)           \
    F(int, Count, count, 0)                         \
    F(int, RewardCommodityId, rewardCommodityId, 0) \
    F(int, RewardParamId, rewardParamId, 0)         \
    F(int, RewardAmount, rewardAmount, 0)           \
    F(int, ReceivedReward, receivedReward, 0)

// A row field's virtual getter and setter; unlike a record's, the getter is not const, as the list's
// templates take it.
#define MIPO_MISSION_ROW_ACCESSORS(Type, Name, field, initial) \
    virtual Type get##Name() {                                 \
        return field;                                          \
    }                                                          \
    virtual void set##Name(Type value) {                       \
        (field) = std::move(value);                            \
    }

namespace missionrows {

// What receiving a mission's reward gives, from its master.
struct Reward {
    int commodityId = 0;
    int paramId = 0;
    int amount = 0;
    int missionType = 0;
};

}  // namespace missionrows

// `Row` is the list's row class, `ID` the getter of its mission id.
template <class Row, int (Row::*ID)()>
class MissionListDialog : public UiListBaseDialog {
public:
    ~MissionListDialog() override;

    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    // The nested player that holds the list, the end date and the get-all button.
    virtual std::string getLayoutName() = 0;

    // Rebuilds, sorts and reloads the rows, keeping the offset from the top of the list.
    void updateListData();
    void reqGetOneReward(Row* row);
    void reqGetAllReward();
    void reqGetReward(const std::vector<int>& ids, std::function<void()> after);
    void receiveReward(const std::vector<int>& ids);

    const std::vector<std::unique_ptr<RewardData>>& getRewards() const { return rewards; }

protected:
    // Received rewards are reported with `receiveReason`; a list with a `touchReason` reports every row tap.
    MissionListDialog(const char* receiveReason, const char* touchReason)
        : receiveReason(receiveReason), touchReason(touchReason) {}

    // Opens the list once eventId and what the rows need are set; `eventPage` adds the event's own base
    // picture and its rules button.
    bool initList(int64_t endDate, bool eventPage);

    // The sub-event whose end date closes the missions, or null.
    virtual EventData* event() = 0;
    // Appends the rows, in master order.
    virtual void addRows(std::vector<std::unique_ptr<Row>>& rows) = 0;
    virtual std::optional<missionrows::Reward> rewardOf(int missionId) = 0;
    virtual EventAllAreaMissionData* progressOf(int missionId) = 0;
    virtual void sendRewardRequest(const std::vector<int>& ids, std::function<void(HttpData*)> answer) = 0;
    // Counts received missions towards the event's mission that counts completed ones.
    virtual void addCompleteCount(int missions) = 0;
    // The room check for a total of a commodity: 22 when it fits, 26 when it overflows.
    virtual int roomFor(int commodityId, int total) = 0;
    virtual int roomForOne(int commodityId, int amount) { return roomFor(commodityId, amount); }
    // Whether receiving all takes rewards of this commodity.
    virtual bool takesInBulk(int commodityId) = 0;
    // The question asked before one reward is received, or null to receive it at once.
    virtual BaseWnd* askBefore(int commodityId, int amount);
    virtual void applyReward(int commodityId, int amount);
    virtual BaseWnd* rewardDialog(const missionrows::Reward& reward);
    virtual BaseWnd* rewardListDialog(const std::vector<RewardData*>& list);
    // Tells the windows behind the list that rewards came.
    virtual void announceReceived() {}

    std::string eventId;
    std::vector<std::unique_ptr<RewardData>> rewards;

private:
    class MissionEventDataSource;
    struct Shown;
    // The rows of the one open list of this kind.
    static Shown shown;

    void updateRows();
    void showOneReward(int missionId, int roomCode);

    const char* receiveReason;
    const char* touchReason;
    // The event's sheet, for the rules that its help button opens.
    HeldSheets sheets_;
};
