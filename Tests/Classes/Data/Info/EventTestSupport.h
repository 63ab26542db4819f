// Shared set-up of the event data tests: a stepped clock read through the server-corrected time, an empty event
// table and empty masters after every test.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Engine/Base/Clock.h"

namespace testing_support {

class EventDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::useSteppedTime(0);
        setNow(0);
        events().clearEventDataList();
    }
    void TearDown() override {
        loadTables("");
        events().clearEventDataList();
        GameManager::getInstance()->setServerTime(0);
        engine::Clock::useRealTime();
    }
    // The server-corrected time reads exactly `ms`.
    static void setNow(int64_t ms) { GameManager::getInstance()->setServerTime(ms); }
    static EventInfo& events() { return *EventInfo::getInstance(); }
    // A sub-event with nothing received and no points.
    static void addSubEvent(const std::string& eventId, int subId, int type, int64_t start, int64_t end, int point = 0,
                            int maxPoint = 0, const std::vector<AlreadyGetIndex>& got = {}) {
        events().addEventData(eventId, subId, type, start, end, 0, 0, point, maxPoint, false, got, {});
    }
};

}  // namespace testing_support
