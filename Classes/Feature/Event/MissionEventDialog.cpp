// The reward list of a mission event: rows from the event's reward masters and the sub-event's points, a sort
// that remembers only what the latest request received, the banner row once the event's every reward is
// received, and the request that receives one reward or all achieved ones and credits the currencies here.
#include "Feature/Event/MissionEventDialog.h"

#include <algorithm>

#include "Core/CommodityId.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/ResourcesManager.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Mast/EventRewardMast.h"
#include "Engine/Base/Readied.h"
#include "Feature/Event/EventEndDialog.h"
#include "Feature/Gift/GiftDialogs.h"
#include "Feature/Mission/MissionRows.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Net/HttpData.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/CommonDialog.h"
#include "UI/RewardGetDialog.h"
#include "UI/RewardListDialogs.h"
#include "Util/CommonUtil.h"

namespace {

// The dialog turns the event's reward masters into rows, draws them through the data source and
// lets the player receive one reward or every achieved one. Both ways of receiving meet in
// reqGetReward, whose answer marks and credits the rewards in applyRewards, then sorts and reloads
// in updateListData, and only then shows what was won. Rows, the keys received last and the two
// event flags are file-level state shared by the dialog and its data source, so they serve one
// dialog at a time. Rewards are named by keys rather than row pointers wherever an answer has to
// be waited for.
constexpr const char* INNER = "dlg_mission_event:dlg_mission__1";
constexpr int ROOM_OVERFLOW = 26;
const engine::Size ROW_SIZE(580, 120);

// The list of the one open dialog; a null first entry is the banner shown once every reward is received.
std::vector<std::unique_ptr<EventRewardData>> ownedRows;
// The display order, borrowed from ownedRows: sorting and the banner change only this list. It has
// to be cleared before the owners are.
std::vector<EventRewardData*> rows;
// The keys of the latest request alone; stateOf and sortRows use them to tell fresh rewards from
// those received earlier.
std::vector<EventGetRewardData> receivedNow;
// Both flags are set by updateListData, just before the reload that draws with them.
bool eventEnded = false;
bool eventComplete = false;

// A key names its row by sub-event, reward box and index: rows of two boxes share their indexes.
bool sameReward(const EventGetRewardData& key, const EventRewardData& row) {
    return key.getEventSubId() == row.getEventSubId() && key.getRewardBoxId() == row.getRewardBoxId() &&
           key.getIndex() == row.getIndex();
}

bool inList(const std::vector<EventGetRewardData>& keys, const EventRewardData& row) {
    return std::any_of(keys.begin(), keys.end(),
                       [&row](const EventGetRewardData& key) { return sameReward(key, row); });
}

bool achieved(const EventRewardData& row) {
    return row.getCurrentCount() >= row.getCount();
}

// The plain mission sub-event is preferred and the max-point one is the fallback. Null means that
// the event has neither, and then the dialog is not created.
EventData* missionSubEvent(const std::string& eventId) {
    EventInfo* events = EventInfo::getInstance();
    EventData* sub = events->getEventData(eventId, EventData::MISSION);
    return sub ? sub : events->getEventData(eventId, EventData::MISSION_MAX_POINT);
}

// Received is tested before achieved, and the event's end matters only to unachieved rows. A row
// at 5 of 10 is OPEN while the event runs and FAILED after it, while 10 of 10 stays RECEIVABLE in
// both cases.
missionrows::State stateOf(const EventRewardData& row) {
    if (row.getReceivedReward() != 0) {
        return inList(receivedNow, row) ? missionrows::State::RECEIVED_NOW : missionrows::State::RECEIVED_BEFORE;
    }
    if (!achieved(row)) return eventEnded ? missionrows::State::FAILED : missionrows::State::OPEN;
    return missionrows::State::RECEIVABLE;
}

// Internal linkage keeps this source apart from the area-mission list's own.
class MissionEventDataSource : public _ListDataSource {
public:
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t) override { return ROW_SIZE; }
    engine::Size cellSizeForTable(engine::TableView*) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows.size()); }
    std::string getDataKey() override { return "ui_menu_mission"; }
    std::string getAnmName(ssize_t index) override {
        // Only the first entry can be null, and the banner there has an animation of its own.
        return index == 0 && !rows.at(0) ? "set_mission_complete/set_event_complete" : "set_mission/set_mission";
    }
    void getBtnVec(std::vector<std::string>& names) override {
        static const std::string BUTTON = missionrows::ROW_BUTTON;
        names.push_back(BUTTON);
    }
    void getBtnVec(std::vector<std::string>& names, ssize_t index) override {
        // The banner has no receive button, so it names none.
        if (rows.at(size_t(index))) getBtnVec(names);
    }
    void playerSetting(UiAnime* player, ssize_t index) override {
        EventRewardData* row = rows.at(size_t(index));
        // The banner's picture is complete in itself and there is no row data to show on it.
        if (!row) return;
        missionrows::showReward(player, row->getRewardCommodityId(), row->getRewardAmount(), 0, false);
        missionrows::showText(player, row->getMissionText(), row->getCurrentCount(), row->getCount());
        missionrows::showState(player, stateOf(*row));
    }
};

}  // namespace

