// The treasure boxes and reward bags that stand beside the stages of an event map: the button that wraps each
// one, the record of a bag the map shows, and the rules that pick a box's or a bag's look.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Data/Info/EventData.h"
#include "Engine/Base/Ref.h"

class EventRewardMast;
class UiAnime;

// A box or bag on the map: its player and what it does for a state, a state query and a tap.
class TreasureButton {
public:
    TreasureButton() = default;
    TreasureButton(const TreasureButton&) = delete;
    TreasureButton& operator=(const TreasureButton&) = delete;
    virtual UiAnime* getPlayer() { return player.get(); }
    virtual void setPlayer(UiAnime* value);
    virtual int getTreasureId() { return treasureId; }
    virtual void setTreasureId(int value) { treasureId = value; }
    virtual ~TreasureButton();

    std::function<void(int state, std::function<void()> done)> playState;
    std::function<int()> getState;
    std::function<void()> onTap;

private:
    engine::RefPtr<UiAnime> player;
    int treasureId = 0;
};

// A bag the event map shows, kept so that its received mark outlives the request and the refreshes.
class EventTreasureBagData {
public:
    virtual int getEventSubId() { return eventSubId; }
    virtual void setEventSubId(int value) { eventSubId = value; }
    virtual int getTreasureId() { return treasureId; }
    virtual void setTreasureId(int value) { treasureId = value; }
    virtual int getIndex() { return index; }
    virtual void setIndex(int value) { index = value; }
    virtual int getReceivedReward() { return receivedReward; }
    virtual void setReceivedReward(int value) { receivedReward = value; }
    virtual ~EventTreasureBagData() = default;

private:
    int eventSubId = 0;
    int treasureId = 0;
    int index = 0;
    int receivedReward = 0;
};

// Every bag of the event map; emptied each time an event map window is built.
extern std::vector<std::unique_ptr<EventTreasureBagData>> treasureBagList;

namespace treasure {

enum State : int { LOCKED = 0, UNLOCK = 1, SHORT = 2, READY = 3, OPENED = 4, END = 5 };

// A revival counts as day 99, so no reward of it waits for its day.
int eventDay(const EventData& sub);

// The reward index a box or bag gives next: one past the highest received, else the first master's; 0 when the
// box has neither.
int nextIndex(const std::vector<AlreadyGetIndex>& received, const std::vector<EventRewardMast*>& masters);

// What the map knows of a box when it picks its look.
struct BoxFacts {
    int stars = 0;
    bool cleared = false;
    int day = 0;
    int firstIndex = 0;
    // The stage was just cleared and its unlock has not played yet.
    bool awaitingUnlock = false;
    int index = 0;
    const EventRewardMast* reward = nullptr;
    int points = 0;
};
State boxState(const BoxFacts& box);

// A bag opens with three stars or more and stays open until its reward is received.
State bagState(int stars, EventTreasureBagData* record);

}  // namespace treasure
