// The event mission lists' shared steps: the rows and their look, the sort that keeps this opening's rewards
// in place, one or all rewards received through the list's request and applied here, and the pop-ups after.
#include "Feature/Mission/MissionListDialog.h"

#include <algorithm>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/ResourcesManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/EventAllAreaMissionData.h"
#include "Data/Info/EventData.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Base/Ref.h"
#include "Feature/Event/EventAreaMissionDialog.h"
#include "Feature/Event/EventEndDialog.h"
#include "Feature/Gift/GiftDialogs.h"
#include "Feature/Mission/AllAreaMissionEventDialog.h"
#include "Feature/Mission/MissionRows.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Net/HttpData.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/RewardGetDialog.h"
#include "UI/RewardListDialogs.h"
#include "Util/CommonUtil.h"

namespace {

// Missions of this type give their reward but are left out of the number passed to
// addCompleteCount.
constexpr int NOT_COUNTED_TYPE = 9100;
const engine::Size ROW_SIZE(580, 120);

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

}  // namespace

// A null first row is the banner shown once every reward is received.
template <class Row, int (Row::*ID)()>
struct MissionListDialog<Row, ID>::Shown {
    // Owns the row objects, while `rows` holds plain pointers to them in display order. A rebuild
    // destroys them all, so a Row pointer must not be kept across updateRows.
    std::vector<std::unique_ptr<Row>> owned;
    std::vector<Row*> rows;
    // The missions received since the list opened, in the order received.
    std::vector<int> receivedNow;
    bool eventEnded = false;
    bool allReceived = false;

    // Drops the pointers before their owners. receivedNow is left alone on purpose: it has to
    // outlive each rebuild so that the sort still knows what this opening received.
    void clear() {
        rows.clear();
        owned.clear();
    }
    bool isReceivedNow(int id) const {
        return std::find(receivedNow.begin(), receivedNow.end(), id) != receivedNow.end();
    }
    // An index past the end gives null, the same answer as the banner row, so callers need one
    // check for both.
    Row* at(size_t index) const { return index < rows.size() ? rows[index] : nullptr; }
    // Skips the banner's null row, and gives null when no row has the id any more.
    Row* find(int id) const {
        for (Row* row : rows) {
            if (row && (row->*ID)() == id) return row;
        }
        return nullptr;
    }
};

// One instance exists for each Row and ID pair, so the two lists don't mix their rows, but two
// open dialogs of the same kind would share them.
template <class Row, int (Row::*ID)()>
typename MissionListDialog<Row, ID>::Shown MissionListDialog<Row, ID>::shown;

// Holds no rows itself and reads `shown` on every call. Whoever changes the rows must reload the
// list afterwards, or the cells and the row indexes disagree.
template <class Row, int (Row::*ID)()>
class MissionListDialog<Row, ID>::MissionEventDataSource : public _ListDataSource {
public:
    explicit MissionEventDataSource(std::string dataKey) : dataKey(std::move(dataKey)) {}
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t) override { return ROW_SIZE; }
    engine::Size cellSizeForTable(engine::TableView*) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(shown.rows.size()); }
    std::string getDataKey() override { return dataKey; }
    std::string getAnmName(ssize_t index) override {
        // With everything received, index 0 is the banner and the first mission moves to index 1.
        return index == 0 && shown.allReceived ? "set_mission_complete/set_mission_complete"
                                               : "set_mission/set_mission";
    }
    void getBtnVec(std::vector<std::string>& names) override { names.push_back(missionrows::ROW_BUTTON); }
    // The all-complete banner has no receive button.
    void getBtnVec(std::vector<std::string>& names, ssize_t index) override {
        if (shown.rows.at(size_t(index))) getBtnVec(names);
    }
    void playerSetting(UiAnime* player, ssize_t index) override {
        Row* row = shown.rows.at(size_t(index));
        if (!row) return;
        missionrows::showReward(player, row->getRewardCommodityId(), row->getRewardAmount(), row->getRewardParamId(),
                                true);
        missionrows::showText(player, row->getMissionText(), row->getCurrentCount(), row->getCount());
        // A reward received in this opening is passed apart from the row's own received flag, so
        // that rowState can tell it from one received earlier.
        missionrows::showState(player,
                               missionrows::rowState(*row, shown.isReceivedNow((row->*ID)()), shown.eventEnded));
    }

