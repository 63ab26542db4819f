// A test of stored state: a stepped clock at 0, an empty writable folder of its own and a fresh key-value store,
// all put back afterwards, with the master tables emptied and the server time cleared.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/Data/Info/LoadTables.h"
#include "Core/GameManager.h"
#include "Engine/Base/Clock.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Engine/Platform/UserDefault.h"

namespace testing_support {

class StoredStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::useSteppedTime(0);
        previous_ = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(dir_.path());
        engine::UserDefault::destroyInstance();
    }
    void TearDown() override {
        loadTables("");
        GameManager::getInstance()->resetMasterVersion();
        GameManager::getInstance()->setServerTime(0);
        engine::UserDefault::destroyInstance();
        engine::FileUtils::getInstance().setWritablePath(previous_);
        engine::Clock::useRealTime();
    }

    TempDir dir_;
    std::string previous_;
};

}  // namespace testing_support