namespace missionevent {

// Achieved rows come first, unachieved ones second and rewards received before the latest request
// last. A reward received just now still counts by its achievement, so it stays in the top group
// until another request replaces the keys. For example, received before, 3 of 5 and 5 of 5 come
// out as 5 of 5, 3 of 5, received before.
void sortRows(std::vector<EventRewardData*>& list, const std::vector<EventGetRewardData>& now) {
    auto group = [&now](const EventRewardData* row) {
        if (row->getReceivedReward() != 0 && !inList(now, *row)) return 3;
        return achieved(*row) ? 1 : 2;
    };
    std::sort(list.begin(), list.end(),
              [&group](const EventRewardData* a, const EventRewardData* b) { return group(a) < group(b); });
}

void arrange(std::vector<EventRewardData*>& list, const std::vector<EventGetRewardData>& now, bool complete) {
    // The banner is no row: it leaves before the sort and comes back once at most.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // The grouping dereferences every entry, so no null may be left by now.
    sortRows(list, now);
    if (complete) list.insert(list.begin(), nullptr);
}

// Selects exactly the rows that stateOf calls RECEIVABLE. Passing keys on means that the request
// holds no pointers into the list.
std::vector<EventGetRewardData> pickAll(const std::vector<EventRewardData*>& list) {
    std::vector<EventGetRewardData> keys;
    for (const EventRewardData* row : list) {
        if (!row || row->getReceivedReward() != 0 || !achieved(*row)) continue;
        keys.emplace_back(row->getEventSubId(), row->getRewardBoxId(), row->getIndex());
    }
    return keys;
}

// Null when there is no such master; applyRewards relies on that to skip the credit.
EventRewardMast* masterOf(const std::string& eventId, const EventGetRewardData& key) {
    return EventInfo::getInstance()->getEventRewardMast(eventId, key.getEventSubId(), key.getRewardBoxId(),
                                                        key.getIndex());
}

}  // namespace missionevent

// The list is in display order and may begin with the null banner entry, so readers have to check
// each pointer.
const std::vector<EventRewardData*>& missionEventRows() {
    return rows;
}

MissionEventDialog* MissionEventDialog::createWithEventId(const std::string& eventId) {
    return engine::readied(new MissionEventDialog(), &MissionEventDialog::initWithEventId, eventId);
}

MissionEventDialog::~MissionEventDialog() {
    rows.clear();
    ownedRows.clear();
    receivedNow.clear();
}

