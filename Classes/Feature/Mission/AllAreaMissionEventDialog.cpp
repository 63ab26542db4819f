// The all-area mission list: rows from the event's open mission groups and the player's progress, a look per
// kind of mission event, the tutorial of the whimsical missions, the request of the all-area missions, and
// the garden's own pop-ups for garden rewards.
#include "Feature/Mission/AllAreaMissionEventDialog.h"
#include "Core/TutorialManager.h"

#include "Core/GameManager.h"
#include "Data/Info/EventAllAreaMissionData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/Readied.h"
#include "Feature/Garden/GardenRewardDialog.h"
#include "Feature/Mission/MissionRows.h"
#include "Net/HttpInfo.h"
#include "UI/RewardListDialogs.h"

namespace {

// Supplies MissionListDialog with what is particular to an event's all-area missions: the look,
// the rows, the progress, the request and the pop-ups. createWithEventId leads to initWithEventId,
// which stores the event's id and type before the shared list is set up, since the look getters
// and event() read them. Masters and progress come from EventInfo under the all-area mission id,
// and the player's data is asked only whether a reward fits and may be taken in bulk. The event
// type selects the look, the tutorial and the pop-up for many rewards, while the commodity selects
// the pop-up for one.
PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

// Which project, pack, motion and content part each kind of mission event uses.
struct Look {
    // The five strings belong together, since motion and content are names inside the project of
    // the same row; a new look needs all of them.
    const char* ssbp;
    const char* dataKey;
    const char* ssae;
    const char* motion;
    const char* content;
};

const Look& lookOf(int eventType) {
    // The looks are static so that the reference returned outlives the call. WHIMSICAL and EVENT
    // share project and pack and differ only in motion and content part.
    static const Look GARDEN{"ui/ui_garden_mission.ssbp", "ui_garden_mission", "anm_dlg_mission_garden",
                             "dlg_mission_garden", "dlg_mission_garden"};
    static const Look WHIMSICAL{"ui/ui_menu_mission.ssbp", "ui_menu_mission", "anm_dlg_mission_event",
                                "dlg_mission_kimagure", "dlg_mission_event:dlg_mission__2"};
    static const Look EVENT{"ui/ui_menu_mission.ssbp", "ui_menu_mission", "anm_dlg_mission_event", "dlg_mission_event",
                            "dlg_mission_event:dlg_mission__1"};
    if (eventType == EventData::ALL_AREA_MISSION_3) return GARDEN;
    if (eventType == EventData::ALL_AREA_MISSION) return WHIMSICAL;
    // Any type not named above takes the event list's look, so a new event type shows that until
    // it gets its own case.
    return EVENT;
}

}  // namespace

namespace allareamission {

void sortRows(std::vector<MissionData*>& list, const std::vector<int>& now) {
    // The getter passed along tells the shared sorting which id of a row to look for in `now`;
    // pickAll below hands over the same one.
    missionrows::sortRows(list, now, &MissionData::getAllAreaMissionId);
}

std::vector<int> pickAll(const std::vector<MissionData*>& list, const std::function<bool(int)>& bulk,
                         const std::function<int(int, int)>& room) {
    return missionrows::pickAll(list, bulk, room, &MissionData::getAllAreaMissionId);
}

}  // namespace allareamission

AllAreaMissionEventDialog::AllAreaMissionEventDialog() : MissionListDialog("区域任务获取", nullptr) {}

AllAreaMissionEventDialog* AllAreaMissionEventDialog::createWithEventId(const std::string& eventId, int eventType) {
    // The constructor is private, so dialogs are made here, where construction and the init with
    // the event's id and type are tied together.
    return engine::readied(new AllAreaMissionEventDialog(), &AllAreaMissionEventDialog::initWithEventId, eventId,
                           eventType);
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
    // Both members must be set before event() and initList: event() looks up by them, and the
    // getters for project, motion and content depend on the type.
    eventId = id;
    eventType = type;
    // An event that is not found gives the end date 0 instead of stopping the dialog.
    EventData* ending = event();
    // Only the event mission list shows the event's own base picture and rules.
    return initList(ending ? ending->getEndDate() : 0, type == EventData::ALL_AREA_MISSION_2);
}

