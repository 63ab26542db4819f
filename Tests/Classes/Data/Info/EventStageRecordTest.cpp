// The player's event-stage records: one per stage, progress over the open stages only, the next open stage,
// map ends that wait for closed stages, and flags over every stage of the map.
#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/EventStageInfo.h"

namespace {

using testing_support::loadTables;

}  // namespace

TEST(EventStageRecord, RecordsProgressAndFlags) {
    loadTables(R"("MastEventAreaOpen": [{"eventId": "ev", "eventSubId": 1, "mapId": 501}],
        "MastEventStage": [{"eventStageId": 70001, "mapId": 501}, {"eventStageId": 70002, "mapId": 501},
            {"eventStageId": 70003, "mapId": 501, "openDelayDay": 5}])");
    GameManager::getInstance()->setServerTime(86'400'000);
    EventStageInfo& events = *EventStageInfo::getInstance();
    events.applyValidEventId("ev", [](int) -> std::optional<int64_t> { return 0; });
    ASSERT_TRUE(events.getInvalidEventStage());  // 70003 is still closed

    EXPECT_EQ(events.getNextStageMast(0)->stageId, 70001);
    events.addPlayerStageData(70001, 10, 0, 1);
    events.addPlayerStageData(70001, 20, 2, 0);  // overwritten in place
    events.addPlayerStageData(70003, 5, 3, 0);   // a record of a closed stage does not count
    EXPECT_EQ(events.getPlayerStageData(70001)->score, 20);
    EXPECT_EQ(events.getPlayerClearedStageData(70001)->star, 2);
    EXPECT_EQ(events.getPlayerClearedStageData(70002), nullptr);
    events.updateStageId();
    EXPECT_EQ(events.getClearedStageId(), 70001);
    EXPECT_EQ(events.getProgressStageId(), 70002);
    EXPECT_TRUE(events.isUnlockedStage(70002));
    EXPECT_FALSE(events.isClearedStage(70002));

    EXPECT_FALSE(events.isLastStageAtSameMap(70002));  // a closed stage may follow
    events.setInvalidEventStage(false);
    EXPECT_TRUE(events.isLastStageAtSameMap(70002));
    EXPECT_FALSE(events.isLastStageAtSameMap(70001));

    EXPECT_FALSE(events.isFlagCompleted(501));
    events.addPlayerStageData(70001, 20, 3, 0);
    events.addPlayerStageData(70002, 20, 4, 0);
    EXPECT_TRUE(events.isFlagCompleted(501));
    EXPECT_TRUE(events.isFlagCompleted(999));
    events.clearStageId();
    EXPECT_EQ(events.getProgressStageId(), 1);
    GameManager::getInstance()->setServerTime(0);
    loadTables("");
}
