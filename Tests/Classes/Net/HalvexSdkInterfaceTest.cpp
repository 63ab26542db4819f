// Reward videos: which kinds may be watched, the wait texts, the channel ids, the outcome events in the
// activity's order, the reward flag of each play and the milestones of videos watched.
#include "Platform/HalvexSdkInterface.h"

#include "Core/EventManager.h"
#include "Engine/Platform/UserDefault.h"
#include "Net/HttpInfo.h"
#include "PlatformFixture.h"

namespace {

using platformtest::PlatformTest;
HalvexSdkInterface* sdk() {
    return HalvexSdkInterface::getInstance();
}

// Static, so the pointer handed to the login callback stays valid after the call.
HXNativeOnlineUser& signedIn() {
    static HXNativeOnlineUser user;
    user.channelId = "desk";
    user.channelUserId = "u-7";
    user.loginToken = "t";
    return user;
}

// The second member of a record is the views left, the third the time from which the next one is
// allowed. Both conditions must hold, and the time is inclusive: START is allowed, START + 1 is
// not.
TEST_F(PlatformTest, AKindMayBeWatchedWithViewsLeftOnceItsTimeHasCome) {
    struct Case {
        sAD_CDTIME_INFO record;
        bool available;
    };
    const Case cases[] = {
        {{3, 2, 0}, true},     {{3, 0, 0}, false},         {{3, 0, START - 1}, false},
        {{3, 1, START}, true}, {{3, 1, START + 1}, false}, {{3, 1, START - 60000}, true},
    };
    for (const Case& c : cases) {
        sdk()->SetAdCDTimesInfobyType(AD_BONUS_MAP, c.record);
        EXPECT_EQ(sdk()->isRewardVideoMap(), c.available) << c.record.times << " " << c.record.nextTime - START;
        // The area unlock by video reads the same record.
        EXPECT_EQ(sdk()->isRewardVideoMMapUnlock(), c.available);
    }
    // An empty record is what counts as missing. {3, 0, 0} above has the same views and time but
    // is refused, so the first member makes the difference.
    sdk()->SetAdCDTimesInfobyType(AD_BONUS_MAP, {});
    EXPECT_TRUE(sdk()->isRewardVideoMap()) << "a kind without a server record counts as available";
}

// A kind of 9 or -1 must neither be stored nor change a neighbouring record: the level movie keeps
// its 4 views.
TEST_F(PlatformTest, KindsOutsideTheTableAreIgnored) {
    sdk()->SetAdCDTimesInfobyType(AD_BONUS_LEVEL_MOVIE, {8, 4, 0});
    sdk()->SetAdCDTimesInfobyType(9, {9, 0, 0});
    sdk()->SetAdCDTimesInfobyType(-1, {9, 0, 0});
    EXPECT_EQ(sdk()->getAdCDTimesInfo(AD_BONUS_LEVEL_MOVIE).times, 4);
    EXPECT_TRUE(sdk()->isRewardLevelMovie());
}

// Only the largest unit is looked for, rounded down: 3,600,000 ms is one hour, one millisecond
// less is 59 minutes, and below 60,000 the fixed text is used. With no views left the daily limit
// text comes instead, whatever the wait.
TEST_F(PlatformTest, TheWaitTextSaysHoursMinutesOrLessThanAMinute) {
    const std::string hour = "1小時", minutes59 = "59分鐘", minute = "1分鐘";
    struct Case {
        int times;
        int64_t wait;
        std::string contains;
    };
    const Case cases[] = {
        {0, -5000, getLocalizedString("LS_TEXT_AD_VIDEO_MAX")},
        {2, 3'600'000, hour},
        {2, 3'599'999, minutes59},
        {2, 60'000, minute},
        {2, 59'999, HalvexSdkInterface::LESS_THAN_A_MINUTE},
        {2, -1, HalvexSdkInterface::LESS_THAN_A_MINUTE},
    };
    for (const Case& c : cases) {
        sdk()->SetAdCDTimesInfobyType(AD_BONUS_RUBY_BUY_GOLD, {6, c.times, START + c.wait});
        const std::string text = sdk()->getRewardVideoLeftTimeStr(AD_BONUS_RUBY_BUY_GOLD);
        // The time may be part of a longer sentence, so the text is searched and not compared as a
        // whole.
        EXPECT_NE(text.find(c.contains), std::string::npos) << c.wait << ": " << text;
    }
    // A record of 0 means no wait: also the fixed text.
    sdk()->SetAdCDTimesInfobyType(AD_BONUS_RUBY_BUY_GOLD, {6, 3, 0});
    EXPECT_EQ(sdk()->getRewardVideoLeftTimeStr(AD_BONUS_RUBY_BUY_GOLD), HalvexSdkInterface::LESS_THAN_A_MINUTE);
}

// Empty pieces are skipped, so leading or doubled bars do not shift the ids. With fewer than two
// pieces neither id changes, not even the first.
TEST_F(PlatformTest, ChannelIdsComeFromTheFirstTwoNonEmptyPieces) {
    struct Case {
        const char* text;
        const char* channel;
        const char* sub;
    };
    const Case cases[] = {{"a|b", "a", "b"}, {"|a|b|", "a", "b"}, {"a||b", "a", "b"}, {"a", "keep", "keep-sub"}};
    for (const Case& c : cases) {
        // Both ids are set again for each case, or the last case could not show that they are left
        // alone.
        sdk()->setPlatformChannelId("keep");
        sdk()->setPlatformSubChannelId("keep-sub");
        enter("nativeOnGetSubChannelId", {c.text});
        EXPECT_EQ(sdk()->getPlatformChannelId(), c.channel) << c.text;
        EXPECT_EQ(sdk()->getPlatformSubChannelId(), c.sub) << c.text;
    }
    EXPECT_EQ(stringSplit("x|y|z", '|'), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_TRUE(stringSplit("||", '|').empty());
}

// The reward callback sends neither of the two events; it only sets the flag. The completed
// callback sends the dismissal, so the reward has to arrive before it for a listener to see it.
TEST_F(PlatformTest, AVideoOpensGrantsAndDismissesInTheActivitysOrder) {
    offer("playVidoraSDKRewardVideo");
    EventManager listener;
    std::vector<std::string> seen;
    for (const char* name : {HalvexSdkInterface::EVENT_VIDEO_OPEN, HalvexSdkInterface::EVENT_CONTENT_DISMISS}) {
        // The flag is read while the event is being handled, which records its state at that
        // moment and not at the end.
        listener.addListener(name, [&seen, name](engine::EventCustom* e) {
            seen.push_back(std::string(name) + "=" + std::to_string(EventManager::valueOf(e).asInt()) +
                           (sdk()->getIsVideoReceiveReward() ? " rewarded" : ""));
        });
    }
    sdk()->rewardVideoClover();
    ASSERT_EQ(callsOf("playVidoraSDKRewardVideo").size(), 1u);
    EXPECT_EQ(calls[0].args[0].asString(), "Clover");
    enter("nativeOnVidoraSDKVideoOpenCallback");
    enter("nativeOnVidoraSDKVideoReceiveRewardCallback");
    enter("nativeOnVidoraSDKVideoCompletedCallback");
    EXPECT_EQ(seen, (std::vector<std::string>{std::string(HalvexSdkInterface::EVENT_VIDEO_OPEN) + "=1",
                                              std::string(HalvexSdkInterface::EVENT_CONTENT_DISMISS) + "=1 rewarded"}));

    // The next play starts without the last one's reward: closed early, it reads as not rewarded.
    seen.clear();
    // Starting a play resets the flag. The dismissal carries 1 with or without a reward, so a
    // listener has to ask for the flag to know whether to grant anything.
    sdk()->rewardLevelMovie();
    EXPECT_FALSE(sdk()->getIsVideoReceiveReward());
    enter("nativeOnVidoraSDKVideoCompletedCallback");
    EXPECT_EQ(seen, (std::vector<std::string>{std::string(HalvexSdkInterface::EVENT_CONTENT_DISMISS) + "=1"}));
}

TEST_F(PlatformTest, AFailedShowDismissesWithZeroAndReportsTheMessage) {
    EventManager listener;
    // Starts at -1, so a 0 proves that the event arrived.
    int value = -1;
    listener.addListener(HalvexSdkInterface::EVENT_CONTENT_DISMISS,
                         [&value](engine::EventCustom* e) { value = EventManager::valueOf(e).asInt(); });
    HttpInfo::getInstance()->removeAllQueue();
    // The queue is emptied and paused so that the report stays at its front and can be read
    // instead of being sent.
    HttpInfo::getInstance()->pause();
    enter("nativeVidoraSDKOnRewardedVideoAdShowFailedCallback", {"no fill"});
    EXPECT_EQ(value, 0);
    ASSERT_EQ(HttpInfo::getInstance()->queueSize(), 1u);
    HttpData* report = HttpInfo::getInstance()->front();
    EXPECT_EQ(report->_protocolId, HttpProtocol::SEND_ERROR_REPORT);
    const std::string info = report->_requestJson["errorInfo"].GetString();
    EXPECT_NE(info.find("[HalvexSdkInterface::onVideoError] no fill"), std::string::npos) << info;
    // The report is a pointer taken from the queue, so the queue is emptied only after the last
    // read.
    HttpInfo::getInstance()->removeAllQueue();
    HttpInfo::getInstance()->restart();
}

TEST_F(PlatformTest, WithoutTheServerClientNobodyIsSignedInAndAFailedShowReportsNothing) {
    // Removes the account functions that the server client installs. They are shared by the whole
    // program, so they have to be installed again before the test ends.
    HalvexSdkInterface::account() = {};
    HttpInfo::getInstance()->getLoginCallback()->onLoginSuccess(&signedIn(), "");
    HttpInfo::getInstance()->removeAllQueue();
    HttpInfo::getInstance()->pause();
    enter("nativeVidoraSDKOnRewardedVideoAdShowFailedCallback", {"no fill"});
    EXPECT_EQ(HttpInfo::getInstance()->queueSize(), 0u);
    // Watching still counts without an account, but the key has no user id in front.
    sdk()->SetWatchADTimes(0);
    sdk()->onVideoCompleted();
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("_todaywatchADtimes"), 1);

    // The login happened while no account was installed, yet its user and channel are found now:
    // the account reads them from the login callback when asked.
    HttpInfo::installSdkAccount();
    EXPECT_EQ(HalvexSdkInterface::account().signedInUserId(), "u-7");
    EXPECT_EQ(HalvexSdkInterface::account().signedInChannelId(), "desk");
    HttpInfo::getInstance()->getLoginCallback()->clearLoginParams();
    HttpInfo::getInstance()->restart();
}

// Each finished video submits event_4, and the fifth adds event_5 and sets the running count back
// to 0. The number stored under the user's key does not wrap and stays 5.
TEST_F(PlatformTest, FiveWatchedVideosReportEachAndTheFifthWrapsTheCount) {
    sdk()->SetWatchADTimes(0);
    for (int i = 0; i < 5; ++i) sdk()->onVideoCompleted();
    int four = 0, five = 0;
    for (const auto& [key, value] : publisher.set) {
        EXPECT_EQ(key, "submitEvent");
        four += value == "event_4";
        five += value == "event_5";
    }
    EXPECT_EQ(four, 5);
    EXPECT_EQ(five, 1);
    EXPECT_EQ(sdk()->GetWatchADTimes(), 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey(HttpInfo::getInstance()->getChannelUserId() +
                                                                   "_todaywatchADtimes"),
              5);
}

// The names given to the activity are fixed for each place, and the share result comes back as a
// code: 0 for success and -1 for failure.
TEST_F(PlatformTest, InterstitialsAndShareResultsGoThroughTheActivity) {
    offer("isInterstitial", true);
    offer("showVidoraSDKInterstitial");
    EXPECT_TRUE(sdk()->isInterstitial("Clear_Result"));
    sdk()->interstitialClearResult();
    sdk()->interstitialAfterNotice();
    const auto shown = callsOf("showVidoraSDKInterstitial");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].args[0].asString(), "Clear_Result");
    EXPECT_EQ(shown[1].args[0].asString(), "After_Notice");

    // Failure is tried first: the value already is 0, so a success at this point would change
    // nothing that could be seen.
    sdk()->SetShareResult(0);
    enter("nativeWeiXinShareResultCallback", {false});
    EXPECT_EQ(sdk()->GetShareResult(), -1);
    enter("nativeWeiXinShareResultCallback", {true});
    EXPECT_EQ(sdk()->GetShareResult(), 0);
}

}  // namespace
