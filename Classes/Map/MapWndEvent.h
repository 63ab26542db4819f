// The map window of an area event: the event's own map page with its stage buttons, the player's and the
// friends' icons, the boost badges and the first-display tutorial (MapWndEvent.cpp), and the event's menu:
// the event points, the area-mission button with the time left, the event ranking and the way back to the
// normal map (MapWndEventMenu.cpp), and the treasure boxes and reward bags beside its stages
// (MapWndEventTreasure.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Map/MapWnd.h"
#include "Map/MapWndEventTreasure.h"

class EventGetRewardData;
class NumberSpriteCell;
class PartTextStyle;

class MapWndEvent : public MapWnd {
public:
    // What the area-mission button shows for the time left: whole days (at most 99) while a day or more is
    // left, else the clock as hours * 10000 + minutes * 100 + seconds, until the last second ends the event.
    struct TimeLimit {
        int days = 0;
        int64_t clock = 0;
        bool ended = false;
    };
    static TimeLimit timeLimitOf(int64_t msLeft);

    static MapWndEvent* createWithCode(ECreateCode code);
    ~MapWndEvent() override;

    void update(float dt) override;
    bool initWithCode(ECreateCode code) override;
    void opened() override;
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getMenuName() override { return "map/map"; }
    std::string getFooterName() override { return "menu_footer:menu_footer_1"; }
    void scrollViewDidScroll(engine::ScrollView* view) override;
    bool isGreatFlagMode(int) override { return false; }
    bool isUnlockedStage(int stageId) override;
    float getMapPosition(int) override { return 0; }
    engine::Size getMapSize(int) override { return {750, 1624}; }
    void updateFriendIcon(int mapId) override;
    void updateFriendIconInfo() override;
    MapInfo::EMapType getMapType() override { return MapInfo::EVENT; }
    int getStageStarCount(int stageId) override;

    void initMap();
    void makeArea(int mapId, int = 0);
    void updateBoost();
    bool checkAndPlayEvMapFirstDispTutorial(int mapId);
    static std::string getMapSsbpPath(const std::string& dataKey) { return "ma/" + dataKey + ".ssbp"; }

    // --- The event's menu (MapWndEventMenu.cpp) ---------------------------------------------------------
    void initButton();
    void setEventAreaMissionButton();
    void updateEventAreaMissionButton();

    // --- Treasure boxes and reward bags (MapWndEventTreasure.cpp) -----------------------------------------
    UiAnime* makeTreasureBox(int treasureId);
    // Null when the bag has nothing left to give.
    UiAnime* makeTreasureBag(int treasureId);
    int getCurrentTreasureIndex(const EventData::EEventType& type, int treasureId);
    // Replays every box's and bag's current look.
    void updateTreasureButton();
    void reqGetReward(const std::vector<EventGetRewardData>& rewards, std::function<void()> done);
    void playFlagOnStageBtn(Callback onEnd) override;
    TreasureButton* getTreasureButton(int treasureId) const;

    int getMyStageId() const { return myStageId; }
    int getMyMapId() const { return myMapId; }

private:
    MapWndEvent() = default;
    void initEventRankingButton();
    void initMenuParts();
    void initEventPoint();
    void updateTimeLimit();
    void setMissionDaysText(const std::string& text);
    void onTapAreaLockSign();
    UiAnime* missionButtonPlayer();
    void placeTreasures(UiAnime* page);
    void makeTreasureHitArea(TreasureButton& button);
    int boxState(int treasureId);
    void playBoxState(TreasureButton& button, int treasureId, int state, std::function<void()> done);
    void onTapBox(int treasureId);
    int bagState(int treasureId, int index);
    void playBagState(TreasureButton& button, int treasureId, int index, int state, const std::function<void()>& done);
    void onTapBag(int treasureId, int index);
    void showReward(UiAnime* player, const EventRewardMast& reward, bool withAmount);

    int64_t eventEndDate = 0;
    std::string mapDataKey;
    NumberSpriteCell* eventPointCell = nullptr;
    NumberSpriteCell* missionTimeCell = nullptr;
    // The days-left text of the area-mission button, bound to its part.
    std::unique_ptr<PartTextStyle> missionDaysText;
    std::string missionDaysShown;
    UiAnime* eventEndPlayer = nullptr;
    std::map<int, std::unique_ptr<TreasureButton>> treasureButtons;
    // The boxes whose unlock has played in this window.
    std::map<int, bool> unlockedBoxes;
};
