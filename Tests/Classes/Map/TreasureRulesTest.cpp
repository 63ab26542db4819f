// Which look a treasure chest or a reward bag of the event map takes, which reward it gives next, and the state
// of the chest's dialog: a chest not yet reachable (stars, day, just-cleared stage), short of points, ready,
// waiting for a later day, or done.
#include <gtest/gtest.h>

#include "Data/Mast/EventRewardMast.h"
#include "Map/EventTreasureBoxDialog.h"
#include "Map/MapWndEventTreasure.h"

namespace {

EventRewardMast reward(int index, int needPoint) {
    EventRewardMast mast;
    mast.index = index;
    mast.needPoint = needPoint;
    return mast;
}

TEST(TreasureRules, AChestOpensOnlyWithThreeStarsItsDayAndItsUnlockPlayed) {
    const EventRewardMast first = reward(1, 30);
    const EventRewardMast second = reward(2, 60);
    // The third, fourth and sixth facts drive the day rules. With the third (1) below the fourth
    // (2) the chest is LOCKED. Once it has reached the fourth but is still below the sixth, a next
    // reward gives OPENED and a null one gives END. With the third and sixth both 4 a null reward
    // is READY, so null must be handled before needPoint is read.
    struct Case {
        const char* what;
        treasure::BoxFacts box;
        treasure::State state;
    } cases[] = {
        {"two stars", {2, true, 1, 1, false, 1, &first, 100}, treasure::LOCKED},
        {"four stars are not three", {4, true, 1, 1, false, 1, &first, 100}, treasure::LOCKED},
        {"no clear record", {3, false, 1, 1, false, 1, &first, 100}, treasure::LOCKED},
        {"the first reward's day has not come", {3, true, 1, 2, false, 2, &second, 100}, treasure::LOCKED},
        {"just cleared, unlock still to play", {3, true, 1, 1, true, 1, &first, 100}, treasure::LOCKED},
        {"points short", {3, true, 1, 1, false, 1, &first, 29}, treasure::SHORT},
        {"points exactly enough", {3, true, 1, 1, false, 1, &first, 30}, treasure::READY},
        {"next reward waits for day 2", {3, true, 1, 1, false, 2, &second, 100}, treasure::OPENED},
        {"every reward received, past the day", {3, true, 1, 1, false, 4, nullptr, 100}, treasure::END},
        {"every reward received on its day", {3, true, 4, 1, false, 4, nullptr, 100}, treasure::READY},
    };
    // EXPECT_EQ does not stop the loop, so the streamed text is what tells which row failed.
    for (const Case& c : cases) EXPECT_EQ(treasure::boxState(c.box), c.state) << c.what;
}

TEST(TreasureRules, TheNextIndexFollowsTheHighestReceivedAndNeverReadsAnEmptyList) {
    EventRewardMast third = reward(3, 0);
    EventRewardMast fourth = reward(4, 0);
    std::vector<EventRewardMast*> masters = {&third, &fourth};
    // With nothing received the answer is the index of the first master, here 3 and not 1. With no
    // masters either it is 0.
    EXPECT_EQ(treasure::nextIndex({}, masters), 3);
    EXPECT_EQ(treasure::nextIndex({AlreadyGetIndex(1, 3)}, masters), 4);
    EXPECT_EQ(treasure::nextIndex({AlreadyGetIndex(1, 1), AlreadyGetIndex(1, 2)}, masters), 3);
    EXPECT_EQ(treasure::nextIndex({}, {}), 0);
    EXPECT_EQ(treasurebox::currentIndexOf({}, 5), 5);
    // The highest received index counts, whatever the order: {2, 1} gives 2 + 1 = 3. The second
    // argument is the lowest answer, so -4 gives 1 and not -3.
    EXPECT_EQ(treasurebox::currentIndexOf({2, 1}, 1), 3);
    EXPECT_EQ(treasurebox::currentIndexOf({-4}, 1), 1);
}

TEST(TreasureRules, ABagOpensWithThreeStarsOrMoreUntilItsRewardIsReceived) {
    EventTreasureBagData open;
    EventTreasureBagData received;
    received.setReceivedReward(1);
    // A bag takes three stars as a minimum, so 5 is READY, while the chest above refuses 4.
    EXPECT_EQ(treasure::bagState(2, &open), treasure::LOCKED);
    EXPECT_EQ(treasure::bagState(3, &open), treasure::READY);
    EXPECT_EQ(treasure::bagState(5, &open), treasure::READY);
    EXPECT_EQ(treasure::bagState(3, &received), treasure::END);
    // Nothing left at its index: no record was made.
    EXPECT_EQ(treasure::bagState(3, nullptr), treasure::END);
}

TEST(TreasureRules, TheChestDialogTellsWhyItsBoxCanOrCannotBeOpened) {
    // The order of the checks matters. The first row would be TOMORROW by its day (9 against box
    // 999), but its false first flag is looked at earlier and gives END. Likewise a received
    // reward is END although 30 points meet the need of 30.
    struct Case {
        const char* what;
        treasurebox::Facts facts;
        treasurebox::State state;
    } cases[] = {
        {"past the last box", {false, true, true, 9, 999, 0, 0, false}, treasurebox::END},
        {"no reward at the index", {true, false, true, 9, 2, 100, 0, false}, treasurebox::LOCKED},
        {"stage not cleared", {true, true, false, 9, 2, 100, 30, false}, treasurebox::LOCKED},
        {"day 2 with box 3 current", {true, true, true, 2, 3, 100, 30, false}, treasurebox::TOMORROW},
        {"one point short", {true, true, true, 9, 2, 29, 30, false}, treasurebox::SHORT},
        {"points equal the need", {true, true, true, 9, 2, 30, 30, false}, treasurebox::READY},
        {"already received", {true, true, true, 9, 2, 30, 30, true}, treasurebox::END},
        {"a revival counts as day 99", {true, true, true, 99, 14, 30, 30, false}, treasurebox::READY},
    };
    for (const Case& c : cases) EXPECT_EQ(treasurebox::stateOf(c.facts), c.state) << c.what;
}

}  // namespace
