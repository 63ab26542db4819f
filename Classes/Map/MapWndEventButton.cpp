// The row of event buttons beside every map's menu: which events get a button, the special buttons of the
// sale, the rainbow-flag challenge, the happy-login bonus and the offer wall, the once-a-second refresh that
// drops ended buttons and lays the row out again, and what a tap on each kind opens.
#include <algorithm>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/LoginBonusData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Readied.h"
#include "Feature/Event/EventRevivalDialog.h"
#include "Feature/Event/MissionEventDialog.h"
#include "Feature/Mission/AllAreaMissionEventDialog.h"
#include "Feature/Notice/LoginBonusDialog.h"
#include "Map/EventRainbowFlagDialog.h"
#include "Map/MapWnd.h"
#include "Platform/CommonPlatform.h"
#include "UI/CommonDialog.h"
#include "Util/TimeUnits.h"

namespace {

// Keeps one list, eventButtons, ordered by start date, and brings it in line with the current
// event data on every refresh. updateEventButton drives this: it drops expired entries, lets the
// setters add or remove theirs, and hangs the players into the menu's numbered places again if
// anything changed or the caller asked for it. The setters choose a look and a tap handler and
// hand them to the add methods, which all end in insertEventButton. A tap on an ordinary event
// goes to onTapEventButton, which opens a dialog or closes the window with a result code for the
// next map.
constexpr int EVENT_MAP_TYPE = 1;

int64_t now() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}

// buttonType selects the branch in onTapEventButton, so event types can share one: types 2 and 3
// both become MISSION_EVENT. The motion is looked up in the "ui_menu_main" data.
struct EventLook {
    int eventType;
    int buttonType;
    const char* motion;
};
// The button of each event type; any other type gets the plain type-0 look and no tap.
const EventLook EVENT_LOOKS[] = {
    {1, EventButtonInfo::AREA_EVENT, "anm_eventbutton/button_act"},
    {2, EventButtonInfo::MISSION_EVENT, "anm_eventbutton/button_act"},
    {3, EventButtonInfo::MISSION_EVENT, "anm_eventbutton/button_act"},
    {6, EventButtonInfo::KIMAGURE, "anm_button_kimagure/button_act_kimagure"},
    {9, EventButtonInfo::ALL_AREA_MISSION_9, "anm_eventbutton/button_act"},
    {11, EventButtonInfo::RANKING_FEST, "anm_button_fes/button_act_fes"},
    {15, EventButtonInfo::ALL_AREA_MISSION_15, "anm_button_ga-mission/button_act_ga-mission"},
};

// Returns null when the player cannot be created; the code that lays out the row tests getPlayer()
// for that case.
UiAnime* buttonPlayer(const char* dataKey, const std::string& motion) {
    UiAnime* player = UiAnime::create(dataKey);
    if (player) player->playRange(motion, 0, 0, 1);
    return player;
}

// Without player data the answer is 1, which onTapEventButton treats as events not reached yet.
int lastUnlockedMap() {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    return player ? player->lastUnlockedNormalMapId : 1;
}

}  // namespace

// Milliseconds a button stays after its event's end date. A ranking fest stays for its reward
// time, which is given in minutes: 120 becomes 7,200,000 ms. The rainbow flag goes at once, and
// everything else stays one more day. The type is tested before the id, so the rainbow button's
// empty id is not looked up.
int64_t MapWnd::eventButtonGrace(int type, const std::string& eventId) {
    if (type == EventButtonInfo::RAINBOW_FLAG) return 0;
    EventInfo* events = EventInfo::getInstance();
    if (events->isRankingFest(eventId)) return int64_t(events->getFestRewardTime()) * MINUTE_MS;
    return DAY_MS;
}

// The player is detached first, because erasing the entry destroys the EventButtonInfo through
// which it is reached. Later entries move down by one, so a caller that loops by index must not
// advance after this call.
void MapWnd::removeEventButton(size_t index) {
    if (UiAnime* player = eventButtons[index]->getPlayer()) player->removeFromParent();
    eventButtons.erase(eventButtons.begin() + ptrdiff_t(index));
}

// Returns true only if a button was removed, which the setters pass on as "the row changed". The
// loop has to stop after the removal, since the indices have shifted.
bool MapWnd::removeFirstEventButton(int type) {
    for (size_t i = 0; i < eventButtons.size(); ++i) {
        if (eventButtons[i]->getType() != type) continue;
        removeEventButton(i);
        return true;
    }
    return false;
}

