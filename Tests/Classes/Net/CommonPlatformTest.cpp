// Device services: one pending save and one pending invite link at a time, the local answers, and the
// analytics wrapper's common properties.
#include "Platform/CommonPlatform.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Data/Info/PlayerData.h"
#include "Net/HttpInfo.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/HalvexSdkInterface.h"
#include "PlatformFixture.h"

namespace {

using platformtest::PlatformTest;

TEST_F(PlatformTest, ASecondSaveBeforeTheAnswerIsDropped) {
    // The fixture's offer makes a platform method available, callsOf returns the calls recorded
    // for it, and enter plays the platform's answer coming back.
    offer("copyFileWithCheckPermission");
    std::vector<std::string> results;
    CommonPlatform::saveImage(
        "/tmp/a.png", [&results](bool ok) { results.push_back(ok ? "first ok" : "first no"); }, "card.png");
    // This save comes while the first is pending. It neither reaches the platform nor has its
    // callback run, not even with a failure, so a caller must not wait for it.
    CommonPlatform::saveImage("/tmp/b.png", [&results](bool) { results.push_back("second"); });
    ASSERT_EQ(callsOf("copyFileWithCheckPermission").size(), 1u);
    EXPECT_EQ(calls[0].args[1].asString(), "card.png");
    enter("nativeCopyFileCallback", {true});
    // The first answer has already used up the pending callback, so this second one finds nobody
    // to tell, and "first no" is not added.
    enter("nativeCopyFileCallback", {false});
    EXPECT_EQ(results, (std::vector<std::string>{"first ok"}));
    EXPECT_FALSE(CommonPlatform::isSavePending());
    // Every part of the date below ten is padded with a zero, so the names also sort by time.
    EXPECT_EQ(CommonPlatform::imageNameAt(2024, 3, 5, 7, 8, 9), "mipo_2024-03-05-07-08-09.png");
}

TEST_F(PlatformTest, TheInviteLinkGoesToThePendingRequestOnly) {
    offer("getFriendInviteUrl");
    GameManager::getInstance()->getMyPlayerData()->friendCode = "123456789";
    std::vector<std::string> links;
    // An answer without a request is ignored. It is not kept for the next request either, as the
    // final list holds just "link".
    enter("nativeFriendInviteUrlCallback", {"nobody asked"});
    CommonPlatform::getFriendInviteUrl("join me", [&links](const std::string& url) { links.push_back(url); });
    CommonPlatform::getFriendInviteUrl("again", [&links](const std::string&) { links.push_back("second"); });
    const auto asked = callsOf("getFriendInviteUrl");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].args[1].asString(), "join me");
    // The friend code is taken from the player's data and not from the caller, so it has to be set
    // before the link is requested.
    EXPECT_EQ(asked[0].args[2].asString(), "123456789");
    enter("nativeFriendInviteUrlCallback", {"link"});
    EXPECT_EQ(links, (std::vector<std::string>{"link"}));
}

TEST_F(PlatformTest, LocalAnswersAndOtherMusic) {
    offer("isMusicActive", true);
    offer("stopOtherMusic");
    offer("setCustomFieldValueToZendeskConfig");
    bool reviewed = false;
    // The callback runs before the call returns, with no answer from the platform needed.
    CommonPlatform::openReviewGuide([&reviewed] { reviewed = true; });
    EXPECT_TRUE(reviewed);
    EXPECT_FALSE(CommonPlatform::isAppInstalled("line://"));
    EXPECT_FALSE(CommonPlatform::addExcludedFromBackupToItemAtPath("/x"));
    CommonPlatform::checkOtherMusicActive();
    EXPECT_TRUE(CommonPlatform::isOtherMusicActive());
    CommonPlatform::stopOtherMusic();
    // The offered isMusicActive would still answer true. The false comes from a remembered state,
    // which checkOtherMusicActive fills and stopOtherMusic resets.
    EXPECT_FALSE(CommonPlatform::isOtherMusicActive());
    CommonPlatform::setUserKeyToZendeskConfig("key");
    const auto fields = callsOf("setCustomFieldValueToZendeskConfig");
    ASSERT_EQ(fields.size(), 1u);
    ASSERT_EQ(fields[0].args.size(), 4u);
    EXPECT_EQ(fields[0].args[1].asString(), "1.0.3." + std::to_string(GameManager::getRevisionNo()));
    // The path ends with a slash, so a file name can be appended directly.
    EXPECT_TRUE(CommonPlatform::getTmpDirectoryPath().ends_with("pstmp/"));
}

