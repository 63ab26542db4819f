// A stand-in activity and publisher library that record what the game asks of them, on stepped time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/ActivityBridge.h"
#include "Engine/Platform/FileUtils.h"
#include "Net/HXNativeOnlineLoginCallbackImpl.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"
#include "Platform/CommonPlatform.h"
#include "Platform/HXGameNativeInterface.h"
#include "Platform/HalvexSdkInterface.h"

namespace platformtest {

// One recorded call. The arguments keep their order, so tests check them by position.
struct Call {
    std::string method;
    engine::ActivityBridge::Arguments args;
};

// What the library was told. It lives with the test and not inside the library, because the
// interface owns the library and drops it in TearDown.
struct PublisherData {
    // Data keys and common API calls share this list, in the order they arrived.
    std::vector<std::pair<std::string, std::string>> set;
    int logins = 0;
    int logouts = 0;
};

// Counts or notes each request and does nothing else. It writes through a plain pointer, so the
// PublisherData has to outlive it.
class RecordingLibrary : public HXGameNativeInterface::Backend {
public:
    explicit RecordingLibrary(PublisherData* seen) : seen_(seen) {}
    // The callback is not called, so a login started in a test gets no answer from here.
    void login(const std::string&, HXNativeOnlineLoginCallback*) override { ++seen_->logins; }
    void logout(const std::string&, HXNativeOnlineLoginCallback*) override { ++seen_->logouts; }
    void setData(const std::string& key, const std::string& value) override { seen_->set.emplace_back(key, value); }
    // Nothing is looked up, not even values set before: the caller gets its own fallback.
    std::string getData(const std::string&, const std::string& fallback) override { return fallback; }
    void callCommonApi(const std::string& name, const std::string& json) override {
        seen_->set.emplace_back(name, json);
    }
    std::string getSdkVersion() override { return "test"; }
    void onDestroy() override {}

private:
    PublisherData* seen_;
};

// Base for tests that talk to the activity or the publisher library. A test first offers the
// methods it expects, then runs game code and reads `calls` and `publisher`.
class PlatformTest : public ::testing::Test {
protected:
    // In milliseconds. The stepped clock and the server time both start here, so tests can write
    // times as offsets from it.
    static constexpr int64_t START = 1'700'000'000'000;

    void SetUp() override {
        engine::Clock::useSteppedTime(START);
        engine::FileUtils::getInstance().setSearchPaths({MIPO_BUILD_DIR "/package/"});
        GameManager::getInstance()->setServerTime(START);
        LocalizedManager::getInstance()->loadLocalizedString();
        NetServices::reset();
        // The account and the error report of the server client, as the application hands them at start.
        HttpInfo::installSdkAccount();
        // The library gets the address of a member of this test, which is why TearDown must take
        // it away again.
        HXGameNativeInterface::setBackend(std::make_unique<RecordingLibrary>(&publisher));
        CommonPlatform::registerEntryPoints();
        CommonPlatform::resetPending();
        // Checks of logins reported here go nowhere.
        savedCheckUrl_ = CP_LOGIN_CHECK_URL;
        CP_LOGIN_CHECK_URL = "https://127.0.0.1:1/cp/user/paylog/checkLogin";
    }
    void TearDown() override {
        // Work still queued runs first, while the entry points, the library and this test's
        // members it may use are all in place.
        engine::MainQueue::runPending();
        CP_LOGIN_CHECK_URL = savedCheckUrl_;
        // The offered methods capture this test by pointer, so they are unregistered before it is
        // destroyed.
        engine::ActivityBridge::unregisterClass(CommonPlatform::getClassName());
        HXGameNativeInterface::setBackend(nullptr);
        HalvexSdkInterface::account() = {};
        NetServices::reset();
        engine::Clock::useRealTime();
    }

    // The activity answers `method` with `result` and records the call.
    void offer(const std::string& method, const engine::Value& result = {}) {
        // The result is copied into the handler, so the same value is returned however often the
        // method is called.
        engine::ActivityBridge::registerMethod(CommonPlatform::getClassName(), method,
                                               [this, method, result](const engine::ActivityBridge::Arguments& a) {
                                                   calls.push_back({method, a});
                                                   return result;
                                               });
    }
    // Returns copies in call order, so the result stays valid after `calls` is cleared.
    std::vector<Call> callsOf(const std::string& method) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.method == method) out.push_back(c);
        return out;
    }
    // The activity calls back as it would from its own thread.
    static void enter(const std::string& method, engine::ActivityBridge::Arguments args = {}) {
        engine::ActivityBridge::postEntryPoint(CommonPlatform::entryPointName(method), std::move(args));
        // Runs the queue at once, so the entry point has done its work when this returns.
        engine::MainQueue::runPending();
    }

    std::vector<Call> calls;
    PublisherData publisher;
    std::string savedCheckUrl_;
};

}  // namespace platformtest