bool MapWnd::hasEventButtonOfType(int type) const {
    return std::any_of(eventButtons.begin(), eventButtons.end(),
                       [type](const auto& button) { return button->getType() == type; });
}

// Calling this again is cheap: the players are only re-hung when a button came or went, or when
// the caller passes relayout. Without a menu player there are no places to hang them in, so
// nothing happens.
void MapWnd::updateEventButton(bool relayout) {
    if (!menuPlayer) return;
    int64_t time = now();
    for (size_t i = 0; i < eventButtons.size();) {
        EventButtonInfo& button = *eventButtons[i];
        int64_t end = button.getEndDate();
        // An end date of 0 means the button does not expire. Otherwise it is kept up to and
        // including end plus grace: with an end of 5000 and no grace it stays at 5000 and goes at
        // 5001.
        if (end == 0 || end + eventButtonGrace(button.getType(), button.getEventId()) >= time) {
            ++i;
            continue;
        }
        // The index stays where it is, because the next entry has just moved into this slot. The
        // hole left in the row forces a new layout.
        removeEventButton(i);
        relayout = true;
    }
    // Each setter stands to the left of the ||, so it runs even if an earlier one already reported
    // a change. With the operands swapped, short-circuiting would skip it.
    bool changed = setKotobukiEvent();
    changed = setRainbowEvent() || changed;
    changed = setHappyLoginEvent() || changed;
    changed = setEventButton() || changed;
    if (changed || relayout) {
        // All players are taken off before any is placed, since a button added or removed in the
        // middle shifts the place of those behind it.
        for (const auto& button : eventButtons) {
            if (UiAnime* player = button->getPlayer()) player->removeFromParent();
        }
        int n = 1;
        for (const auto& button : eventButtons) {
            if (UiAnime* player = button->getPlayer()) menuPlayer->addChildNode("event_" + std::to_string(n), player);
            // The number also advances for an entry without a player, so that entry uses up its
            // place: if the second of three has none, the others stand in event_1 and event_3.
            ++n;
        }
        closeUpEventRail();
    }
    for (const auto& button : eventButtons) button->update();
}

// A rail whose last button would stand below the rail's end, on the footer, closes up: its buttons stand evenly
// from the rail's start to its end, at the end's scale in the menu. Entries without a player (the dojo's own) leave
// no gap; buttons past the layout's places stay off the rail.
void MapWnd::closeUpEventRail() {
    // Only players that really hang in a place count, so the spacing is worked out from what is
    // visible on the rail.
    std::vector<UiAnime*> shown;
    for (const auto& button : eventButtons) {
        UiAnime* player = button->getPlayer();
        if (player && player->getParent()) shown.push_back(player);
    }
    UiPart* start = menuPlayer->hasPart(RAIL_START_PART) ? menuPlayer->spriteOfPart(RAIL_START_PART) : nullptr;
    UiPart* end = menuPlayer->hasPart(RAIL_END_PART) ? menuPlayer->spriteOfPart(RAIL_END_PART) : nullptr;
    // The buttons are children of different places, so positions are compared and interpolated in
    // world space and converted back for each place.
    const engine::Vec2 from = start ? start->convertToWorldSpace({}) : engine::Vec2();
    const engine::Vec2 to = end ? end->convertToWorldSpace({}) : engine::Vec2();
    // World y grows upwards, so a smaller y means the last button stands below the rail's end. At
    // least two buttons are required, which also keeps the division by size - 1 below from
    // dividing by zero.
    const bool closed = start && end && shown.size() > 1 && shown.back()->getParent()->convertToWorldSpace({}).y < to.y;
    for (size_t i = 0; i < shown.size(); ++i) {
        UiAnime* player = shown[i];
        engine::Node* place = player->getParent();
        if (!closed) {
            // The same players are reused from layout to layout, so the shift and scale of an
            // earlier closed-up rail have to be undone here.
            player->setPosition({});
            player->setScale(1);
            continue;
        }
        // Runs from 0 for the first button to 1 for the last: five buttons stand at 0, 0.25, 0.5,
        // 0.75 and 1 of the way.
        const float along = float(i) / float(shown.size() - 1);
        player->setPosition(place->convertToNodeSpace(from + (to - from) * along));
        // The place's own scale multiplies the player's, so it is divided out: with an end scale
        // of 0.6 in a place scaled 0.8 the player gets 0.75, and 0.75 * 0.8 is 0.6 again.
        player->setScale(end->getScaleX() / place->getScaleX());
    }
}

