// The area-mission list of an area event: rows built from the masters and the player's progress, sorted so
// that rewards received in this opening stay in place, one or all rewards received through the server and
// applied here, and the pop-ups that tell what came.
#include "Feature/Event/EventAreaMissionDialog.h"

#include <algorithm>

#include "App/EventManager.h"
#include "App/GameEvent.h"
#include "App/GameManager.h"
#include "App/ResourcesManager.h"
#include "Data/Info/EventAllAreaMissionData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Engine/Base/Readied.h"
#include "Feature/Event/EventEndDialog.h"
#include "Feature/Gift/GiftDialogs.h"
#include "Feature/Mission/MissionRows.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/RewardGetDialog.h"
#include "UI/RewardListDialogs.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* INNER = "dlg_mission_event:dlg_mission__1";
constexpr const char* ROW_BUTTON = "button_all:get_1";
constexpr int PIECE = 801;
constexpr int TITLE = 1501;
constexpr int ENDLESS_CLOVER_1 = 110;
constexpr int ENDLESS_CLOVER_2 = 111;
constexpr int EVENT_POINT = 270001;
constexpr int NOT_COUNTED_TYPE = 9100;
constexpr int CODE_EVENT_ENDED = 10902;
const engine::Size ROW_SIZE(580, 120);

// The list of the one open dialog; a null first entry is the banner shown once every reward is received.
std::vector<std::unique_ptr<EventAreaMissionData>> ownedRows;
std::vector<EventAreaMissionData*> rows;
std::vector<int> receivedNow;
bool eventEnded = false;
bool allReceived = false;

bool isReceivedNow(int id) {
    return std::find(receivedNow.begin(), receivedNow.end(), id) != receivedNow.end();
}

EventAreaMissionMast* missionMast(int id) {
    return EventInfo::getInstance()->eventAreaMissionMastMap.find(id);
}

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

void clearRows() {
    rows.clear();
    ownedRows.clear();
}

class MissionEventDataSource : public _ListDataSource {
public:
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rows.size()); }
    std::string getDataKey() override { return "ui_menu_mission"; }
    std::string getAnmName(ssize_t index) override {
        return index == 0 && allReceived ? "set_mission_complete/set_mission_complete" : "set_mission/set_mission";
    }
    void getBtnVec(std::vector<std::string>& names) override;
    // The all-complete banner has no receive button.
    void getBtnVec(std::vector<std::string>& names, ssize_t index) override {
        if (rows.at(size_t(index))) getBtnVec(names);
    }
    void playerSetting(UiAnime* player, ssize_t index) override;
};

void MissionEventDataSource::getBtnVec(std::vector<std::string>& names) {
    static const std::string BUTTON = ROW_BUTTON;
    names.push_back(BUTTON);
}

void MissionEventDataSource::playerSetting(UiAnime* player, ssize_t index) {
    EventAreaMissionData* row = rows.at(size_t(index));
    if (!row) return;
    missionrows::showReward(player, row->getRewardCommodityId(), row->getRewardAmount(), row->getRewardParamId(), true);
    missionrows::showText(player, row->getMissionText(), row->getCurrentCount(), row->getCount());
    missionrows::showState(player,
                           areamission::rowState(*row, isReceivedNow(row->getEventAreaMissionId()), eventEnded));
}

}  // namespace

namespace areamission {

void sortRows(std::vector<EventAreaMissionData*>& list, const std::vector<int>& now) {
    missionrows::sortRows(list, now, &EventAreaMissionData::getEventAreaMissionId);
}

std::vector<int> pickAll(const std::vector<EventAreaMissionData*>& list, const std::function<bool(int)>& bulk,
                         const std::function<int(int, int)>& room) {
    return missionrows::pickAll(list, bulk, room, &EventAreaMissionData::getEventAreaMissionId);
}

RowState rowState(EventAreaMissionData& row, bool now, bool ended) {
    return missionrows::rowState(row, now, ended);
}

}  // namespace areamission

EventAreaMissionDialog* EventAreaMissionDialog::createWithEventId(const std::string& eventId) {
    return engine::readied(new EventAreaMissionDialog(), &EventAreaMissionDialog::initWithEventId, eventId);
}

EventAreaMissionDialog::~EventAreaMissionDialog() {
    clearRows();
    receivedNow.clear();
}

