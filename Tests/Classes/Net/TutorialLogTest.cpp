// The completed-tutorial logs, the first-pass milestone, and which event's tutorials an event map reads.
#include <gtest/gtest.h>

#include <tuple>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/Support/StoredState.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Platform/UserDefault.h"

namespace {

using testing_support::loadTables;

// Both logs are kept in singletons, so they are emptied before and after each test; a step left
// over would count as completed in the next one.
class TutorialLog : public testing_support::StoredStateTest {
protected:
    void SetUp() override {
        StoredStateTest::SetUp();
        clearLogs();
    }
    void TearDown() override {
        clearLogs();
        StoredStateTest::TearDown();
    }
    static void clearLogs() {
        TutorialInfo::getInstance()->completedTutorialList.clear();
        EventTutorialInfo::getInstance()->eventTutorialLogMap.clear();
    }
};

}  // namespace

TEST_F(TutorialLog, CompletedStepsKeepDuplicatesAndSurviveAReload) {
    TutorialInfo* tutorial = TutorialInfo::getInstance();
    EXPECT_FALSE(tutorial->isCompletedTutorial(101));
    // The step counts as completed at once, without waiting for an answer from a server.
    tutorial->reqSetTutorialLog(101, "u1", 3);
    EXPECT_TRUE(tutorial->isCompletedTutorial(101));
    tutorial->reqSetTutorialLog(101, "u1", 3);
    // Loading an empty master document replaces the tables but not the player's log. The list
    // holds 101 twice because it is not checked for entries already there.
    loadTables("");
    EXPECT_EQ(tutorial->completedTutorialList, (std::vector<int32_t>{101, 101}));
}

TEST_F(TutorialLog, FirstPassMilestoneOnlyAtStageNineteenOncePerUser) {
    struct Case {
        const char* user;
        int clearedStageId;
        bool reported;
    };
    // The rows run in this order and share the stored flags: the third is refused only because the
    // second has set the flag for u1.
    const Case cases[] = {
        {"u1", 18, false},  // not yet
        {"u1", 19, true},   // the first step recorded at exactly 19
        {"u1", 19, false},  // already stored
        {"u2", 20, false},  // past 19 never counts
        {"u2", 19, true},   // another user on the same device has a flag of their own
    };
    TutorialInfo* tutorial = TutorialInfo::getInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (const Case& c : cases) {
        // The return value tells whether this very call reached the milestone, not whether the
        // user ever has.
        EXPECT_EQ(tutorial->reqSetTutorialLog(7, c.user, c.clearedStageId), c.reported)
            << c.user << " at " << c.clearedStageId;
    }
    EXPECT_TRUE(store->getBoolForKey("u1_firstPassTutor"));
    EXPECT_TRUE(store->getBoolForKey("u2_firstPassTutor"));
    // The key begins with the user id, so a user who logged nothing has no entry, not even a false
    // one.
    EXPECT_FALSE(store->hasKey("u3_firstPassTutor"));
}

TEST_F(TutorialLog, EventLogsAreKeptPerEvent) {
    EventTutorialInfo* eventTutorial = EventTutorialInfo::getInstance();
    EXPECT_FALSE(eventTutorial->containTutorialLog("ev", 9001));  // no log at all
    // Both ways of adding write to the same list, in order, and both queries read it. That is why
    // the list at the end is 9001, 9002.
    eventTutorial->addPlayerTutorialLog("ev", 9001);
    eventTutorial->reqSetTutorialLog("ev", 9002);
    EXPECT_TRUE(eventTutorial->containTutorialLog("ev", 9001));
    EXPECT_TRUE(eventTutorial->isCompletedTutorial("ev", 9002));
    // The step id alone is not enough: 9001 is done for one event and still open for the other.
    EXPECT_FALSE(eventTutorial->containTutorialLog("other", 9001));
    EXPECT_FALSE(eventTutorial->containTutorialLog("ev", 9003));
    loadTables("");
    EXPECT_EQ(eventTutorial->eventTutorialLogMap.at("ev"), (std::vector<int32_t>{9001, 9002}));
}