private:
    std::string dataKey;
};

// The rows are static and would outlive the dialog, so they are released here together with this
// opening's received ids.
template <class Row, int (Row::*ID)()>
MissionListDialog<Row, ID>::~MissionListDialog() {
    shown.clear();
    shown.receivedNow.clear();
}

// The derived dialog must have set eventId and whatever addRows and event() read before calling
// this, since the rows are built before the base init.
template <class Row, int (Row::*ID)()>
bool MissionListDialog<Row, ID>::initList(int64_t endDate, bool eventPage) {
    shown.receivedNow.clear();
    // The list is built in init, so the rows have to be known first.
    updateRows();
    if (!UiListBaseDialog::init()) return false;
    if (list_) list_->setBounceable(false);
    if (list_) list_->reloadDataKeepingTop();

    if (UiAnime* content = player_->playerOfPart(getLayoutName())) {
        if (eventPage) missionrows::showEventBase(content, eventId);
        CommonUtil::setEndDateToDialog(content, endDate);
        content->makeButton("button_all:get_all", [this](UiPart*) {
            // While a request is out the dialog isn't tapable, which keeps a second tap from
            // sending the same rewards again.
            if (isTapable()) reqGetAllReward();
        });
        if (eventPage) {
            content->makeButton("button_all:event_tuto_1", [this](UiPart*) {
                if (!isTapable()) return;
                // The rules picture is on the event's own sheet.
                sheets_.holdMissionEventWnd(eventId);
                openDialogToFront(BannerEventDialog::createWithEventId(eventId), nullptr);
            });
        }
    }
    makeButtonWithResultCode(player_, "button_common:close2_1", RESULT_CANCEL);
    // A few missions take a panel of their rows, with the page's buttons right under them.
    fitPanelToRows(player_->playerOfPart(getLayoutName()), 2, {"button_all:event_tuto_1", "button_all:get_all"});
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

// Runs inside the base init, when the rows are already known.
template <class Row, int (Row::*ID)()>
ListLayer* MissionListDialog<Row, ID>::makeListLayer() {
    UiAnime* content = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    return createListLayer(this, new MissionEventDataSource(getDataKey()), engine::ScrollView::Direction::Vertical,
                           content);
}

// Rebuilds everything from the masters and the progress, so a change to the progress shows only
// after this has run. The order matters: the rows are filled, sorted, tested for completion, and
// only then is the banner put in front.
template <class Row, int (Row::*ID)()>
void MissionListDialog<Row, ID>::updateRows() {
    shown.clear();
    EventData* ending = event();
    // Without a sub-event the list counts as not ended.
    shown.eventEnded = ending && ending->getEndDate() < GameManager::getInstance()->getRealCurrentTimeInMillisec();
    addRows(shown.owned);
    for (const auto& row : shown.owned) shown.rows.push_back(row.get());
    missionrows::sortRows(shown.rows, shown.receivedNow, ID);
    // An empty list is not complete and gets no banner. The test reads every row, so it has to run
    // before the null row is inserted.
    shown.allReceived = !shown.rows.empty() && std::none_of(shown.rows.begin(), shown.rows.end(),
                                                            [](Row* row) { return row->getReceivedReward() == 0; });
    if (shown.allReceived) shown.rows.insert(shown.rows.begin(), nullptr);
}

template <class Row, int (Row::*ID)()>
void MissionListDialog<Row, ID>::updateListData() {
    updateRows();
    if (list_) list_->reloadDataKeepingTop();
}

template <class Row, int (Row::*ID)()>
void MissionListDialog<Row, ID>::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // Reported before the tapable check, so a tap is reported even while the dialog is locked.
    if (touchReason) HalvexSdkInterface::SetLastEventReason(touchReason);
    if (!isTapable()) return;
    auto* tapped = static_cast<ListViewCell*>(cell);
    // The button name is taken out of the cell and cleared, so an old press can't be read again on
    // a later touch. A touch on the row outside its receive button ends at the comparison below.
    std::string button = tapped->tappedButton;
    tapped->tappedButton.clear();
    if (button != missionrows::ROW_BUTTON) return;
    Row* row = shown.at(size_t(cell->getIdx()));
    if (!row) return;
    BaseWnd* ask = askBefore(row->getRewardCommodityId(), row->getRewardAmount());
    if (!ask) {
        reqGetOneReward(row);
        return;
    }
    // The rows may be rebuilt before the question closes, so the row's id is what is kept.
    int id = (row->*ID)();
    // The reference keeps the dialog alive until the question is answered.
    engine::RefPtr<MissionListDialog> self(this);
    openDialogToFront(ask, [self, id](EResultCode code) {
        if (code != RESULT_OK) return;
        // Looks the row up again by id; if a rebuild has removed it, nothing is sent.
        if (Row* kept = shown.find(id)) self->reqGetOneReward(kept);
    });
}