bool EventAreaMissionDialog::initWithEventId(const std::string& id) {
    receivedNow.clear();
    eventId = id;
    EventData* area = EventInfo::getInstance()->getEventData(id, EventData::AREA);
    if (!area) return false;
    eventSubId = area->getEventSubId();
    // The list is built in init, so the rows have to be known first.
    updateRowsOnly();
    if (!UiListBaseDialog::init()) return false;
    if (list_) list_->setBounceable(false);
    reloadKeepingTop();

    UiAnime* inner = player_->playerOfPart(INNER);
    if (inner) {
        missionrows::showEventBase(inner, eventId);
        CommonUtil::setEndDateToDialog(inner, area->getEndDate());
        inner->makeButton("button_all:get_all", [this](UiPart*) {
            if (isTapable()) reqGetAllReward();
        });
        inner->makeButton("button_all:event_tuto_1", [this](UiPart*) {
            if (!isTapable()) return;
            // The rules picture is on the event's own sheet.
            ResourcesManager::getInstance()->loadMissionEventWndTexture(eventId);
            openDialogToFront(BannerEventDialog::createWithEventId(eventId), nullptr);
        });
    }
    makeButtonWithResultCode(player_, "button_common:close2_1", RESULT_CANCEL);
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

ListLayer* EventAreaMissionDialog::makeListLayer() {
    UiAnime* inner = player_ ? player_->playerOfPart(INNER) : nullptr;
    return createListLayer(this, new MissionEventDataSource(), engine::ScrollView::Direction::Vertical, inner);
}

void EventAreaMissionDialog::updateRowsOnly() {
    clearRows();
    EventInfo* events = EventInfo::getInstance();
    EventData* area = events->getEventData(eventId, EventData::AREA);
    eventEnded = area && area->getEndDate() < GameManager::getInstance()->getRealCurrentTimeInMillisec();
    for (EventAreaMissionMast* mast : events->getEventAreaMissionMast(eventId, eventSubId)) {
        auto row = std::make_unique<EventAreaMissionData>();
        const EventAllAreaMissionData* progress = events->getEventAreaMissionData(mast->eventAreaMissionId);
        row->setEventAreaMissionId(mast->eventAreaMissionId);
        row->setMissionText(mast->missionText);
        row->setCurrentCount(progress ? progress->getCurrentCount() : 0);
        row->setCount(mast->count);
        row->setRewardCommodityId(mast->rewardCommodityId);
        row->setRewardParamId(mast->rewardParamId);
        row->setRewardAmount(mast->rewardAmount);
        row->setReceivedReward(progress ? progress->getIsReceivedReward() : 0);
        rows.push_back(row.get());
        ownedRows.push_back(std::move(row));
    }
    areamission::sortRows(rows, receivedNow);
    allReceived = !rows.empty() && std::none_of(rows.begin(), rows.end(), [](EventAreaMissionData* row) {
        return row->getReceivedReward() == 0;
    });
    if (allReceived) rows.insert(rows.begin(), nullptr);
}

void EventAreaMissionDialog::reloadKeepingTop() {
    if (list_) list_->reloadDataKeepingTop();
}

void EventAreaMissionDialog::updateListData() {
    updateRowsOnly();
    reloadKeepingTop();
}

int EventAreaMissionDialog::checkGetItemResultCode(int commodityId, int amount) {
    int code = EventInfo::getInstance()->checkGetEventPointResultCode(eventId, commodityId, amount);
    if (code != 30) return code;
    return int(me()->checkGetItemResultCode(commodityId, amount));
}

void EventAreaMissionDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    HalvexSdkInterface::SetLastEventReason("区域时间TOUCH获取");
    auto* row = static_cast<ListViewCell*>(cell);
    if (!isTapable()) return;
    std::string button = row->tappedButton;
    row->tappedButton.clear();
    if (button != ROW_BUTTON) return;
    size_t index = size_t(cell->getIdx());
    if (index >= rows.size() || !rows[index]) return;
    // The row may be rebuilt before a question closes, so its id is what is kept.
    int id = rows[index]->getEventAreaMissionId();
    int commodity = rows[index]->getRewardCommodityId();
    engine::RefPtr<EventAreaMissionDialog> self(this);
    auto receiveKept = [self, id](EResultCode code) {
        if (code != RESULT_OK) return;
        for (EventAreaMissionData* kept : rows) {
            if (kept && kept->getEventAreaMissionId() == id) self->reqGetOneReward(kept);
        }
    };
    if (commodity == ENDLESS_CLOVER_1 || commodity == ENDLESS_CLOVER_2) {
        openDialogToFront(GiftGetCloverEndlessAskDialog::create(), receiveKept);
    } else if (EventInfo::getInstance()->isEventPointCommodityId(eventId, commodity) &&
               checkGetItemResultCode(EVENT_POINT, rows[index]->getRewardAmount()) == 26) {
        openDialogToFront(EventPointFullDialog::create(), receiveKept);
    } else {
        reqGetOneReward(rows[index]);
    }
}