bool MissionEventDialog::initWithEventId(const std::string& id) {
    // Stored first because makeRewardDataList and updateListData read the member, not the
    // parameter.
    eventId = id;
    EventData* sub = missionSubEvent(id);
    if (!sub) return false;
    // Rewards received in an earlier opening must not look fresh in this one.
    receivedNow.clear();
    // The list is built in init, so the rows have to be known first.
    makeRewardDataList();
    if (!UiListBaseDialog::init()) return false;
    if (list_) list_->setBounceable(false);

    if (UiAnime* inner = player_->playerOfPart(INNER)) {
        // The base picture is on the event's own sheet, which the map may have let go since its button was made.
        sheets_.holdMissionEventWnd(eventId);
        missionrows::showEventBase(inner, eventId);
        CommonUtil::setEndDateToDialog(inner, sub->getEndDate());
        if (UiPart* all = inner->makeButton("button_all:get_all", [this](UiPart*) {
                if (isTapable()) reqGetAllReward();
            })) {
            buttons_.push_back(all);
        }
        if (UiPart* help = inner->makeButton("button_all:event_tuto_1", [this](UiPart*) {
                if (!isTapable()) return;
                sheets_.holdMissionEventWnd(eventId);
                openDialogToFront(BannerEventDialog::createWithEventId(eventId), nullptr);
            })) {
            buttons_.push_back(help);
        }
    }
    makeButtonWithResultCode(player_, "button_common:close2_1", RESULT_CANCEL);
    // Runs once the list exists: it sets the event flags, puts the rows in order and reloads what
    // the base init built unsorted.
    updateListData();
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

// Called while the base init is running, so it depends on the rows made before that.
ListLayer* MissionEventDialog::makeListLayer() {
    UiAnime* inner = player_ ? player_->playerOfPart(INNER) : nullptr;
    return createListLayer(this, new MissionEventDataSource(), engine::ScrollView::Direction::Vertical, inner);
}

void MissionEventDialog::makeRewardDataList() {
    rows.clear();
    ownedRows.clear();
    EventInfo* events = EventInfo::getInstance();
    const auto* masters = events->getEventRewardMastList(eventId);
    // An event without reward masters leaves the list empty rather than failing the dialog.
    if (!masters) return;
    for (const auto& mast : *masters) {
        EventData* sub = events->getEventData(eventId, mast->eventSubId);
        // Progress and type come from the sub-event, so a master without one cannot become a row.
        if (!sub) continue;
        auto row = std::make_unique<EventRewardData>();
        row->setEventSubId(mast->eventSubId);
        row->setRewardBoxId(mast->rewardBoxId);
        row->setIndex(mast->index);
        row->setMissionText(mast->eventText);
        // Max-point events are measured by the best result and plain missions by the running
        // points. Any other type stays at 0 and is achieved only if it needs no points.
        int progress = 0;
        if (sub->getType() == EventData::MISSION_MAX_POINT) progress = sub->getMaxPoint();
        if (sub->getType() == EventData::MISSION) progress = sub->getPoint();
        row->setCurrentCount(progress);
        row->setCount(mast->needPoint);
        row->setRewardCommodityId(mast->commodityId);
        row->setRewardAmount(mast->amount);
        row->setRewardParamId(0);
        // Taken from the stored records here; later receipts are marked on the row itself by
        // applyRewards, without rebuilding the list.
        row->setReceivedReward(events->isAlreadyItem(eventId, mast->eventSubId, mast->rewardBoxId, mast->index) ? 1
                                                                                                                : 0);
        rows.push_back(row.get());
        ownedRows.push_back(std::move(row));
    }
}

void MissionEventDialog::updateListData() {
    EventData* sub = missionSubEvent(eventId);
    // The event still runs in the very millisecond of its end date, as the comparison is strict.
    eventEnded = sub && sub->getEndDate() < GameManager::getInstance()->getRealCurrentTimeInMillisec();
    eventComplete = EventInfo::getInstance()->isEventComplete(eventId);
    // The reload below asks the data source for these rows, so the order has to be settled first.
    missionevent::arrange(rows, receivedNow, eventComplete);
    if (!list_) return;
    engine::Vec2 offset = list_->getContentOffset();
    float before = list_->getContentSize().height;
    list_->reloadData();
    // Keeps the distance from the top of the list when its height changes. If the banner adds one
    // row of 120, the content grows from 1200 to 1320 and an offset of -500 becomes -620, so
    // offset plus height is 700 both times.
    offset.y += before - list_->getContentSize().height;
    list_->setContentOffset(offset, false);
}

void MissionEventDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!isTapable()) return;
    auto* row = static_cast<ListViewCell*>(cell);
    std::string button = row->tappedButton;
    // The cell remembers its button between touches, so it is cleared at once; otherwise a later
    // touch beside the button would count as another press.
    row->tappedButton.clear();
    if (button != missionrows::ROW_BUTTON) return;
    size_t index = size_t(cell->getIdx());
    // A touch on the banner ends here, as its entry is null.
    if (index >= rows.size() || !rows[index]) return;
    EventRewardData* tapped = rows[index];
    int commodity = tapped->getRewardCommodityId();
    // The two endless clover rewards are confirmed by the player first; all others are requested
    // directly.
    if (commodity != COMMODITY_ENDLESS_CLOVER_30 && commodity != COMMODITY_ENDLESS_CLOVER_60) {
        reqGetOneReward(tapped);
        return;
    }
    // The rows may be rebuilt before the question closes, so the key is what is kept.
    EventGetRewardData key(tapped->getEventSubId(), tapped->getRewardBoxId(), tapped->getIndex());
    engine::RefPtr<MissionEventDialog> self(this);
    openDialogToFront(GiftGetCloverEndlessAskDialog::create(), [self, key](EResultCode code) {
        if (code != RESULT_OK) return;
        // The row is looked up again by its key. If it is no longer listed, nothing is requested.
        for (EventRewardData* kept : rows) {
            if (kept && sameReward(key, *kept)) {
                self->reqGetOneReward(kept);
                return;
            }
        }
    });
}