// By default only the two endless clovers ask first. A list with other kinds to confirm overrides
// this.
template <class Row, int (Row::*ID)()>
BaseWnd* MissionListDialog<Row, ID>::askBefore(int commodityId, int) {
    const bool endless = commodityId == COMMODITY_ENDLESS_CLOVER_30 || commodityId == COMMODITY_ENDLESS_CLOVER_60;
    return endless ? GiftGetCloverEndlessAskDialog::create() : nullptr;
}

// Receives one mission's reward: checks the room, sends the request, then shows the pop-up that
// matches. The id is copied first because the answer rebuilds the rows and destroys `row` before
// showOneReward runs.
template <class Row, int (Row::*ID)()>
void MissionListDialog<Row, ID>::reqGetOneReward(Row* row) {
    int id = (row->*ID)();
    // The room is checked before the request, which is sent either way: it only picks the pop-up.
    int room = roomForOne(row->getRewardCommodityId(), row->getRewardAmount());
    engine::RefPtr<MissionListDialog> self(this);
    reqGetReward({id}, [self, id, room] { self->showOneReward(id, room); });
}

// Runs after the reward was applied and the rows were rebuilt, with the dialog still locked by
// reqGetReward. Each way out therefore has to open a dialog or make the list tapable again.
template <class Row, int (Row::*ID)()>
void MissionListDialog<Row, ID>::showOneReward(int id, int room) {
    if (room == missionrows::NO_ROOM) {
        missionrows::showNoRoom(this);
        return;
    }
    // Read from the master by id, since the row that was tapped is gone by now.
    std::optional<missionrows::Reward> reward = rewardOf(id);
    if (!reward) {
        setTapable(true);
        return;
    }
    if (reward->commodityId == COMMODITY_PIECE) {
        // The piece's result dialogs may all be missing, so the list is freed again however the flow ends.
        engine::RefPtr<MissionListDialog> self(this);
        CommonUtil::onGetMipoCommon(this, reward->paramId, [self](EResultCode) { self->setTapable(true); });
        return;
    }
    openDialogToFront(rewardDialog(*reward), nullptr);
}

template <class Row, int (Row::*ID)()>
BaseWnd* MissionListDialog<Row, ID>::rewardDialog(const missionrows::Reward& reward) {
    return RewardGetDialog::createWithParamId(reward.commodityId, reward.amount, reward.paramId);
}