void EventAreaMissionDialog::reqGetOneReward(EventAreaMissionData* row) {
    int id = row->getEventAreaMissionId();
    int commodity = row->getRewardCommodityId();
    int code = commodity == EVENT_POINT ? 22 : checkGetItemResultCode(commodity, row->getRewardAmount());
    engine::RefPtr<EventAreaMissionDialog> self(this);
    reqGetReward({id}, [self, id, code] { self->showOneReward(id, code); });
}

void EventAreaMissionDialog::showOneReward(int id, int code) {
    if (code == 26) {
        missionrows::showNoRoom(this);
        return;
    }
    EventAreaMissionMast* mast = missionMast(id);
    if (!mast) {
        setTapable(true);
        return;
    }
    if (mast->rewardCommodityId == PIECE) {
        // The piece's result dialogs may all be missing, so the list is freed again however the flow ends.
        engine::RefPtr<EventAreaMissionDialog> self(this);
        CommonUtil::onGetMipoCommon(this, mast->rewardParamId, [self](EResultCode) { self->setTapable(true); });
        return;
    }
    openDialogToFront(
        RewardGetDialog::createWithParamId(mast->rewardCommodityId, mast->rewardAmount, mast->rewardParamId), nullptr);
}

void EventAreaMissionDialog::reqGetAllReward() {
    PlayerData* player = me();
    std::vector<int> ids = areamission::pickAll(
        rows, [player](int commodity) { return commodity == EVENT_POINT || player->checkMultiGetItem(commodity); },
        [this](int commodity, int total) { return checkGetItemResultCode(commodity, total); });
    if (ids.empty()) {
        openDialogToFront(GiftFailGetAllDialog::create(), nullptr);
        return;
    }
    engine::RefPtr<EventAreaMissionDialog> self(this);
    openDialogToFront(GiftAskGetAllDialog::create(), [self, ids](EResultCode code) {
        if (code != RESULT_OK) return;
        self->reqGetReward(ids, [self] {
            std::vector<RewardData*> list;
            for (const auto& reward : self->rewards) list.push_back(reward.get());
            self->openDialogToFront(RewardGetListDialog::createWithCommodityId(list), nullptr);
        });
    });
}

void EventAreaMissionDialog::reqGetReward(const std::vector<int>& ids, std::function<void()> after) {
    setTapable(false);
    engine::RefPtr<EventAreaMissionDialog> self(this);
    HttpInfo::getInstance()->reqGetEventAreaMissionReward(
        [self, ids, after = std::move(after)](HttpData* data) {
            if (data && data->_systemResultCode == CODE_EVENT_ENDED) {
                self->openDialogToFront(EventEndDialog::create(), nullptr);
                return;
            }
            self->receiveReward(ids);
            self->updateListData();
            EventManager::dispatch(GameEvent::UPDATE_AREA_MISSION);
            if (after) after();
        },
        ids, eventId);
}

void EventAreaMissionDialog::receiveReward(const std::vector<int>& ids) {
    rewards.clear();
    HalvexSdkInterface::SetLastEventReason("区域事件获取");
    EventInfo* events = EventInfo::getInstance();
    int counted = 0;
    for (int id : ids) {
        receivedNow.push_back(id);
        EventAreaMissionMast* mast = missionMast(id);
        if (!mast) continue;
        int commodity = mast->rewardCommodityId;
        if (commodity != PIECE && commodity != TITLE) {
            if (commodity == EVENT_POINT) {
                EventManager::dispatch(GameEvent::UPDATE_EVENT_POINT);
            } else {
                me()->addCommodity(commodity, mast->rewardAmount);
            }
        }
        if (EventAllAreaMissionData* progress = events->getEventAreaMissionData(id)) progress->setIsReceivedReward(1);
        missionrows::mergeReward(rewards, mast->rewardCommodityId, mast->rewardParamId, mast->rewardAmount);
        if (mast->missionType != NOT_COUNTED_TYPE) ++counted;
    }
    if (counted >= 1) events->addAreaMissionCompleteCount(eventId, eventSubId, counted);
}

EventPointFullDialog* EventPointFullDialog::create() {
    return engine::readied(new EventPointFullDialog(), &EventPointFullDialog::init);
}

void EventPointFullDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({"dlg_eventpoint_full:dlg_eventp_1", "button_common:ok_1", RESULT_OK});
    rows.push_back({"dlg_eventpoint_full:dlg_eventp_1", "button_common:cancel_1", RESULT_CANCEL});
}
