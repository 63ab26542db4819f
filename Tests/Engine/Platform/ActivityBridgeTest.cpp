/*
 * Exercises a registry that works in two directions: engine code calls registered methods by class
 * and name, and outside code calls entry points by name alone. The registry and the miss list are
 * static, so the fixture empties both before and after each test. Direct calls return the
 * handler's value at once, while posted entry points wait in the main queue until a test runs it.
 */
#include "Engine/Platform/ActivityBridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "Engine/Base/MissLog.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/LogCapture.h"

using engine::ActivityBridge;
using engine::Value;

namespace {

const std::string kActivity = "com/example/Activity";

class ActivityBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ActivityBridge::reset();
        engine::MissLog::clear();
    }
    void TearDown() override {
        // The queue is drained before the two clears, so a post left over from this test cannot
        // run during the next one, and a miss it records is wiped with the rest.
        engine::MainQueue::runPending();
        ActivityBridge::reset();
        engine::MissLog::clear();
    }
};

TEST_F(ActivityBridgeTest, CallsMethodsByClassAndNameWithTheirArguments) {
    ActivityBridge::Arguments seen;
    ActivityBridge::registerMethod(kActivity, "showLocalNotification", [&](const ActivityBridge::Arguments& args) {
        seen = args;
        return Value();
    });
    ActivityBridge::registerMethod(kActivity, "isMusicActive", [](auto&) { return Value(true); });
    ActivityBridge::registerMethod(kActivity, "getAdvertisingId", [](auto&) { return Value("ad-42"); });
    // The same method name under a second class answers false, which shows that the lookup uses
    // class and name together.
    ActivityBridge::registerMethod("other/Class", "isMusicActive", [](auto&) { return Value(false); });

    EXPECT_TRUE(ActivityBridge::callStatic(kActivity, "showLocalNotification", {Value("full"), Value(3600), Value(7)})
                    .isNull());
    // This has to be an ASSERT, since the indexing below would read past the end of a shorter
    // list.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].asString(), "full");
    EXPECT_EQ(seen[1].asInt(), 3600);
    EXPECT_TRUE(ActivityBridge::callStaticBool(kActivity, "isMusicActive"));
    EXPECT_FALSE(ActivityBridge::callStaticBool("other/Class", "isMusicActive"));
    EXPECT_EQ(ActivityBridge::callStaticString(kActivity, "getAdvertisingId"), "ad-42");
    EXPECT_TRUE(ActivityBridge::hasMethod(kActivity, "isMusicActive"));

    ActivityBridge::unregisterClass(kActivity);
    EXPECT_FALSE(ActivityBridge::hasMethod(kActivity, "isMusicActive"));
    EXPECT_TRUE(ActivityBridge::hasMethod("other/Class", "isMusicActive"));
}

TEST_F(ActivityBridgeTest, AMissingMethodGivesNullALineAndAMiss) {
    testing_support::LogCapture log;
    EXPECT_TRUE(ActivityBridge::callStatic(kActivity, "openHelpDesk").isNull());
    // The typed calls turn the null of a missing method into false, and into an empty string
    // below.
    EXPECT_FALSE(ActivityBridge::callStaticBool(kActivity, "isInterstitial", {Value("stage")}));
    EXPECT_EQ(ActivityBridge::callStaticString(kActivity, "getOpenedSchemeUrl"), "");
    EXPECT_EQ(log.countContaining("openHelpDesk"), 1u);
    // Three calls to three unregistered names give three misses in call order, so entry 0 belongs
    // to openHelpDesk.
    ASSERT_EQ(engine::MissLog::count(), 3u);
    EXPECT_EQ(engine::MissLog::all()[0].name, "openHelpDesk");
    EXPECT_EQ(engine::MissLog::all()[0].where, kActivity);
}

TEST_F(ActivityBridgeTest, EntryPointsPostedFromAnyThreadRunOnTheMainThreadInOrder) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::string> calls;
    ActivityBridge::registerEntryPoint("nativeCopyFileCallback", [&](const ActivityBridge::Arguments& args) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        calls.push_back("copy " + args.at(0).asString());
        // An entry point may remove itself while it runs.
        ActivityBridge::unregisterEntryPoint("nativeCopyFileCallback");
        return Value();
    });
    ActivityBridge::registerEntryPoint("getLocalizedString", [](const ActivityBridge::Arguments& args) {
        return Value("text of " + args.at(0).asString());
    });
    std::thread activity([] {
        ActivityBridge::postEntryPoint("nativeCopyFileCallback", {Value(true)});
        // By the time this second post runs, the first has removed the handler, so "copy false"
        // never reaches the list.
        ActivityBridge::postEntryPoint("nativeCopyFileCallback", {Value(false)});
        ActivityBridge::postEntryPoint("nativeUnknown");
    });
    activity.join();
    // The posting thread has already ended, yet no handler has run: posting only queues.
    EXPECT_TRUE(calls.empty());
    // Capturing starts after the posts, so the line counted for nativeUnknown is written while the
    // queue runs.
    testing_support::LogCapture log;
    engine::MainQueue::runPending();
    EXPECT_EQ(calls, (std::vector<std::string>{"copy true"}));
    EXPECT_EQ(log.countContaining("nativeUnknown"), 1u);
    EXPECT_EQ(ActivityBridge::callEntryPoint("getLocalizedString", {Value("LS_OK")}).asString(), "text of LS_OK");
}

}  // namespace