void AllAreaMissionEventDialog::opened() {
    setTapable(true);
    if (eventType != EventData::ALL_AREA_MISSION) return;
    TutorialInfo* tutorials = TutorialInfo::getInstance();
    // The tutorial starts only when its master exists, the player is not on an event map and it
    // has not been completed; otherwise the list simply opens.
    if (tutorials->getTutorialMast(TutorialManager::TUTORIAL_MISSION) && !GameData::getInstance()->isEventMap() &&
        !tutorials->isCompletedTutorial(TutorialManager::TUTORIAL_MISSION)) {
        startTutorial(TutorialManager::TUTORIAL_MISSION);
    }
}

EventData* AllAreaMissionEventDialog::event() {
    return EventInfo::getInstance()->getEventData(eventId, EventData::EEventType(eventType));
}

void AllAreaMissionEventDialog::addRows(std::vector<std::unique_ptr<MissionData>>& rows) {
    // Rows follow the order in which EventInfo returns the masters, each joined with the progress
    // found under the same mission id.
    for (EventAllAreaMissionMast* mast : EventInfo::getInstance()->getEventAllAreaMissionMast(eventId)) {
        rows.push_back(missionrows::makeRow(&MissionData::setAllAreaMissionId, mast->eventAllAreaMissionId, *mast,
                                            progressOf(mast->eventAllAreaMissionId)));
    }
}

std::optional<missionrows::Reward> AllAreaMissionEventDialog::rewardOf(int id) {
    return missionrows::rewardOf(EventInfo::getInstance()->eventAllAreaMissionMastMap.find(id));
}

EventAllAreaMissionData* AllAreaMissionEventDialog::progressOf(int id) {
    return EventInfo::getInstance()->getEventAllAreaMissionData(id);
}

void AllAreaMissionEventDialog::sendRewardRequest(const std::vector<int>& ids, std::function<void(HttpData*)> answer) {
    // The event id travels with the mission ids, so all ids of one request must belong to this
    // dialog's event.
    HttpInfo::getInstance()->reqGetAllAreaMissionReward(answer, ids, eventId);
}

void AllAreaMissionEventDialog::addCompleteCount(int missions) {
    EventInfo::getInstance()->addAllAreaMissionCompleteCount(eventId, missions);
}

int AllAreaMissionEventDialog::roomFor(int commodityId, int total) {
    // Despite the name, the result is the check's result code as an int, not a free amount.
    // `total` is the whole quantity to be received: rewards of 3 and 5 of one commodity must be
    // asked as 8 to be judged together.
    return int(me()->checkGetItemResultCode(commodityId, total));
}

bool AllAreaMissionEventDialog::takesInBulk(int commodityId) {
    return me()->checkMultiGetItem(commodityId);
}

BaseWnd* AllAreaMissionEventDialog::rewardDialog(const missionrows::Reward& reward) {
    // Decided by the commodity, not by the event type: garden material opens the garden's pop-up
    // from any of the three lists, and its paramId goes along, which the amount alone could not
    // replace.
    if (reward.commodityId != COMMODITY_GARDEN_MATERIAL) return MissionListDialog::rewardDialog(reward);
    return GardenRewardDialog::createWithCommodityId(reward.commodityId, reward.amount, reward.paramId);
}

BaseWnd* AllAreaMissionEventDialog::rewardListDialog(const std::vector<RewardData*>& list) {
    // Decided by the event type, unlike rewardDialog. Garden material in an ALL_AREA_MISSION_2
    // event therefore opens the garden's pop-up when received alone, but the common list when
    // several rewards arrive together.
    if (eventType != EventData::ALL_AREA_MISSION_3) return MissionListDialog::rewardListDialog(list);
    return GardenRewardGetListDialog::createWithCommodityId(list);
}