// The room is checked before the request, because applyRewards credits currencies and the player's
// data could answer differently afterwards. Commodity, amount and result are copied into the
// callback, so it does not need the row any more.
void MissionEventDialog::reqGetOneReward(EventRewardData* row) {
    int commodity = row->getRewardCommodityId();
    int amount = row->getRewardAmount();
    int room = int(GameManager::getInstance()->getMyPlayerData()->checkGetItemResultCode(commodity, amount));
    engine::RefPtr<MissionEventDialog> self(this);
    reqGetReward({EventGetRewardData(row->getEventSubId(), row->getRewardBoxId(), row->getIndex())},
                 [self, commodity, amount, room] { self->showOneReward(commodity, amount, room); });
}

void MissionEventDialog::showOneReward(int commodityId, int amount, int room) {
    if (room == ROOM_OVERFLOW) {
        engine::RefPtr<MissionEventDialog> self(this);
        // reqGetReward switched tapping off, and this message is not opened through
        // openDialogToFront, so its own callback has to switch tapping on again.
        CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_OVERFLOW_ITEM"),
                                        getLocalizedString("LS_TEXT_ACCEPT_ITEM"), CommonDialog::TYPE_CLOSE,
                                        [self](EResultCode) { self->setTapable(true); });
        return;
    }
    openDialogToFront(RewardGetDialog::createWithCommodityId(commodityId, amount), nullptr);
}

void MissionEventDialog::reqGetAllReward() {
    std::vector<EventGetRewardData> keys = missionevent::pickAll(rows);
    // With nothing to receive no request is sent, and tapping stays on because reqGetReward was
    // never entered.
    if (keys.empty()) return;
    engine::RefPtr<MissionEventDialog> self(this);
    reqGetReward(keys, [self] {
        std::vector<RewardData*> list;
        // The pointers are lent: the dialog's rewards member owns the entries until the next
        // applyRewards clears it.
        for (const auto& reward : self->rewards) list.push_back(reward.get());
        self->openDialogToFront(RewardGetListDialog::createWithCommodityId(list), nullptr);
    });
}

// Both ways of receiving come through here. On success the order is fixed: applyRewards marks the
// rows and records the keys, updateListData sorts by them, and after opens its dialog over a list
// that is already up to date.
void MissionEventDialog::reqGetReward(const std::vector<EventGetRewardData>& keys, std::function<void()> after) {
    // Whatever the previous request received now counts as received before, so those rows move to
    // the last group at the next sort.
    receivedNow.clear();
    setTapable(false);
    // The reference keeps the dialog alive until the answer; keys and after are held by value for
    // the same wait.
    engine::RefPtr<MissionEventDialog> self(this);
    HttpInfo::getInstance()->reqEventGetReward(
        [self, keys, after = std::move(after)](HttpData* data) {
            // An ended event gives nothing: no row is marked, nothing is credited and after does
            // not run. The notice opens over this dialog, which stays.
            if (data && data->_systemResultCode == SERVER_EVENT_ENDED) {
                self->openDialogToFront(EventEndDialog::create(), nullptr);
                return;
            }
            self->applyRewards(keys);
            self->updateListData();
            if (after) after();
        },
        eventId, keys);
}

void MissionEventDialog::applyRewards(const std::vector<EventGetRewardData>& keys) {
    // Only this request's rewards may show in the list dialog, so the previous ones go first.
    rewards.clear();
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    for (const EventGetRewardData& key : keys) {
        // Recorded even for a reward without a master, so that its row is shown as received just
        // now.
        receivedNow.push_back(key);
        HalvexSdkInterface::SetLastEventReason("任务获得奖励");
        // The server gave it, so its row is received even when its master is missing here.
        for (EventRewardData* row : rows) {
            if (row && sameReward(key, *row)) row->setReceivedReward(1);
        }
        // Each key names its own reward box; a reward without its master credits nothing.
        EventRewardMast* mast = missionevent::masterOf(eventId, key);
        if (!mast) continue;
        // Only these three are added to the player's data here. Other commodities still go into
        // the rewards to be shown, but their amounts are not changed by this method.
        if (mast->commodityId == COMMODITY_GACHA_POINT || mast->commodityId == COMMODITY_COIN ||
            mast->commodityId == COMMODITY_RUBY) {
            me->addCommodity(mast->commodityId, mast->amount);
        }
        missionrows::mergeReward(rewards, mast->commodityId, mast->paramId, mast->amount);
    }
}
