// The area-mission list of an area event: rows from the masters of the event's area and the player's
// progress, the event-point rewards that ask before they would fill the point event's store, the request of
// the area missions, and the map told of every received reward.
#include "Feature/Event/EventAreaMissionDialog.h"

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/EventAllAreaMissionData.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Readied.h"
#include "Feature/Mission/MissionRows.h"
#include "Net/HttpInfo.h"

namespace {

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

}  // namespace

namespace areamission {

// The shared mission code does the work; the getter passed along tells it which id of this row
// type to compare with the received ones.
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

EventAreaMissionDialog::EventAreaMissionDialog() : MissionListDialog("区域事件获取", "区域时间TOUCH获取") {}

EventAreaMissionDialog* EventAreaMissionDialog::createWithEventId(const std::string& eventId) {
    return engine::readied(new EventAreaMissionDialog(), &EventAreaMissionDialog::initWithEventId, eventId);
}

// The order matters: event() looks the event up by eventId, and the rows need both ids, so both
// are set before initList. An id that is no area event ends here with false, before any list is
// built.
bool EventAreaMissionDialog::initWithEventId(const std::string& id) {
    eventId = id;
    EventData* area = event();
    if (!area) return false;
    eventSubId = area->getEventSubId();
    return initList(area->getEndDate(), true);
}

// Looked up anew on each call rather than kept, so the result can be null and has to be checked.
EventData* EventAreaMissionDialog::event() {
    return EventInfo::getInstance()->getEventData(eventId, EventData::AREA);
}

// Makes one row for each mission master of this event and its area, and joins it with the player's
// progress through the shared mission id.
void EventAreaMissionDialog::addRows(std::vector<std::unique_ptr<EventAreaMissionData>>& rows) {
    EventInfo* events = EventInfo::getInstance();
    for (EventAreaMissionMast* mast : events->getEventAreaMissionMast(eventId, eventSubId)) {
        rows.push_back(missionrows::makeRow(&EventAreaMissionData::setEventAreaMissionId, mast->eventAreaMissionId,
                                            *mast, progressOf(mast->eventAreaMissionId)));
    }
}

std::optional<missionrows::Reward> EventAreaMissionDialog::rewardOf(int id) {
    return missionrows::rewardOf(EventInfo::getInstance()->eventAreaMissionMastMap.find(id));
}

EventAllAreaMissionData* EventAreaMissionDialog::progressOf(int id) {
    return EventInfo::getInstance()->getEventAreaMissionData(id);
}

// All ids go out in one request together with the event's id, so a single reward is simply a list
// of one.
void EventAreaMissionDialog::sendRewardRequest(const std::vector<int>& ids, std::function<void(HttpData*)> answer) {
    HttpInfo::getInstance()->reqGetEventAreaMissionReward(answer, ids, eventId);
}

void EventAreaMissionDialog::addCompleteCount(int missions) {
    EventInfo::getInstance()->addAreaMissionCompleteCount(eventId, eventSubId, missions);
}

// The point event's store is asked first and its code is final, except for 30, which passes the
// question on to the player's holdings. A 22, meaning that it fits, is therefore returned without
// the second check.
int EventAreaMissionDialog::checkGetItemResultCode(int commodityId, int amount) {
    int code = EventInfo::getInstance()->checkGetEventPointResultCode(eventId, commodityId, amount);
    if (code != 30) return code;
    return int(me()->checkGetItemResultCode(commodityId, amount));
}

// Differs from roomFor, which puts the running total of a bulk receipt through the real check,
// event points included. Here event points report room whatever the amount.
int EventAreaMissionDialog::roomForOne(int commodityId, int amount) {
    // Points that would fill the store were asked about at the tap, so they never show the overflow notice.
    return commodityId == COMMODITY_EVENT_POINT ? missionrows::ROOM : checkGetItemResultCode(commodityId, amount);
}

// Event points are taken in bulk without asking the player's data, which decides for every other
// commodity.
bool EventAreaMissionDialog::takesInBulk(int commodityId) {
    return commodityId == COMMODITY_EVENT_POINT || me()->checkMultiGetItem(commodityId);
}

// Two things must hold for the question about points: the commodity belongs to this event's
// points, and the amount gets NO_ROOM. Anything else, including points that fit, goes to the base
// class's own questions.
BaseWnd* EventAreaMissionDialog::askBefore(int commodityId, int amount) {
    if (EventInfo::getInstance()->isEventPointCommodityId(eventId, commodityId) &&
        checkGetItemResultCode(COMMODITY_EVENT_POINT, amount) == missionrows::NO_ROOM) {
        return EventPointFullDialog::create();
    }
    return MissionListDialog::askBefore(commodityId, amount);
}

// Event points skip the base class: they only send the event that tells listeners to update, and
// the amount is not used for them.
void EventAreaMissionDialog::applyReward(int commodityId, int amount) {
    if (commodityId == COMMODITY_EVENT_POINT) {
        EventManager::dispatch(GameEvent::UPDATE_EVENT_POINT);
    } else {
        MissionListDialog::applyReward(commodityId, amount);
    }
}

void EventAreaMissionDialog::announceReceived() {
    EventManager::dispatch(GameEvent::UPDATE_AREA_MISSION);
}

EventPointFullDialog* EventPointFullDialog::create() {
    return engine::readied(new EventPointFullDialog(), &EventPointFullDialog::init);
}

// Both buttons sit in the same nested layout, and only their results tell the player's yes from a
// no.
void EventPointFullDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({"dlg_eventpoint_full:dlg_eventp_1", "button_common:ok_1", RESULT_OK});
    rows.push_back({"dlg_eventpoint_full:dlg_eventp_1", "button_common:cancel_1", RESULT_CANCEL});
}
