// The bridge to the advertising service that the activity hosts: reward videos at named placements and
// interstitials, the views left and next allowed time of every video kind as the game server reports them,
// the activity's outcome reports turned into custom events on the main thread, the milestones of videos
// watched, the platform channel ids, the last share's result, and the wrapper of every analytics event.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

enum ECommodityId : int;

// The reward-video kinds; each indexes one cooldown record.
enum AD_BOUNUS_TYPE : int {
    AD_BONUS_NONE = 0,
    AD_BONUS_CLOVER = 1,
    AD_BONUS_GAME_START = 2,
    AD_BONUS_MAP = 3,
    AD_BONUS_CLOVER_ALL = 4,
    AD_BONUS_UNUSED = 5,
    AD_BONUS_RUBY_BUY_GOLD = 6,
    AD_BONUS_QUESTION_MOVIE = 7,
    AD_BONUS_LEVEL_MOVIE = 8,
    AD_BONUS_COUNT = 9,
};

// One kind's record: 0 in the type until the server fills it; no wait when the next time is 0.
struct sAD_CDTIME_INFO {
    int adType = 0;
    int times = 30;
    int64_t nextTime = 0;
};

enum class EBillingStatus : int { NONE = 0, READY = 1 };

std::vector<std::string> stringSplit(const std::string& text, char separator);

class HalvexSdkInterface {
public:
    static constexpr const char* EVENT_VIDEO_OPEN = "event_IronSourceOnVideoOpen";
    static constexpr const char* EVENT_CONTENT_DISMISS = "event_IronSourceOnContentDismiss";
    // The channel a build reports until the activity names its own.
    static inline const std::string DEFAULT_CHANNEL_ID = "5D2C8A41F07B3E96";
    // The count of watched videos wraps here and reports its own milestone.
    static constexpr int WATCH_MILESTONE = 5;
    // Below a minute the wait is told without a number.
    static inline const std::string LESS_THAN_A_MINUTE = " 距下次视频刷新时间还剩：\n 少于一分钟 \n请过一会再来吧  ";

    static HalvexSdkInterface* getInstance();
    virtual ~HalvexSdkInterface() = default;

    virtual void setVideoAvailable(bool available) { _videoAvailable = available; }
    virtual bool getIsVideoReceiveReward() const { return _isVideoReceiveReward; }
    virtual std::string getPlatformChannelId() const { return _platformChannelId; }
    virtual void setPlatformChannelId(const std::string& id) { _platformChannelId = id; }
    virtual std::string getPlatformSubChannelId() const { return _platformSubChannelId; }
    virtual void setPlatformSubChannelId(const std::string& id) { _platformSubChannelId = id; }

    // Cooldown records, filled from the server's ad-watch list; a kind outside the table changes nothing.
    void SetAdCDTimesInfobyType(int type, const sAD_CDTIME_INFO& info);
    const sAD_CDTIME_INFO& getAdCDTimesInfo(int type) const;
    // A new start of the app knows nothing of the views until the server tells it again.
    void forgetAdInfos();
    static bool _isRewardVideoOnServer(int type, const sAD_CDTIME_INFO& info);

    bool isRewardVideoClover() const;
    bool isRewardVideoGameStart() const;
    bool isRewardVideoMap() const;
    bool isRewardVideoMMapUnlock() const;
    bool isRewardVideoCloverAll() const;
    bool isRewardRubyBuyGold() const;
    bool isRewardQuestionMovie() const;
    bool isRewardLevelMovie() const;
    // Why the kind cannot be watched now.
    std::string getRewardVideoLeftTimeStr(int type) const;

    void rewardVideo(const std::string& placement);
    void rewardVideoClover();
    void rewardVideoGameStart();
    void rewardVideoMap(ECommodityId commodity);
    void rewardVideoMMapUnlock();
    void rewardVideoCloverAll();
    void rewardVideoQuestionMoive();
    void rewardLevelMovie();

    bool isInterstitial(const std::string& placement);
    void interstitial(const std::string& placement);
    void interstitialAfterNotice();
    void interstitialClearResult();
    void interstitialFailureResult();
    void loadInterstitial();
    void init(EBillingStatus status, const std::string& text);

    // Milestone "event_%d" to the publisher's library.
    void TrackingEventById(int id);
    void SetWatchADTimes(int times) { _watchADTimes = times; }
    int GetWatchADTimes() const { return _watchADTimes; }
    int GetShareResult() const { return _shareResult; }
    void SetShareResult(int result) { _shareResult = result; }

    // "channel|sub-channel" from the activity.
    void onSetPlatformChannelIdInfos(const std::string& text);

    // The activity's outcome reports, on the main thread.
    void onOpenVideo();
    void onVideoReceiveReward();
    void onVideoCompleted();
    void onVideoError(const std::string& message);

    // Every analytics event: the common user properties are added on the main thread, and nothing is tracked
    // before the publisher login. May be called from any thread.
    static void ThinkingTrackWrap(const std::string& eventName, std::unique_ptr<rapidjson::Document> properties);
    static void SetLastEventReason(const std::string& reason);
    static std::string GetLastEventReason();
    // Routes the player data's change reports and publisher data through this wrapper.
    static void installAnalyticsOutlets();

    // What the wrapper asks of the server client, which sits above it: the publisher account signed in, and the
    // client's error report. HttpInfo::installSdkAccount puts the client's own here at start; until then nobody
    // is signed in and a report goes nowhere.
    struct Account {
        std::function<std::string()> channelId;
        std::function<std::string()> channelUserId;
        std::function<void(const std::string& report)> sendErrorReport;

        // Empty while nothing is installed.
        std::string signedInChannelId() const { return channelId ? channelId() : std::string(); }
        std::string signedInUserId() const { return channelUserId ? channelUserId() : std::string(); }
    };
    static Account& account();

protected:
    HalvexSdkInterface() = default;

private:
    static void trackOnMainThread(const std::string& eventName, rapidjson::Document& properties);

    sAD_CDTIME_INFO _adInfos[AD_BONUS_COUNT];
    int _shareResult = 0;
    bool _init = false;
    bool _videoAvailable = false;
    bool _isVideoReceiveReward = false;
    std::string _platformChannelId = DEFAULT_CHANNEL_ID;
    std::string _platformSubChannelId = "0";
    int _watchADTimes = 0;
};
