// The treasure chests and reward bags of the event map on its real page: a chest stands only beside a stage whose
// id has rewards of the point sub-event, a bag only beside one with rewards of the bag sub-event, and an id whose
// rewards belong to neither gets nothing; the chest dialog's state of an id without chest rewards is the end.
#include <functional>
#include <utility>

#include "../UI/UiFixture.h"
#include "Classes/Data/Info/LoadTables.h"
#include "Classes/Map/EventRail.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Map/EventTreasureBoxDialog.h"
#include "Map/MapWndEvent.h"
#include "Net/HttpInfo.h"
#include "UI/ListLayer.h"

namespace {

constexpr int64_t FAR = 4'000'000'000'000;
constexpr int AREA_SUB = 1, POINT_SUB = 2, BAG_SUB = 3, MISSION_SUB = 9;

class MapWndEventTreasure : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        std::string stages;
        for (int i = 1; i <= 6; ++i) {
            stages += (i > 1 ? "," : "") + std::string(R"({"eventStageId": )") + std::to_string(i) +
                      R"(, "stageNumber": )" + std::to_string(i) + R"(, "mapId": 100, "openDelayDay": 0,
                       "openDelayHour": 0})";
        }
        // Id 1 and 6 hold chest rewards, id 3 and 4 a bag, id 2 both (the chest wins), id 5 only a mission reward.
        testing_support::loadTables(R"("MastMap": [{"mapId": 100, "mapType": 1}],
            "MastEventAreaOpen": [{"eventId": "ev001", "eventSubId": 1, "index": "1", "mapId": 100}],
            "MastEventStage": [)" + stages +
                                    R"(],
            "MastEventReward": [
                {"eventId": "ev001", "eventSubId": 9, "rewardBoxId": 5, "index": 1, "eventText": "", "needPoint": 1,
                 "commodityId": 511, "paramId": 0, "amount": 10},
                {"eventId": "ev001", "eventSubId": 3, "rewardBoxId": 3, "index": 1, "eventText": "", "needPoint": 0,
                 "commodityId": 511, "paramId": 0, "amount": 500},
                {"eventId": "ev001", "eventSubId": 2, "rewardBoxId": 1, "index": 1, "eventText": "", "needPoint": 30,
                 "commodityId": 511, "paramId": 0, "amount": 300},
                {"eventId": "ev001", "eventSubId": 3, "rewardBoxId": 2, "index": 1, "eventText": "", "needPoint": 0,
                 "commodityId": 512, "paramId": 0, "amount": 3},
                {"eventId": "ev001", "eventSubId": 2, "rewardBoxId": 2, "index": 1, "eventText": "", "needPoint": 50,
                 "commodityId": 511, "paramId": 0, "amount": 500},
                {"eventId": "ev001", "eventSubId": 3, "rewardBoxId": 4, "index": 1, "eventText": "", "needPoint": 0,
                 "commodityId": 101, "paramId": 0, "amount": 3},
                {"eventId": "ev001", "eventSubId": 2, "rewardBoxId": 6, "index": 1, "eventText": "", "needPoint": 0,
                 "commodityId": 101, "paramId": 0, "amount": 3}])");
        engine::AnimeDataStore::getInstance().addData("ma/ma_common.ssbp");
        auto me = std::make_unique<PlayerData>();
        me->lastUnlockedNormalMapId = 1;
        GameManager::getInstance()->setMyPlayerData(std::move(me));
        GameData::getInstance()->init();
        GameData::getInstance()->setLastEventId("ev001");
        GameData::getInstance()->setLastEventStageId(1);
        // The badge check reads the player's area missions; those an earlier test left name missions these
        // tables lack.
        EventInfo::getInstance()->clearEventAreaMissionDataList();
    }
    void TearDown() override {
        HttpInfo::getInstance()->removeAllQueue();
        map_ = nullptr;
        EventInfo::getInstance()->clearEventDataList();
        GameData::getInstance()->setLastEventId("");
        GameManager::getInstance()->clearMyPlayerData();
        testing_support::loadTables("");
        UiScreen::TearDown();
    }

    static void subEvents(std::initializer_list<std::pair<int, EventData::EEventType>> subs) {
        EventInfo* events = EventInfo::getInstance();
        events->clearEventDataList();
        for (auto [id, type] : subs) events->addEventData("ev001", id, type, 0, FAR, 0, 1, 0, 0, false, {}, {});
    }

    UiAnime* openPage() {
        map_ = MapWndEvent::createWithCode(1);
        EXPECT_NE(map_, nullptr);
        if (!map_) return nullptr;
        rootLayer_->addChild(map_.get());
        std::function<UiAnime*(engine::Node*)> find = [&](engine::Node* node) -> UiAnime* {
            if (auto* page = dynamic_cast<UiAnime*>(node); page && page->getDataKey() == "ma_ev001") return page;
            for (engine::Node* child : node->getChildren())
                if (UiAnime* page = find(child)) return page;
            return nullptr;
        };
        return find(map_.get());
    }
    static size_t standing(UiAnime* page, const std::string& part) {
        UiPart* holder = page->spriteOfPart(part);
        return holder ? holder->getChildren().size() : 99;
    }

    engine::RefPtr<MapWndEvent> map_;
};

