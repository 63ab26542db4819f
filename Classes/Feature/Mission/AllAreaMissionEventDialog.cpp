// The all-area mission list: rows from the event's open mission groups ranked by the player's progress, one
// reward (after the endless-clover question) or every reward that still fits received through the server and
// added to the player at once, and the pop-ups that tell what came.
#include "Feature/Mission/AllAreaMissionEventDialog.h"

#include <algorithm>

#include "App/GameManager.h"
#include "App/ResourcesManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/Readied.h"
#include "Feature/Event/EventEndDialog.h"
#include "Feature/Garden/GardenRewardDialog.h"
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

constexpr int NOT_COUNTED_TYPE = 9100;
constexpr int CODE_EVENT_ENDED = 10902;
constexpr int NO_ROOM = 26;
const engine::Size ROW_SIZE(580, 120);

// The list of the one open dialog; a null first entry is the all-complete banner.
std::vector<std::unique_ptr<MissionData>> ownedRows;
std::vector<MissionData*> rowList;
std::vector<int> receivedNow;
bool eventEnded = false;
bool allComplete = false;

bool isReceivedNow(int id) {
    return std::find(receivedNow.begin(), receivedNow.end(), id) != receivedNow.end();
}

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

EventAllAreaMissionMast* missionMast(int id) {
    return EventInfo::getInstance()->eventAllAreaMissionMastMap.find(id);
}

bool isEndlessClover(int commodity) {
    return commodity == int(ECommodity::UNLIMITED_CLOVER) || commodity == int(ECommodity::UNLIMITED_CLOVER_2);
}

missionrows::State stateOf(MissionData& row) {
    return missionrows::rowState(row, isReceivedNow(row.getAllAreaMissionId()), eventEnded);
}

// Which project, pack, motion and content part each kind of mission event uses.
struct Look {
    const char* ssbp;
    const char* dataKey;
    const char* ssae;
    const char* motion;
    const char* content;
};

const Look& lookOf(int eventType) {
    static const Look GARDEN{"ui/ui_garden_mission.ssbp", "ui_garden_mission", "anm_dlg_mission_garden",
                             "dlg_mission_garden", "dlg_mission_garden"};
    static const Look WHIMSICAL{"ui/ui_menu_mission.ssbp", "ui_menu_mission", "anm_dlg_mission_event",
                                "dlg_mission_kimagure", "dlg_mission_event:dlg_mission__2"};
    static const Look EVENT{"ui/ui_menu_mission.ssbp", "ui_menu_mission", "anm_dlg_mission_event", "dlg_mission_event",
                            "dlg_mission_event:dlg_mission__1"};
    if (eventType == EventData::ALL_AREA_MISSION_3) return GARDEN;
    if (eventType == EventData::ALL_AREA_MISSION) return WHIMSICAL;
    return EVENT;
}

class MissionEventDataSource : public _ListDataSource {
public:
    explicit MissionEventDataSource(std::string dataKey) : dataKey(std::move(dataKey)) {}
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t) override { return ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override { return ssize_t(rowList.size()); }
    std::string getDataKey() override { return dataKey; }
    std::string getAnmName(ssize_t index) override {
        return index == 0 && allComplete ? "set_mission_complete/set_mission_complete" : "set_mission/set_mission";
    }
    void getBtnVec(std::vector<std::string>& names) override { names.push_back(missionrows::ROW_BUTTON); }
    // The all-complete banner has no receive button.
    void getBtnVec(std::vector<std::string>& names, ssize_t index) override {
        if (rowList.at(size_t(index))) getBtnVec(names);
    }
    void playerSetting(UiAnime* player, ssize_t index) override {
        MissionData* row = rowList.at(size_t(index));
        if (!row) return;
        missionrows::showReward(player, row->getRewardCommodityId(), row->getRewardAmount(), row->getRewardParamId(),
                                true);
        missionrows::showText(player, row->getMissionText(), row->getCurrentCount(), row->getCount());
        missionrows::showState(player, stateOf(*row));
    }

private:
    std::string dataKey;
};

}  // namespace

namespace allareamission {

void sortRows(std::vector<MissionData*>& list, const std::vector<int>& now) {
    missionrows::sortRows(list, now, &MissionData::getAllAreaMissionId);
}

std::vector<int> pickAll(const std::vector<MissionData*>& list, const std::function<bool(int)>& bulk,
                         const std::function<int(int, int)>& room) {
    return missionrows::pickAll(list, bulk, room, &MissionData::getAllAreaMissionId);
}

}  // namespace allareamission

const std::vector<MissionData*>& AllAreaMissionEventDialog::rows() {
    return rowList;
}

AllAreaMissionEventDialog* AllAreaMissionEventDialog::createWithEventId(const std::string& eventId, int eventType) {
    return engine::readied(new AllAreaMissionEventDialog(), &AllAreaMissionEventDialog::initWithEventId, eventId,
                           eventType);
}