// The ids are picked before the question and kept by value, so what is sent is what was picked
// even if the rows are rebuilt meanwhile. Only commodities that takesInBulk accepts and roomFor
// has room for are candidates.
template <class Row, int (Row::*ID)()>
void MissionListDialog<Row, ID>::reqGetAllReward() {
    std::vector<int> ids = missionrows::pickAll(
        shown.rows, [this](int commodity) { return takesInBulk(commodity); },
        [this](int commodity, int total) { return roomFor(commodity, total); }, ID);
    if (ids.empty()) {
        openDialogToFront(GiftFailGetAllDialog::create(), nullptr);
        return;
    }
    engine::RefPtr<MissionListDialog> self(this);
    openDialogToFront(GiftAskGetAllDialog::create(), [self, ids](EResultCode code) {
        if (code != RESULT_OK) return;
        self->reqGetReward(ids, [self] {
            // These pointers belong to `rewards`, which the next receiveReward clears, so the list
            // is valid only until then.
            std::vector<RewardData*> list;
            for (const auto& reward : self->rewards) list.push_back(reward.get());
            self->openDialogToFront(self->rewardListDialog(list), nullptr);
        });
    });
}

template <class Row, int (Row::*ID)()>
BaseWnd* MissionListDialog<Row, ID>::rewardListDialog(const std::vector<RewardData*>& list) {
    return RewardGetListDialog::createWithCommodityId(list);
}

// Locks the dialog, sends the ids and handles the answer. `after` is the caller's pop-up step and
// may be empty; it runs last, once the player, the rows and the windows behind are up to date.
template <class Row, int (Row::*ID)()>
void MissionListDialog<Row, ID>::reqGetReward(const std::vector<int>& ids, std::function<void()> after) {
    setTapable(false);
    engine::RefPtr<MissionListDialog> self(this);
    sendRewardRequest(ids, [self, ids, after = std::move(after)](HttpData* data) {
        // An ended event applies no reward, leaves the rows as they are and never calls `after`;
        // the player only sees the end dialog.
        if (data && data->_systemResultCode == SERVER_EVENT_ENDED) {
            self->openDialogToFront(EventEndDialog::create(), nullptr);
            return;
        }
        // Must come before updateListData, which builds the rows from the progress that this marks
        // as received.
        self->receiveReward(ids);
        // Garden materials go to the garden's store on the server, and the answer carries the store as it is now.
        if (data && data->_receivedData && JsonUtil::FindMember(*data->_receivedData, "gardeningMaterialList")) {
            GardeningInfo::getInstance()->addGardeningMaterialData(*data->_receivedData);
        }
        self->updateListData();
        self->announceReceived();
        if (after) after();
    });
}

// Applies the rewards to the player, marks the progress and collects what the pop-ups show.
// `rewards` holds the latest request only. For three ids of which one has NOT_COUNTED_TYPE, all
// three rewards are given and addCompleteCount gets 2.
template <class Row, int (Row::*ID)()>
void MissionListDialog<Row, ID>::receiveReward(const std::vector<int>& ids) {
    rewards.clear();
    HalvexSdkInterface::SetLastEventReason(receiveReason);
    int counted = 0;
    for (int id : ids) {
        // Noted even when the id has no reward in its master; such an id is then skipped and not
        // counted.
        shown.receivedNow.push_back(id);
        std::optional<missionrows::Reward> reward = rewardOf(id);
        if (!reward) continue;
        // Pieces and titles come through their own flows.
        if (reward->commodityId != COMMODITY_PIECE && reward->commodityId != COMMODITY_MEDAL) {
            applyReward(reward->commodityId, reward->amount);
        }
        if (EventAllAreaMissionData* progress = progressOf(id)) progress->setIsReceivedReward(1);
        // Pieces and titles are listed here too, although their amounts were not applied above.
        missionrows::mergeReward(rewards, reward->commodityId, reward->paramId, reward->amount);
        if (reward->missionType != NOT_COUNTED_TYPE) ++counted;
    }
    if (counted >= 1) addCompleteCount(counted);
}

// The default simply adds the amount to the player's commodity. A list with rewards kept elsewhere
// overrides it.
template <class Row, int (Row::*ID)()>
void MissionListDialog<Row, ID>::applyReward(int commodityId, int amount) {
    me()->addCommodity(commodityId, amount);
}

// The template's bodies are in this file, so only the row classes named here can be linked.
// Another list of this kind needs its own line.
template class MissionListDialog<EventAreaMissionData, &EventAreaMissionData::getEventAreaMissionId>;
template class MissionListDialog<MissionData, &MissionData::getAllAreaMissionId>;