TEST_F(TutorialLog, EventTutorialsAreCopiedWhileASubEventIsStrictlyOpen) {
    // Step 9001 leads to 9002 through its next id. The event "bare" has a tutorial on the same
    // trigger and stage but no area-open row, which is what the last part needs.
    loadTables(R"("MastEventAreaOpen": [{"eventId": "ev", "eventSubId": 1, "mapId": 501},
            {"eventId": "ev", "eventSubId": 2, "mapId": 502}, {"eventId": "ev", "eventSubId": 3, "mapId": 503}],
        "MastEventTutorial": [{"eventId": "ev", "eventTutorialId": 9001, "trigger": 900, "stage": 501,
            "nextId": 9002}, {"eventId": "ev", "eventTutorialId": 9002, "type": 1},
            {"eventId": "bare", "eventTutorialId": 9101, "trigger": 900, "stage": 501}],
        "MastEventTutorialText": [{"eventId": "ev", "eventTutorialId": 9001, "seq": 0, "text": "hi"}],
        "MastEventTutorialStageSet": [{"eventId": "ev", "eventTutorialId": 9002, "type": 1}])");
    // Sub-event 1 runs from 1000 to 5000; 2 and 3 have ended; 4 has no area-open row.
    EventInfo* events = EventInfo::getInstance();
    events->clearEventDataList();
    // Naming the type of the first entry lets the plain braces after it become tuples as well.
    // Sub-event 4 runs through all the times tried, so the refusals at 1000 and 5000 also show
    // that a running sub-event without an area-open row does not count.
    for (const auto& [subId, start, end] : {std::tuple{1, 1000, 5000}, {2, 0, 500}, {3, 0, 500}, {4, 0, 1'000'000}}) {
        events->addEventData("ev", subId, EventData::AREA, start, end, 0, 0, 0, 0, false, {}, {});
    }
    EventTutorialInfo* eventTutorial = EventTutorialInfo::getInstance();
    // Both ends are exclusive: at 1000 and at 5000 sub-event 1 does not count as open, one
    // millisecond inside it does.
    const std::pair<int64_t, bool> cases[] = {{1000, false}, {1001, true}, {4999, true}, {5000, false}};
    for (const auto& [now, open] : cases) {
        GameManager::getInstance()->setServerTime(now);
        // The copies are made for the moment of this call, so it is repeated after every change of
        // time. The last round, at 5000, also has to remove what the one at 4999 copied.
        eventTutorial->applyValidEventId("ev");
        EXPECT_EQ(eventTutorial->getTutorialMast(900, 501) != nullptr, open) << "at " << now;
    }
    // The loop ended with the event closed and nothing copied, so the time goes back inside the
    // window and the copy is made again.
    GameManager::getInstance()->setServerTime(2000);
    eventTutorial->applyValidEventId("ev");
    // Steps 9001 and 9002 only; the row of "bare" is not mixed in.
    EXPECT_EQ(eventTutorial->tutorialMastMap.size(), 2u);
    // Found by following the next id of 9001 to a step of type 1.
    EXPECT_EQ(eventTutorial->getStagePresetTutorial(9001)->tutorialId, 9002);
    EXPECT_EQ(eventTutorial->getTutorialTextMast(9001, 0)->text, "hi");
    EXPECT_EQ(eventTutorial->getTutorialStageSetMast(9002)->size(), 1u);
    EXPECT_EQ(eventTutorial->getTutorialMast(900, 501, true), nullptr);  // a ranking fest starts no step
    EXPECT_EQ(eventTutorial->getTutorialMast(900, 501, false)->tutorialId, 9001);

    // An event without area-open rows clears the previous copies and gets none.
    eventTutorial->applyValidEventId("bare");
    // "bare" has a step for this trigger and stage, but without an area-open row it is not copied,
    // and nothing of "ev" stays behind.
    EXPECT_TRUE(eventTutorial->tutorialMastMap.empty());
    EXPECT_EQ(eventTutorial->getTutorialStageSetMast(9002), nullptr);
    // The event list is a singleton too, so the made-up sub-events are removed for the tests that
    // follow.
    events->clearEventDataList();
}