struct Tracked {
    std::string name;
    std::string properties;
};

// This backend records tracked events into a list that it does not own. The list must live as long
// as the backend is installed, which is why the test removes the backend before its local list
// goes away.
class RecordingAnalytics : public AnalyticsClient::Backend {
public:
    explicit RecordingAnalytics(std::vector<Tracked>* out) : out_(out) {}
    void init(const AnalyticsClient::Config&) override {}
    void track(const std::string&, const std::string& name, const rapidjson::Value& properties) override {
        // The properties are turned into text during the call, so nothing refers to the caller's
        // JSON afterwards. Comparing text also fixes the order of the properties.
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> writer(text);
        properties.Accept(writer);
        out_->push_back({name, text.GetString()});
    }
    void trackFirst(const std::string&, const rapidjson::Value&) override {}
    void userSet(const rapidjson::Value&) override {}
    void userSetOnce(const rapidjson::Value&) override {}
    void login(const std::string&) override {}
    void logout() override {}
    std::string getDeviceId() override { return "dev-1"; }
    void enableTrackLog(bool) override {}
    void enableAutoTrack(const std::string&) override {}

private:
    std::vector<Tracked>* out_;
};

TEST_F(PlatformTest, EventsBeforeThePublisherLoginAreDroppedAndLaterOnesCarryTheCommonProperties) {
    std::vector<Tracked> tracked;
    AnalyticsClient::setBackend(std::make_unique<RecordingAnalytics>(&tracked));
    HttpInfo::getInstance()->getLoginCallback()->clearLoginParams();
    // Each event needs a new document, because the wrapper takes ownership of the one it is given.
    auto props = [] {
        auto doc = std::make_unique<rapidjson::Document>();
        doc->SetObject();
        doc->AddMember("item_id", 7, doc->GetAllocator());
        return doc;
    };
    HalvexSdkInterface::ThinkingTrackWrap("early", props());
    // Events are tracked from the main queue. Without running it, the list would be empty merely
    // because the event was still waiting, and the drop would not be proved.
    engine::MainQueue::runPending();
    EXPECT_TRUE(tracked.empty());

    HXNativeOnlineUser user;
    user.channelId = "desk";
    user.channelUserId = "u-1";
    user.loginToken = "t";
    // The login supplies two of the common properties: channelUserId becomes open_id and channelId
    // becomes source_channel.
    HttpInfo::getInstance()->getLoginCallback()->onLoginSuccess(&user, "");
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    player->userName = "咪波";
    player->setClover(2);
    HalvexSdkInterface::getInstance()->setPlatformSubChannelId("7");
    HalvexSdkInterface::ThinkingTrackWrap("item_get", props());
    // The clover count is read when the event is tracked, not when it was wrapped.
    player->setClover(4);
    engine::MainQueue::runPending();
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].name, "item_get");
    // The event's own item_id comes first and the common properties follow. Coins and rubies are
    // read from the player, so the test does not depend on their starting amounts, while energy is
    // the clover count of 4.
    EXPECT_EQ(tracked[0].properties,
              R"({"item_id":7,"open_id":"u-1","platform":"android","device_key":"dev-1","source_channel":"desk",)"
              R"("sub_channel":"7","role_name":"咪波","role_level":1,"gold_num":)" +
                  std::to_string(player->GetCoin()) + R"(,"diamond_num":)" + std::to_string(player->GetRuby()) +
                  R"(,"energy":4})");
    HttpInfo::getInstance()->getLoginCallback()->clearLoginParams();
    AnalyticsClient::setBackend(nullptr);
}

}  // namespace
