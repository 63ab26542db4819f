// The fest map on its real page: the header's fest points read at most 9999 once they change, and the mission
// button at most 99 days left.
#include "../UI/UiFixture.h"
#include "Classes/Data/Info/LoadTables.h"
#include "Classes/Map/EventRail.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Map/MapWndFest.h"
#include "Net/HttpInfo.h"
#include "UI/NumberSpriteCell.h"

namespace {

constexpr int64_t FAR = 4'000'000'000'000;

class MapWndFestTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        testing_support::loadTables(R"("MastEventFesDetail": [{"eventId": "fes", "fesTermId": 1, "startDate": 0}])");
        auto me = std::make_unique<PlayerData>();
        me->lastUnlockedNormalMapId = 1;
        GameManager::getInstance()->setMyPlayerData(std::move(me));
        GameManager::getInstance()->setMyPlayerId("me");
        GameData::getInstance()->init();
        GameData::getInstance()->setLastEventId("fes");
        EventInfo* events = EventInfo::getInstance();
        events->clearEventDataList();
        events->clearFestRankingData();
        events->addEventData("fes", 1, EventData::RANKING_FEST, 0, FAR, 0, 0, 0, 0, false, {}, {});
    }
    void TearDown() override {
        HttpInfo::getInstance()->removeAllQueue();
        map_ = nullptr;
        EventInfo::getInstance()->clearEventDataList();
        EventInfo::getInstance()->clearFestRankingData();
        GameData::getInstance()->setLastEventId("");
        GameManager::getInstance()->setMyPlayerId("");
        GameManager::getInstance()->clearMyPlayerData();
        testing_support::loadTables("");
        UiScreen::TearDown();
    }
    engine::RefPtr<MapWndFest> map_;
};

TEST_F(MapWndFestTest, TheFestPointsReadAtMost9999) {
    EventInfo* events = EventInfo::getInstance();
    events->addEventData("fes", 2, EventData::FEST_POINT_MISSION, 0, FAR, 0, 0, 12345, 0, false, {}, {});
    EventData* points = events->getEventData("fes", EventData::FEST_POINT_MISSION);
    map_ = MapWndFest::createWithCode(1);
    ASSERT_NE(map_, nullptr);
    rootLayer_->addChild(map_.get());
    frames(30);
    NumberSpriteCell* cell = map_->getFestPointCell();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getTargetNumber(), 12345) << "the opening shows the points as they come";
    EventManager::dispatch("event_UpdateEventPoint");
    frames(2);
    EXPECT_EQ(cell->getTargetNumber(), 9999);
    ASSERT_NE(points, nullptr);
    points->setPoint(420);
    EventManager::dispatch("event_UpdateEventPoint");
    frames(2);
    EXPECT_EQ(cell->getTargetNumber(), 420);
}

// A fest ending further away than 99 days shows 99 days left on its mission button.
TEST_F(MapWndFestTest, TheMissionButtonShowsAtMost99DaysLeft) {
    map_ = MapWndFest::createWithCode(1);
    ASSERT_NE(map_, nullptr);
    rootLayer_->addChild(map_.get());
    frames(30);
    UiAnime* act = map_->getMenuPlayer()->playerOfPart("anm_button_fes_mission_act");
    ASSERT_NE(act, nullptr);
    UiAnime* days = act->playerOfPart("button_fes_mission")->playerOfPart("num_time:num_time_event_1");
    ASSERT_NE(days, nullptr);
    std::string text;
    for (engine::Node* child : days->spriteOfPart("ui_dummy_systemfont")->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child)) text = label->getString();
    EXPECT_EQ(text, "剩餘99天");
}

// The rail right of the board holds a mission's clock and a second mission's days left: on both screen shapes
// each button stands on the screen, its plates clear of the next one's.
TEST_F(MapWndFestTest, TheEventRailsButtonsStandApartOnTheScreen) {
    for (const engine::Size frame : {engine::Size(750, 1334), engine::Size(1080, 2340)}) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        stop();
        start(frame);
        // The buttons are made from the map's own project, which the scene loads before the window.
        engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp");
        eventrail::addEvents({"ev1", "ev2"});
        map_ = MapWndFest::createWithCode(1);
        ASSERT_NE(map_, nullptr);
        rootLayer_->addChild(map_.get());
        frames(30);
        eventrail::expectApartAndOnScreen(map_->getEventButtons(), 2);
        map_->removeFromParent();
        map_ = nullptr;
        frames(2);
    }
    GameManager::getInstance()->setServerTime(0);
}

}  // namespace