AllAreaMissionEventDialog::~AllAreaMissionEventDialog() {
    rowList.clear();
    ownedRows.clear();
    receivedNow.clear();
}

std::string AllAreaMissionEventDialog::getSsbpPath() {
    return lookOf(eventType).ssbp;
}
std::string AllAreaMissionEventDialog::getDataKey() {
    return lookOf(eventType).dataKey;
}
std::string AllAreaMissionEventDialog::getSsaeName() {
    return lookOf(eventType).ssae;
}
std::string AllAreaMissionEventDialog::getMotionName() {
    return lookOf(eventType).motion;
}
std::string AllAreaMissionEventDialog::getLayoutName() {
    return lookOf(eventType).content;
}

bool AllAreaMissionEventDialog::initWithEventId(const std::string& id, int type) {
    eventId = id;
    eventType = type;
    receivedNow.clear();
    rowList.clear();
    ownedRows.clear();
    allComplete = false;
    EventData* event = EventInfo::getInstance()->getEventData(id, EventData::EEventType(type));
    if (!UiListBaseDialog::init()) return false;
    if (list_) list_->setBounceable(false);

    UiAnime* content = player_->playerOfPart(getLayoutName());
    if (content) {
        if (type == EventData::ALL_AREA_MISSION_2) missionrows::showEventBase(content, eventId);
        CommonUtil::setEndDateToDialog(content, event ? event->getEndDate() : 0);
        content->makeButton("button_all:get_all", [this](UiPart*) {
            if (isTapable()) reqGetAllReward();
        });
        if (type == EventData::ALL_AREA_MISSION_2) {
            content->makeButton("button_all:event_tuto_1", [this](UiPart*) {
                if (!isTapable()) return;
                // The rules picture is on the event's own sheet.
                ResourcesManager::getInstance()->loadMissionEventWndTexture(eventId);
                openDialogToFront(BannerEventDialog::createWithEventId(eventId), nullptr);
            });
        }
    }
    makeButtonWithResultCode(player_, "button_common:close2_1", RESULT_CANCEL);
    updateListData();
    if (list_) scrollBar_ = ScrollBarView::createWithView(list_, ScrollBarView::VERTICAL_TRACK);
    return true;
}

void AllAreaMissionEventDialog::opened() {
    setTapable(true);
    if (eventType != EventData::ALL_AREA_MISSION) return;
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    if (tutorials->getTutorialMast(MISSION_TUTORIAL) && !GameData::getInstance()->isEventMap() &&
        !tutorials->isCompletedTutorial(MISSION_TUTORIAL)) {
        startTutorial(MISSION_TUTORIAL);
    }
}

ListLayer* AllAreaMissionEventDialog::makeListLayer() {
    UiAnime* content = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    return createListLayer(this, new MissionEventDataSource(getDataKey()), engine::ScrollView::Direction::Vertical,
                           content);
}

void AllAreaMissionEventDialog::updateListData() {
    rowList.clear();
    ownedRows.clear();
    EventInfo* events = EventInfo::getInstance();
    EventData* event = events->getEventData(eventId, EventData::EEventType(eventType));
    eventEnded = event && event->getEndDate() < GameManager::getInstance()->getRealCurrentTimeInMillisec();
    for (EventAllAreaMissionMast* mast : events->getEventAllAreaMissionMast(eventId)) {
        auto row = std::make_unique<MissionData>();
        const EventAllAreaMissionData* progress = events->getEventAllAreaMissionData(mast->eventAllAreaMissionId);
        row->setAllAreaMissionId(mast->eventAllAreaMissionId);
        row->setMissionText(mast->missionText);
        row->setCurrentCount(progress ? progress->getCurrentCount() : 0);
        row->setCount(mast->count);
        row->setRewardCommodityId(mast->rewardCommodityId);
        row->setRewardParamId(mast->rewardParamId);
        row->setRewardAmount(mast->rewardAmount);
        row->setReceivedReward(progress ? progress->getIsReceivedReward() : 0);
        rowList.push_back(row.get());
        ownedRows.push_back(std::move(row));
    }
    allareamission::sortRows(rowList, receivedNow);
    allComplete = !rowList.empty() && std::none_of(rowList.begin(), rowList.end(),
                                                   [](MissionData* row) { return row->getReceivedReward() == 0; });
    if (allComplete) rowList.insert(rowList.begin(), nullptr);
    if (list_) list_->reloadDataKeepingTop();
}