// The sheet is held only for an event that has started and has an id. The sale and rainbow buttons
// pass an empty id and so hold none.
void MapWnd::addEventButton(int type, const std::string& id, int64_t startDate, int64_t endDate, UiAnime* player,
                            EventButtonInfo::TapHandler handler) {
    auto button = std::make_unique<EventButtonInfo>(type, id, startDate, endDate, player, std::move(handler));
    if (startDate < now() && !id.empty()) button->holdSheet(ResourcesManager::getMissionEventWndSheet(id));
    insertEventButton(std::move(button));
}

// The bonus has no event id, so its resource id padded to three digits takes that role: 7 is
// stored as "007". The sheet is chosen by the number itself and needs a value above 0.
void MapWnd::addHappyLoginButton(int type, int resourceId, int64_t startDate, int64_t endDate, UiAnime* player,
                                 EventButtonInfo::TapHandler handler) {
    auto button = std::make_unique<EventButtonInfo>(type, printed("%03d", resourceId), startDate, endDate, player,
                                                    std::move(handler));
    if (resourceId > 0 && startDate < now()) button->holdSheet(ResourcesManager::getLoginBonusSheet(resourceId));
    insertEventButton(std::move(button));
}

// Takes ownership of the button. Sorting moves only the unique_ptrs, so a pointer to an
// EventButtonInfo stays valid while indices into the list do not. Buttons with equal start dates
// have no guaranteed order among themselves, as std::sort is not stable.
void MapWnd::insertEventButton(std::unique_ptr<EventButtonInfo> button) {
    button->makeButton();
    eventButtons.push_back(std::move(button));
    std::sort(eventButtons.begin(), eventButtons.end(),
              [](const auto& a, const auto& b) { return a->getStartDate() < b->getStartDate(); });
}

bool MapWnd::isEventButton(const std::string& id) const {
    return std::any_of(eventButtons.begin(), eventButtons.end(),
                       [&id](const auto& button) { return button->getEventId() == id; });
}

// Holds the window sheets of events that are running or ended less than a day ago, whether or not
// they have a button.
void MapWnd::loadEventTexture() {
    int64_t time = now();
    for (const auto& [id, records] : EventInfo::getInstance()->eventDataMap) {
        for (const auto& record : records) {
            if (record->getStartDate() < time && record->getEndDate() + DAY_MS > time) {
                eventSheets.holdMissionEventWnd(id);
            }
        }
    }
}

// Normal events get a button each, while all reopened events share a single REVIVAL button.
// Returns true when the row gained or lost a button.
bool MapWnd::setEventButton() {
    bool changed = false;
    int64_t time = now();
    std::string openEvent = GameData::getInstance()->getLastEventId();
    std::vector<EventData*> revivals;
    for (const auto& [id, records] : EventInfo::getInstance()->eventDataMap) {
        for (const auto& record : records) {
            bool revival = record->getReOpenFlag() == 1;
            // Ends the search for this event only. The event whose map was opened last gets no new
            // button, and one already in the row is not added twice. Reopened records go on, as
            // they are only collected here.
            if (!revival && (id == openEvent || isEventButton(id))) break;
            bool qualifies = time > record->getStartDate() &&
                             time < record->getEndDate() + eventButtonGrace(EventButtonInfo::KOTOBUKI, id) &&
                             record->getEventButtonFlag() == 1;
            if (!qualifies) continue;
            if (revival) {
                revivals.push_back(record.get());
            } else {
                addEventButton(record.get());
                changed = true;
                // One button per event id is enough, even when several of its records qualify.
                break;
            }
        }
    }
    if (revivals.empty()) {
        changed = removeFirstEventButton(EventButtonInfo::REVIVAL) || changed;
        return changed;
    }
    for (const auto& button : eventButtons) {
        if (button->getType() != EventButtonInfo::REVIVAL) continue;
        button->setEndDate(revivals.back()->getEndDate());
        return changed;
    }
    // Puts the latest end date last, with ties settled by the id, so the pick does not depend on
    // map order: with ends 100, 300, 300 and ids a, b, c the button is made from c.
    std::sort(revivals.begin(), revivals.end(), [](EventData* a, EventData* b) {
        if (a->getEndDate() != b->getEndDate()) return a->getEndDate() < b->getEndDate();
        return a->getEventId() < b->getEventId();
    });
    addEventButton(revivals.back());
    return true;
}