TEST_F(MapWndEventTreasure, ChestsAndBagsStandOnlyBesideIdsWithRewardsOfTheirOwnSubEvent) {
    subEvents({{AREA_SUB, EventData::AREA},
               {POINT_SUB, EventData::POINT},
               {BAG_SUB, EventData::REWARD_BAG},
               {MISSION_SUB, EventData::MISSION}});
    UiAnime* page = openPage();
    ASSERT_NE(page, nullptr);
    struct Case {
        int id;
        size_t chests, bags;
        bool button;
    } cases[] = {{1, 1, 0, true}, {2, 1, 0, true}, {3, 0, 1, true}, {5, 0, 0, false}};
    for (const Case& c : cases) {
        const std::string n = std::to_string(c.id);
        EXPECT_EQ(standing(page, "treasure_" + n), c.chests) << c.id;
        EXPECT_EQ(standing(page, "rewardbag_" + n), c.bags) << c.id;
        EXPECT_EQ(map_->getTreasureButton(c.id) != nullptr, c.button) << c.id;
    }
    // The bag's stage has no stars yet; the chest of id 1 no clear.
    EXPECT_EQ(map_->getTreasureButton(3)->getState(), treasure::LOCKED);
    EXPECT_EQ(map_->getTreasureButton(1)->getState(), treasure::LOCKED);
}

// Without a point sub-event no chest stands, and the bag loop leaves the ids of chest rewards alone.
TEST_F(MapWndEventTreasure, WithoutAPointSubEventOnlyTheBagsStand) {
    subEvents({{AREA_SUB, EventData::AREA}, {BAG_SUB, EventData::REWARD_BAG}});
    UiAnime* page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(map_->getTreasureButton(1), nullptr);
    EXPECT_EQ(standing(page, "treasure_1"), 0u);
    EXPECT_EQ(standing(page, "rewardbag_2"), 1u);
    EXPECT_EQ(standing(page, "rewardbag_3"), 1u);
    EXPECT_EQ(map_->getTreasureButton(5), nullptr);
}

TEST_F(MapWndEventTreasure, TheChestDialogOfAnIdWithoutChestRewardsIsAtItsEnd) {
    subEvents({{AREA_SUB, EventData::AREA}, {POINT_SUB, EventData::POINT}, {BAG_SUB, EventData::REWARD_BAG}});
    EXPECT_EQ(checkTreasureBoxState("ev001", 3), treasurebox::END);
    EXPECT_EQ(treasureBoxCurrentIndex(), treasurebox::GOAL_MARKER);
}

// A bag claim answered after the period ended no longer finds the bag sub-event: nothing opens, and the map
// takes taps again rather than staying locked.
TEST_F(MapWndEventTreasure, ABagClaimAnsweredWithoutTheBagSubEventLeavesTheMapTapable) {
    subEvents({{AREA_SUB, EventData::AREA}, {POINT_SUB, EventData::POINT}, {BAG_SUB, EventData::REWARD_BAG}});
    ASSERT_NE(openPage(), nullptr);
    HttpInfo* http = HttpInfo::getInstance();
    http->pause();
    bool done = false;
    map_->reqGetReward({EventGetRewardData(BAG_SUB, 3, 1)}, [&done] { done = true; });
    EXPECT_FALSE(map_->isTapable());
    ASSERT_NE(http->front(), nullptr);
    subEvents({{AREA_SUB, EventData::AREA}, {POINT_SUB, EventData::POINT}});
    http->front()->execCallback();
    http->removeAllQueue();
    http->restart();
    EXPECT_TRUE(map_->isTapable());
    EXPECT_FALSE(done);
}

// The server pays the bags in (a bag of three clovers on four held waits in the gift box) and answers with the
// balances, which the header shows as they are: once, not added again, and an answer without them leaves the
// figures standing. The opening animation leaves the map once it has played.
TEST_F(MapWndEventTreasure, ABagClaimShowsTheBalancesTheServerAnswersAndTheOpeningLeavesTheMap) {
    subEvents({{AREA_SUB, EventData::AREA}, {POINT_SUB, EventData::POINT}, {BAG_SUB, EventData::REWARD_BAG}});
    ASSERT_NE(openPage(), nullptr);
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    HttpInfo* http = HttpInfo::getInstance();
    auto claim = [&](const char* answer, std::function<void()> done) {
        me->setClover(4);
        me->SetCoin(100);
        http->pause();
        map_->reqGetReward({EventGetRewardData(BAG_SUB, 4, 1), EventGetRewardData(BAG_SUB, 3, 1)}, std::move(done));
        ASSERT_NE(http->front(), nullptr);
        rapidjson::Document d;
        d.Parse(answer);
        http->front()->setReceivedData(&d);
        http->front()->execCallback();
        http->front()->setReceivedData(nullptr);
        http->removeAllQueue();
        http->restart();
    };
    claim(R"({"commResult":0})", nullptr);
    EXPECT_EQ(me->GetCoin(), 100);
    EXPECT_EQ(me->getClover(), 4);
    for (auto* player : childrenOf<UiAnime>(map_.get()))
        if (player->getMotionName() == "open_event") player->removeFromParent();
    bool done = false;
    claim(R"({"commResult":0,"coin":600,"clover":4,"itemData":{"item":[]}})", [&done] { done = true; });
    EXPECT_EQ(me->getClover(), 4);
    EXPECT_EQ(me->GetCoin(), 600);
    auto openings = [this] {
        int count = 0;
        for (auto* player : childrenOf<UiAnime>(map_.get()))
            if (player->getMotionName() == "open_event") ++count;
        return count;
    };
    EXPECT_EQ(openings(), 1);
    for (int i = 0; i < 600 && !done; ++i) frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(openings(), 0);
}

