// The event bus: holder lifetimes, one-shot listeners, re-entrant dispatch and the typed payloads.
#include "Core/EventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"

namespace {

// A one-shot that has run is deaf but still counted by its holder, so its handle stays valid for a
// later removal.
TEST(EventManagerTest, OneShotRunsOnceAndItsHandleStaysRemovable) {
    EventManager holder;
    int calls = 0;
    holder.addOneTimeListener("event_Test", [&](engine::EventCustom*) { ++calls; });
    EventManager::dispatch("event_Test");
    EventManager::dispatch("event_Test");
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(holder.getListenerCount(), 1u);

    // Adds 10 where the one-shot adds 1, so a stray call shows which listener made it.
    auto handle = holder.addListener("event_Test", [&](engine::EventCustom*) { calls += 10; });
    holder.removeListener(handle);
    holder.removeListener(handle);  // twice: the second does nothing
    EventManager::dispatch("event_Test");
    EXPECT_EQ(calls, 1);
    holder.removeAllListener();
    EXPECT_EQ(holder.getListenerCount(), 0u);
    // The dispatcher is shared by all holders and tests, and the name "event_Test" is used again
    // below, so nothing may stay registered under it.
    EXPECT_FALSE(engine::Director::getInstance()->getEventDispatcher()->hasCustomEventListener("event_Test"));
}

// A dialog that listens once with a callback holding itself must not be kept alive by that callback after it ran.
TEST(EventManagerTest, AOneShotLetsGoOfWhatItsCallbackHeldOnceItRan) {
    EventManager holder;
    auto held = std::make_shared<int>(0);
    holder.addOneTimeListener("event_Test", [held](engine::EventCustom*) { ++*held; });
    // One reference is the local's, the other belongs to the copy inside the stored callback.
    EXPECT_EQ(held.use_count(), 2);
    EventManager::dispatch("event_Test");
    EXPECT_EQ(*held, 1);
    // The callback's copy is gone although the holder still lives and nobody removed the listener.
    EXPECT_EQ(held.use_count(), 1);
}

TEST(EventManagerTest, DestroyedHolderHearsNothingAndOthersStillHear) {
    int first = 0, second = 0;
    EventManager other;
    other.addListener("event_Test", [&](engine::EventCustom*) { ++second; });
    {
        // The inner block ends the holder's life between the two dispatches: first counts one
        // event, second counts both.
        EventManager holder;
        holder.addListener("event_Test", [&](engine::EventCustom*) { ++first; });
        EventManager::dispatch("event_Test");
    }
    EventManager::dispatch("event_Test");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(EventManagerTest, AnotherHoldersHandleIsIgnored) {
    EventManager a, b;
    int calls = 0;
    auto handle = a.addListener("event_Test", [&](engine::EventCustom*) { ++calls; });
    // Handles belong to the holder that gave them out; passing one to b must leave a's listener in
    // place.
    b.removeListener(handle);
    EventManager::dispatch("event_Test");
    EXPECT_EQ(calls, 1);
}

// The first dispatch gives "outer" and "inner 7": the listener added during it is not called by
// it. The second dispatch finds the first listener removed and gives just "late", three entries in
// all.
TEST(EventManagerTest, ListenersMayRemoveThemselvesAddOthersAndRaiseAgain) {
    EventManager holder;
    std::vector<std::string> heard;
    // Declared ahead of the callback, which refers to it and reads the handle only when it runs,
    // after addListener has filled it in.
    EventManager::Handle self = nullptr;
    self = holder.addListener("event_Outer", [&](engine::EventCustom*) {
        heard.push_back("outer");
        holder.removeListener(self);
        // The nested callback refers to the test's own list, not to the callback around it, so it
        // stays usable once that one has been removed.
        holder.addListener("event_Outer", [&](engine::EventCustom*) { heard.push_back("late"); });
        EventManager::dispatch("event_Inner", engine::Value(7));
    });
    holder.addListener("event_Inner", [&](engine::EventCustom* e) {
        heard.push_back("inner " + std::to_string(EventManager::valueOf(e).asInt()));
    });
    EventManager::dispatch("event_Outer");
    EXPECT_EQ(heard, (std::vector<std::string>{"outer", "inner 7"}));
    EventManager::dispatch("event_Outer");
    EXPECT_EQ(heard.back(), "late");
    EXPECT_EQ(heard.size(), 3u);
}

// The callback destroys the holder, and with it the registration it is being called through.
// Dispatch must therefore keep the running callback alive until it returns, and the second
// dispatch must find nothing left to call.
TEST(EventManagerTest, HolderDestroyedInsideItsOwnCallbackIsSafe) {
    auto holder = std::make_unique<EventManager>();
    int calls = 0;
    holder->addListener("event_Test", [&](engine::EventCustom*) {
        ++calls;
        holder.reset();
    });
    EventManager::dispatch("event_Test");
    EventManager::dispatch("event_Test");
    EXPECT_EQ(calls, 1);
}

TEST(EventManagerTest, TypedPayloadsKeepTheirTypesAndValues) {
    EventManager holder;
    int64_t start = 0, end = 0;
    int seq = 0, campaign = 0;
    holder.addSaleEventCloseEventListener(
        [&](int s, int64_t a, int64_t b, int, int, int c) { seq = s, start = a, end = b, campaign = c; });
    engine::Vec2 pos;
    // Starts at -1 because the event carries 0; otherwise a listener that never ran would pass.
    // The reward flag below starts at true for the same reason.
    int gimmick = 0, boss = -1;
    holder.addDeleteMissionEventListener([&](int g, int, int b, engine::Vec2 p) { gimmick = g, boss = b, pos = p; });
    bool clear = true;
    holder.addGetRewardFestListener([&](bool c) { clear = c; });
    engine::ValueMap raw;
    // A second listener on the same event looks at the map beneath the typed arguments, and copies
    // it so that it can be examined after the dispatch.
    holder.addListener(GameEvent::DELETE_MISSION,
                       [&](engine::EventCustom* e) { raw = *static_cast<engine::ValueMap*>(e->getUserData()); });

    // Both times are far beyond 32 bits, and the second ends in 123, so a detour through int or
    // float would change them.
    EventManager::dispatchSaleEventCloseEvent(4, 1'700'000'000'000LL, 4'102'444'800'123LL, 1, 2, 3);
    EventManager::dispatchDeleteMissionEvent(1, 5, 0, engine::Vec2(12.5f, -3.25f));
    EventManager::dispatchGetFestRewardEvent(false);

    EXPECT_EQ(seq, 4);
    EXPECT_EQ(start, 1'700'000'000'000LL);
    EXPECT_EQ(end, 4'102'444'800'123LL);
    EXPECT_EQ(campaign, 3);
    EXPECT_EQ(gimmick, 1);
    EXPECT_EQ(boss, 0);
    EXPECT_FLOAT_EQ(pos.x, 12.5f);
    EXPECT_FLOAT_EQ(pos.y, -3.25f);
    EXPECT_FALSE(clear);
    // Three whole numbers and the two coordinates of the position make five entries.
    EXPECT_EQ(raw.size(), 5u);
    EXPECT_EQ(raw.at("posX").getType(), engine::Value::Type::FLOAT);
    EXPECT_EQ(raw.at("mipoId").getType(), engine::Value::Type::INTEGER);
}

TEST(EventManagerTest, LoginCompletedIsOneShotAndHandlesAreReturned) {
    EventManager holder;
    std::vector<std::string> tokens;
    // This listener goes through a one-shot although its name does not say so: token "b" is not
    // heard.
    holder.addOAuthLoginCompletedEventListener([&](const std::string& t) { tokens.push_back(t); });
    EventManager::dispatchOAuthLoginCompletedEvent("a");
    EventManager::dispatchOAuthLoginCompletedEvent("b");
    EXPECT_EQ(tokens, std::vector<std::string>{"a"});

    int steps = 0;
    auto handle = holder.addPlaySkillEffectEventListener([&](int type, int, int) { steps += type; });
    // The type is summed up, so a call after the removal would show as 1000 instead of 999.
    EventManager::dispatchPlaySkillEffectEvent(999, 0, 0);
    holder.removeListener(handle);
    EventManager::dispatchPlaySkillEffectEvent(1, 0, 0);
    EXPECT_EQ(steps, 999);
}

TEST(EventManagerTest, DebugMessageIsABareString) {
    EventManager holder;
    std::string message;
    engine::Value::Type type = engine::Value::Type::NONE;
    holder.addDebugErrorMsgEventListener([&](std::string m) { message = std::move(m); });
    // The value itself is the text, with no map around it, so a listener reading the raw event
    // must not look for a key.
    holder.addListener(GameEvent::DEBUG_ERROR_MSG,
                       [&](engine::EventCustom* e) { type = EventManager::valueOf(e).getType(); });
    EventManager::dispatchDebugErrorMsg("broken");
    EXPECT_EQ(message, "broken");
    EXPECT_EQ(type, engine::Value::Type::STRING);
}

}  // namespace
