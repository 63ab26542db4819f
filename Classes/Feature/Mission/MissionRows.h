// What the mission lists share: what a row shows (the reward's icon, the text in two lines with the progress
// under it, the look of the row's state), a row made from its master, the order of the rows, what receiving
// all takes, and how received rewards add up. The event lists' row classes differ only in the name of their
// id, which the templates take.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/Info/EventAllAreaMissionData.h"
#include "Feature/Event/EventAreaMissionDialog.h"
#include "Feature/Mission/MissionListDialog.h"

class BaseWnd;
class RewardData;
class UiAnime;

namespace missionrows {

using State = areamission::RowState;
inline constexpr const char* ROW_BUTTON = "button_all:get_1";
// What the room check answers for a reward that fits, and for one that overflows.
inline constexpr int ROOM = 22;
inline constexpr int NO_ROOM = 26;

// A piece reward shows on the piece slot, anything else on the gift slot; `pieceSlot` false always uses the
// gift slot.
void showReward(UiAnime* row, int commodityId, int amount, int paramId, bool pieceSlot);
void showText(UiAnime* row, const std::string& text, int currentCount, int count);
void showState(UiAnime* row, State state);

// How a row looks, by the first case that applies.
template <class Row>
State rowState(Row& row, bool receivedNow, bool eventEnded) {
    if (receivedNow) return State::RECEIVED_NOW;
    if (row.getReceivedReward() != 0) return State::RECEIVED_BEFORE;
    if (row.getCurrentCount() < row.getCount()) return eventEnded ? State::FAILED : State::OPEN;
    return State::RECEIVABLE;
}

// Rewards waiting (and those received in this opening) first, then the missions still running, then those
// received before; the order inside each group stays.
template <class Row>
void sortRows(std::vector<Row*>& rows, const std::vector<int>& receivedNow, int (Row::*id)()) {
    auto group = [&receivedNow, id](Row* row) {
        const bool receivedBefore = row->getReceivedReward() != 0 && std::find(receivedNow.begin(), receivedNow.end(),
                                                                               (row->*id)()) == receivedNow.end();
        if (receivedBefore) return 2;
        return row->getCurrentCount() >= row->getCount() ? 0 : 1;
    };
    std::stable_sort(rows.begin(), rows.end(), [&group](Row* a, Row* b) { return group(a) < group(b); });
}

// The missions that receiving all takes, in row order: achieved, not received, of a kind received in bulk, and
// fitting with what the ones taken before of the same commodity bring. Null rows (the banner) are passed over.
template <class Row>
std::vector<int> pickAll(const std::vector<Row*>& rows, const std::function<bool(int)>& bulk,
                         const std::function<int(int commodityId, int total)>& room, int (Row::*id)()) {
    std::vector<int> ids;
    std::map<int, int> totals;
    for (Row* row : rows) {
        if (!row || row->getReceivedReward() != 0 || row->getCurrentCount() < row->getCount()) continue;
        const int commodity = row->getRewardCommodityId();
        if (!bulk(commodity)) continue;
        const int total = totals[commodity] + row->getRewardAmount();
        if (room(commodity, total) != ROOM) continue;
        ids.push_back((row->*id)());
        totals[commodity] = total;
    }
    return ids;
}

// A row from a mission's master and the player's progress on it (none yet: nothing done, nothing received).
template <class Row, class Mast>
std::unique_ptr<Row> makeRow(void (Row::*setId)(int), int id, const Mast& mast,
                             const EventAllAreaMissionData* progress) {
    auto row = std::make_unique<Row>();
    ((*row).*setId)(id);
    row->setMissionText(mast.missionText);
    row->setCurrentCount(progress ? progress->getCurrentCount() : 0);
    row->setCount(mast.count);
    row->setRewardCommodityId(mast.rewardCommodityId);
    row->setRewardParamId(mast.rewardParamId);
    row->setRewardAmount(mast.rewardAmount);
    row->setReceivedReward(progress ? progress->getIsReceivedReward() : 0);
    return row;
}

// What a mission's master gives, or nothing for a mission without one.
template <class Mast>
std::optional<Reward> rewardOf(const Mast* mast) {
    if (!mast) return std::nullopt;
    return Reward{mast->rewardCommodityId, mast->rewardParamId, mast->rewardAmount, mast->missionType};
}

// Adds a received reward to the list, onto the entry of the same commodity and param when there is one.
void mergeReward(std::vector<std::unique_ptr<RewardData>>& rewards, int commodityId, int paramId, int amount);
// The event's own base picture behind the list, when the event's sheet has one.
void showEventBase(UiAnime* content, const std::string& eventId);
// The notice that a reward does not fit; the dialog takes taps again once it closes.
void showNoRoom(BaseWnd* dialog);

}  // namespace missionrows