// Turns a record into a button. The reopen flag outranks the type, so a reopened event gets the
// revival look whatever its type is.
void MapWnd::addEventButton(EventData* data) {
    int buttonType = EventButtonInfo::KOTOBUKI;
    UiAnime* player = nullptr;
    if (data->getReOpenFlag() == 1) {
        buttonType = EventButtonInfo::REVIVAL;
        player = buttonPlayer("ui_event_revival", "anm_button_event_revival/wait");
    } else {
        std::string motion = "anm_eventbutton/button_act";
        for (const EventLook& look : EVENT_LOOKS) {
            if (look.eventType != data->getType()) continue;
            buttonType = look.buttonType;
            motion = look.motion;
        }
        player = buttonPlayer("ui_menu_main", motion);
    }
    std::string id = data->getEventId();
    int eventType = data->getType();
    // The handler copies the id and types instead of keeping the record pointer, so a tap does not
    // depend on the record still being there. Whether taps are allowed is asked at the moment of
    // the tap.
    addEventButton(buttonType, id, data->getStartDate(), data->getEndDate(), player,
                   [this, id, eventType, buttonType](UiPart*) {
                       if (isTapable()) onTapEventButton(buttonType, id, eventType);
                   });
}

void MapWnd::onTapEventButton(int buttonType, const std::string& id, int eventType) {
    switch (buttonType) {
        case EventButtonInfo::AREA_EVENT:
        case EventButtonInfo::RANKING_FEST:
            // Map 1 as the last unlocked one means the player has not got far enough for event
            // maps. This is tested before the ban, so such a player sees the unreached dialog even
            // when banned from the fest.
            if (lastUnlockedMap() <= 1) {
                openDialogToFront(EventUnreachedDialog::create(), nullptr);
            } else if (buttonType == EventButtonInfo::RANKING_FEST &&
                       PlayerInfo::getInstance()->getPenaltyStatus() == PlayerInfo::FEST_BANNED) {
                CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_FES_BAN"),
                                                getLocalizedString("LS_TEXT_FES_BAN"), CommonDialog::TYPE_CLOSE,
                                                nullptr);
            } else {
                // The event is stored before close(), so it is already set when the result code is
                // acted on. The stage id is reset so that no stage of a previously opened event is
                // carried over.
                GameData::getInstance()->setLastEventStageId(0);
                GameData::getInstance()->setLastEventId(id);
                close(buttonType == EventButtonInfo::AREA_EVENT ? RESULT_EVENT_MAP : RESULT_FEST_MAP);
            }
            break;
        case EventButtonInfo::MISSION_EVENT:
            // The dialog is passed as a factory that owns a copy of the id, not as a finished
            // object.
            openShopDialog([id] { return MissionEventDialog::createWithEventId(id); }, nullptr, false);
            break;
        case EventButtonInfo::KIMAGURE:
        case EventButtonInfo::ALL_AREA_MISSION_9:
        case EventButtonInfo::ALL_AREA_MISSION_15:
            openShopDialog([id, eventType] { return AllAreaMissionEventDialog::createWithEventId(id, eventType); },
                           nullptr, false);
            break;
        case EventButtonInfo::REVIVAL:
            if (lastUnlockedMap() > 1) {
                if (EventRevivalDialog* revival = EventRevivalDialog::create()) {
                    // The map closes only when the revival dialog itself reports that an event map
                    // was chosen; any other result leaves the player here.
                    openDialogToFront(revival, [this](EResultCode code) {
                        if (code == RESULT_EVENT_MAP) close(RESULT_EVENT_MAP);
                    });
                }
            } else {
                openDialogToFront(EventUnreachedDialog::create(), nullptr);
            }
            break;
        default:
            break;
    }
}

// Like the two setters below, it has three outcomes: no data removes the button, an existing
// button is left alone, and otherwise one is added. The return value says whether the row changed.
bool MapWnd::setKotobukiEvent() {
    SaleEventData* sale = GameInfo::getInstance()->getKotobukiEventData();
    if (!sale) return removeFirstEventButton(EventButtonInfo::KOTOBUKI);
    if (hasEventButtonOfType(EventButtonInfo::KOTOBUKI)) return false;
    addEventButton(EventButtonInfo::KOTOBUKI, "", sale->getStartDate(), sale->getEndDate(),
                   buttonPlayer("ui_menu_main", "anm_button_special/button_wait_special"), nullptr);
    return true;
}