// A chest's clovers that find no room go to the gift box on the server, so the held clovers stay as they are.
TEST_F(MapWndEventTreasure, AChestsCloversWithoutRoomLeaveTheHeldCloversAlone) {
    subEvents({{AREA_SUB, EventData::AREA}, {POINT_SUB, EventData::POINT}, {BAG_SUB, EventData::REWARD_BAG}});
    engine::RefPtr<EventTreasureBoxDialog> chest(EventTreasureBoxDialog::createWithTreasureId("ev001", 6));
    ASSERT_NE(chest, nullptr);
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    HttpInfo* http = HttpInfo::getInstance();
    // The clovers held before the chest, and after it: the server's four either way.
    for (auto [before, after] : {std::pair{4, 4}, std::pair{1, 4}}) {
        SCOPED_TRACE(before);
        me->setClover(before);
        http->pause();
        chest->reqGetReward({EventGetRewardData(POINT_SUB, 6, 1)}, nullptr);
        ASSERT_NE(http->front(), nullptr);
        http->front()->execCallback();
        http->removeAllQueue();
        http->restart();
        EXPECT_EQ(me->getClover(), after);
    }
}

// The dialog scrolls its track to the box to be opened next; beside it on the track's view each neighbour's chest
// and the points it needs stand whole, never cut at the view's edge, on both screen shapes.
TEST_F(MapWndEventTreasure, TheTracksChestsStandWholeInItsView) {
    for (const engine::Size frame : {engine::Size(750, 1334), engine::Size(1080, 2340)}) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        stop();
        start(frame);
        std::string rewards;
        for (int i = 1; i <= 5; ++i)
            rewards += (i > 1 ? "," : "") + std::string(R"({"eventId": "ev001", "eventSubId": 2, "rewardBoxId": 1,
                "eventText": "", "commodityId": 511, "paramId": 0, "amount": 300, "index": )") +
                       std::to_string(i) + R"(, "needPoint": )" + std::to_string(i * 30) + "}";
        testing_support::loadTables(R"("MastMap": [{"mapId": 100, "mapType": 1}],
            "MastEventStage": [{"eventStageId": 1, "stageNumber": 1, "mapId": 100, "openDelayDay": 0,
                                "openDelayHour": 0}],
            "MastEventReward": [)" + rewards +
                                    "]");
        subEvents({{AREA_SUB, EventData::AREA}, {POINT_SUB, EventData::POINT}});
        auto* dialog = EventTreasureBoxDialog::createWithTreasureId("ev001", 1);
        ASSERT_NE(dialog, nullptr);
        rootLayer_->addChild(dialog);
        frames(30);
        ListLayer* list = uitest::firstOfType<ListLayer>(dialog);
        ASSERT_NE(list, nullptr);
        const engine::Vec2 low = list->convertToWorldSpace({0, 0});
        const engine::Vec2 high = list->convertToWorldSpace({list->getViewSize().width, list->getViewSize().height});
        int whole = 0;
        for (ssize_t i = 0; i < 7; ++i) {
            engine::TableViewCell* cell = list->cellAtIndex(i);
            UiAnime* row = nullptr;
            for (engine::Node* child : cell ? cell->getChildren() : std::vector<engine::Node*>{})
                if (auto* player = dynamic_cast<UiAnime*>(child)) row = player;
            if (!row) continue;
            for (const char* part : {"box", "num_set_right:num_3digit_1"}) {
                UiPart* drawn = row->spriteOfPart(part);
                if (!drawn || !drawn->isPartVisible()) continue;
                eventrail::Box box{1e9f, 1e9f, -1e9f, -1e9f};
                eventrail::addDrawn(drawn, box);
                if (box[0] > box[2] || box[2] <= low.x || box[0] >= high.x) continue;
                EXPECT_GE(box[0], low.x) << "row " << i << "'s " << part << " from x " << box[0];
                EXPECT_LE(box[2], high.x) << "row " << i << "'s " << part << " to x " << box[2];
                whole += std::string(part) == "box";
            }
        }
        EXPECT_EQ(whole, 2) << "the box to open and the next one show their chests";
        dialog->removeFromParent();
        frames(2);
    }
}

}  // namespace