void AllAreaMissionEventDialog::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (!isTapable()) return;
    auto* row = static_cast<ListViewCell*>(cell);
    std::string button = row->tappedButton;
    row->tappedButton.clear();
    if (button != missionrows::ROW_BUTTON) return;
    MissionData* mission = rowList.at(size_t(cell->getIdx()));
    if (!mission) return;
    // The rows are rebuilt by every receive, so what the question's answer needs is copied.
    int id = mission->getAllAreaMissionId();
    int commodity = mission->getRewardCommodityId();
    int amount = mission->getRewardAmount();
    auto receive = [id, commodity, amount](AllAreaMissionEventDialog* self) {
        self->receiveOne(id, int(me()->checkGetItemResultCode(commodity, amount)));
    };
    if (isEndlessClover(commodity)) {
        engine::RefPtr<AllAreaMissionEventDialog> self(this);
        openDialogToFront(GiftGetCloverEndlessAskDialog::create(), [self, receive](EResultCode code) {
            if (code == RESULT_OK) receive(self.get());
        });
        return;
    }
    receive(this);
}

void AllAreaMissionEventDialog::receiveOne(int id, int roomCode) {
    engine::RefPtr<AllAreaMissionEventDialog> self(this);
    reqGetReward({id}, [self, id, roomCode] { self->showOneReward(id, roomCode); });
}

void AllAreaMissionEventDialog::showOneReward(int id, int roomCode) {
    if (roomCode == NO_ROOM) {
        missionrows::showNoRoom(this);
        return;
    }
    EventAllAreaMissionMast* mast = missionMast(id);
    if (!mast) {
        setTapable(true);
        return;
    }
    switch (ECommodity(mast->rewardCommodityId)) {
        case ECommodity::MIPO:
            CommonUtil::onGetMipoCommon(this, mast->rewardParamId, nullptr);
            break;
        case ECommodity::MULTI_RECEIVE:
            openDialogToFront(GardenRewardDialog::createWithCommodityId(mast->rewardCommodityId, mast->rewardAmount,
                                                                        mast->rewardParamId),
                              nullptr);
            break;
        default:
            openDialogToFront(
                RewardGetDialog::createWithParamId(mast->rewardCommodityId, mast->rewardAmount, mast->rewardParamId),
                nullptr);
            break;
    }
}

void AllAreaMissionEventDialog::reqGetAllReward() {
    PlayerData* player = me();
    std::vector<int> ids = allareamission::pickAll(
        rowList, [player](int commodity) { return player->checkMultiGetItem(commodity); },
        [player](int commodity, int total) { return int(player->checkGetItemResultCode(commodity, total)); });
    if (ids.empty()) {
        openDialogToFront(GiftFailGetAllDialog::create(), nullptr);
        return;
    }
    engine::RefPtr<AllAreaMissionEventDialog> self(this);
    openDialogToFront(GiftAskGetAllDialog::create(), [self, ids](EResultCode code) {
        if (code != RESULT_OK) return;
        self->reqGetReward(ids, [self] {
            std::vector<RewardData*> list;
            for (const auto& reward : self->rewards) list.push_back(reward.get());
            if (self->eventType == EventData::ALL_AREA_MISSION_3) {
                self->openDialogToFront(GardenRewardGetListDialog::createWithCommodityId(list), nullptr);
            } else {
                self->openDialogToFront(RewardGetListDialog::createWithCommodityId(list), nullptr);
            }
        });
    });
}

void AllAreaMissionEventDialog::reqGetReward(const std::vector<int>& ids, std::function<void()> then) {
    setTapable(false);
    engine::RefPtr<AllAreaMissionEventDialog> self(this);
    HttpInfo::getInstance()->reqGetAllAreaMissionReward(
        [self, ids, then = std::move(then)](HttpData* data) {
            if (data && data->_systemResultCode == CODE_EVENT_ENDED) {
                self->openDialogToFront(EventEndDialog::create(), nullptr);
                return;
            }
            self->receiveReward(ids);
            self->updateListData();
            if (then) then();
        },
        ids, eventId);
}

void AllAreaMissionEventDialog::receiveReward(const std::vector<int>& ids) {
    rewards.clear();
    HalvexSdkInterface::SetLastEventReason("区域任务获取");
    EventInfo* events = EventInfo::getInstance();
    int counted = 0;
    for (int id : ids) {
        receivedNow.push_back(id);
        EventAllAreaMissionMast* mast = missionMast(id);
        if (!mast) continue;
        int commodity = mast->rewardCommodityId;
        if (commodity != int(ECommodity::MIPO) && commodity != int(ECommodity::MEDAL)) {
            me()->addCommodity(commodity, mast->rewardAmount);
        }
        if (EventAllAreaMissionData* progress = events->getEventAllAreaMissionData(id))
            progress->setIsReceivedReward(1);
        missionrows::mergeReward(rewards, mast->rewardCommodityId, mast->rewardParamId, mast->rewardAmount);
        if (mast->missionType != NOT_COUNTED_TYPE) ++counted;
    }
    if (counted >= 1) events->addAllAreaMissionCompleteCount(eventId, counted);
}