bool MapWnd::setRainbowEvent() {
    GameData* game = GameData::getInstance();
    EventInfo* events = EventInfo::getInstance();
    // On event maps, in a ranking fest and in the dojo the row is left as it is, so neither branch
    // below runs there.
    if (getMapType() == EVENT_MAP_TYPE || events->isRankingFest(game->getLastEventId()) || game->isDojoMap())
        return false;
    EventRainbowFlagData* rainbow = events->getRainbowFlagEventData();
    if (!rainbow) return removeFirstEventButton(EventButtonInfo::RAINBOW_FLAG);
    if (hasEventButtonOfType(EventButtonInfo::RAINBOW_FLAG)) return false;
    addEventButton(EventButtonInfo::RAINBOW_FLAG, "", rainbow->getStartDate(), rainbow->getEndDate(),
                   buttonPlayer("ui_menu_main", "anm_button_rainbow/button_wait_rainbow"),
                   [this](UiPart* sprite) { onClickRainbowFlagEventButton(sprite); });
    return true;
}

// Unlike the rainbow button, this one is not held back on event maps, only in a ranking fest and
// in the dojo.
bool MapWnd::setHappyLoginEvent() {
    GameData* game = GameData::getInstance();
    if (EventInfo::getInstance()->isRankingFest(game->getLastEventId()) || game->isDojoMap()) return false;
    const LoginBonusData* happy = nullptr;
    for (const auto& bonus : NoticeInfo::getInstance()->loginBonusDataList) {
        // Types 1 to 3 are passed over, and the first bonus of any other type is taken: with types
        // 1, 3, 5, 6 the one of type 5 gets the button.
        if (bonus->loginBonusType < 1 || bonus->loginBonusType > 3) {
            happy = bonus.get();
            break;
        }
    }
    if (!happy) return removeFirstEventButton(EventButtonInfo::HAPPY_LOGIN);
    if (hasEventButtonOfType(EventButtonInfo::HAPPY_LOGIN)) return false;
    addHappyLoginButton(EventButtonInfo::HAPPY_LOGIN, happy->resourceId, int64_t(happy->beginDate),
                        int64_t(happy->endDate), buttonPlayer("ui_menu_main", "anm_eventbutton/button_wait"),
                        [this](UiPart*) {
                            if (isTapable()) LoginBonusDialog::dispLoginBonusDialog(this, nullptr, false, true);
                        });
    return true;
}

void MapWnd::onClickRainbowFlagEventButton(UiPart*) {
    if (!isTapable()) return;
    // The reference keeps the window alive until the request has answered and the dialog has
    // closed, since both callbacks use it.
    engine::RefPtr<MapWnd> self(this);
    EventInfo::getInstance()->reqRainbowChallengeStageInfo([self] {
        self->openDialogToFront(EventRainbowFlagDialog::create(),
                                [self](EResultCode code) { self->onCloseRainbowFlagEventDialog(code); });
    });
}

void MapWnd::onCloseRainbowFlagEventDialog(EResultCode code) {
    engine::RefPtr<MapWnd> self(this);
    // The mode change runs after every close of the dialog, whatever the result. Only its callback
    // decides about scrolling, so the challenge list is read after that step.
    checkAndChangeRainbowFlagMode([self, code] {
        const auto& challenges = EventInfo::getInstance()->getRainbowFlagChallengeDataList();
        if (code != RESULT_RAINBOW_FLAG || challenges.empty()) return;
        int stageId = challenges.begin()->first;
        if (stageId == 0) return;
        const StageMast* stage = GameManager::getInstance()->getStageMast(stageId);
        if (!stage) return;
        // The stage dialog opens from the scroll's callback, not straight away. A stage id of 0 or
        // a stage without master data has already ended the flow above.
        self->scrollMap(stage->mapId, stageId, [self, stageId] { self->dispStageDialog(stageId); });
    });
}

EventUnreachedDialog* EventUnreachedDialog::create() {
    return engine::readied(new EventUnreachedDialog(), &EventUnreachedDialog::init);
}

// A single row, so RESULT_OK is the only result a button gives; the tap handlers above pass no
// callback and ignore it.
void EventUnreachedDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({"dlg_event:dlg_event_unreached_1", "button_common:ok_1", RESULT_OK});
}
