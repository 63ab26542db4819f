// One button of the event row at the side of a map's menu: its look by button type, the count-down to the
// end of its period, the glow while a reward waits, and the fest-term badges.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/ResourcesManager.h"
#include "Engine/Base/Ref.h"
#include "UI/PartTextStyle.h"
#include "UI/UiPart.h"

class NumberSpriteCell;
class UiAnime;

class EventButtonInfo {
public:
    // The button types; the ones above 11 are never produced. An event map files its own event as 4, which
    // keeps that event's button off the map.
    enum EType : int {
        KOTOBUKI = 0,
        AREA_EVENT = 1,
        MISSION_EVENT = 2,
        KIMAGURE = 3,
        SHOWN_EVENT_MAP = 4,
        RAINBOW_FLAG = 5,
        HAPPY_LOGIN = 6,
        ALL_AREA_MISSION_9 = 7,
        OFFER_WALL = 8,
        RANKING_FEST = 9,
        REVIVAL = 10,
        ALL_AREA_MISSION_15 = 11,
    };
    using TapHandler = UiPart::Callback;

    EventButtonInfo(int type, std::string eventId, int64_t startDate, int64_t endDate, UiAnime* player,
                    TapHandler handler);
    EventButtonInfo(const EventButtonInfo&) = delete;
    EventButtonInfo& operator=(const EventButtonInfo&) = delete;
    virtual ~EventButtonInfo();

    virtual int getType() { return type; }
    virtual void setType(int value) { type = value; }
    virtual std::string getEventId() { return eventId; }
    virtual void setEventId(const std::string& id) { eventId = id; }
    virtual int64_t getStartDate() { return startDate; }
    virtual void setStartDate(int64_t date) { startDate = date; }
    virtual int64_t getEndDate() { return endDate; }
    virtual void setEndDate(int64_t date) { endDate = date; }
    virtual UiAnime* getPlayer() { return player.get(); }
    virtual void setPlayer(UiAnime* value);
    virtual bool getGetItem() { return getItem; }
    virtual std::string getButtonName() { return buttonName; }
    // Holds the sheet whose pictures the button shows, for as long as the button is there: an event's button
    // and its revival's show one sheet, and each holds it.
    void holdSheet(const std::string& sheet) { sheets.hold(sheet); }

    // Builds the button on the player; false when its button part stays hidden (always for the sale).
    bool makeButton();
    void update();
    bool isGetItemType() const { return isGetItemType(type); }
    static bool isGetItemType(int type);
    // Whether the event has something to collect, for the get-item types.
    static bool hasRewardWaiting(const std::string& eventId);
    // The part the button is made on for a type.
    static std::string buttonPartOf(int type);

private:
    void showGlow();

    int type;
    std::string eventId;
    int64_t startDate;
    int64_t endDate;
    engine::RefPtr<UiAnime> player;
    bool getItem = false;
    std::string buttonName;
    TapHandler handler;
    NumberSpriteCell* timeCell = nullptr;
    std::unique_ptr<PartTextStyle> dayText;
    HeldSheets sheets;
};
