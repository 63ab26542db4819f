// The player-data document filed by hand: what it does for the guides a player left half done.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Classes/Net/PlatformFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/UserDefault.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Platform/HXGameNativeInterface.h"

namespace {

class PlayerDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Clock::useSteppedTime(1'800'000'000'000);
        HXGameNativeInterface::setBackend(std::make_unique<platformtest::RecordingLibrary>(&told_));
        http()->removeAllQueue();
        http()->pause();
        firstPass(false);
    }
    void TearDown() override {
        engine::MainQueue::runPending();
        http()->removeAllQueue();
        http()->restart();
        firstPass(false);
        TutorialInfo::getInstance()->completedTutorialList.clear();
        GameManager::getInstance()->clearMyPlayerData();
        HXGameNativeInterface::setBackend(nullptr);
        engine::Clock::useRealTime();
    }
    static HttpInfo* http() { return HttpInfo::getInstance(); }
    static void firstPass(bool value) {
        engine::UserDefault::getInstance()->setBoolForKey(
            TutorialInfo::firstPassTutorKey(http()->getChannelUserId()).c_str(), value);
    }
    void file(const std::string& text) {
        rapidjson::Document d;
        d.Parse(text.c_str());
        ASSERT_FALSE(d.HasParseError()) << text;
        HttpData data;
        data._receivedData = &d;
        http()->setPlayerData(&data);
        data._receivedData = nullptr;
        engine::MainQueue::runPending();
    }
    int milestones() const {
        int count = 0;
        for (const auto& [key, value] : told_.set) count += key == "submitEvent" && value == "event_2";
        return count;
    }

    platformtest::PublisherData told_;
};

// The room guide's second step done without its first: the first is logged as completed to the server, and a
// player standing on stage 19 gets the first-pass milestone with it.
TEST_F(PlayerDocumentTest, AGuideFinishedPastItsFirstStepIsLoggedToTheServer) {
    file(R"({"playerData":{"playerId":"p-1","tutorialLog":[{"tutorialId":90302}]},
             "stageList":[{"stageId":19,"score":100,"star":1,"continueCount":0}]})");
    EXPECT_TRUE(TutorialInfo::getInstance()->isCompletedTutorial(90301));
    ASSERT_EQ(http()->queueSize(), 1u);
    const HttpData* log = http()->front();
    EXPECT_EQ(log->_protocolId, HttpProtocol::SET_TUTORIAL_LOG);
    EXPECT_EQ(log->_requestJson["tutorialId"].GetInt(), 90301);
    EXPECT_EQ(log->_requestJson["recordType"].GetInt(), 2);
    EXPECT_EQ(milestones(), 1);

    // Both steps done, or neither: nothing is logged.
    for (const char* steps : {R"([{"tutorialId":90301},{"tutorialId":90302}])", "[]"}) {
        http()->removeAllQueue();
        file(std::string(R"({"playerData":{"playerId":"p-1","tutorialLog":)") + steps + "}}");
        EXPECT_EQ(http()->queueSize(), 0u) << steps;
    }
}

}  // namespace
