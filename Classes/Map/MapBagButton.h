// A reward bag standing at a stage of the normal map while a bag event runs, counting down to its limit.
#pragma once

#include <cstdint>

#include "Engine/Base/Ref.h"

class NumberSpriteCell;
class UiAnime;

class MapBagButton {
public:
    MapBagButton() = default;
    MapBagButton(const MapBagButton&) = delete;
    MapBagButton& operator=(const MapBagButton&) = delete;
    virtual ~MapBagButton();

    virtual int64_t getEndDate() { return endDate; }
    virtual void setEndDate(int64_t date) { endDate = date; }
    virtual UiAnime* getPlayer() { return player.get(); }
    virtual void setPlayer(UiAnime* bag);
    // Days left on the day cell; below a day the hours, minutes and seconds; hidden once the limit has passed.
    void update();

    NumberSpriteCell* timeCell = nullptr;
    NumberSpriteCell* dayCell = nullptr;

private:
    int64_t endDate = 0;
    engine::RefPtr<UiAnime> player;
};
