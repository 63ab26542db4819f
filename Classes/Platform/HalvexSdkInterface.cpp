// The advertising bridge: the server-reported video allowances per kind, the reward-video and interstitial
// placements, and the activity's video outcomes turned into the game's events.
#include "Platform/HalvexSdkInterface.h"

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/ActivityBridge.h"
#include "Engine/Platform/UserDefault.h"
#include "Platform/CommonPlatform.h"
#include "Platform/HXGameNativeInterface.h"
#include "Util/TimeUnits.h"

namespace {

// Numbers that TrackingEventById turns into event names: 4 is sent as "event_4" for each completed
// video, 5 as "event_5" whenever the count reaches WATCH_MILESTONE.
constexpr int MILESTONE_VIDEO_WATCHED = 4;
constexpr int MILESTONE_FIVE_VIDEOS = 5;

engine::Value callActivity(const char* method, const engine::ActivityBridge::Arguments& args = {}) {
    return engine::ActivityBridge::callStatic(CommonPlatform::getClassName(), method, args);
}

std::string formatInt(const std::string& key, int value) {
    // The localized text is itself the format, so the entry for this key needs exactly one integer
    // conversion in every language. formatString needs one string conversion in the same way.
    return printed(getLocalizedString(key), value);
}

std::string formatString(const std::string& key, const std::string& value) {
    return printed(getLocalizedString(key), value.c_str());
}

}  // namespace

// Empty pieces are dropped, so "a||b|" gives "a" and "b". A piece's index therefore tells its
// place among the non-empty ones, not among the separators.
std::vector<std::string> stringSplit(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        // When no separator is left, end is the text's size, so this moves start past it and ends
        // the loop.
        start = end + 1;
    }
    return pieces;
}

// One record for the whole process, built on first use. It supplies the signed-in user's id and
// the optional error report used by the video outcomes below.
HalvexSdkInterface::Account& HalvexSdkInterface::account() {
    static Account current;
    return current;
}

HalvexSdkInterface* HalvexSdkInterface::getInstance() {
    static HalvexSdkInterface* instance = new HalvexSdkInterface();  // lives as long as the process
    return instance;
}

void HalvexSdkInterface::SetAdCDTimesInfobyType(int type, const sAD_CDTIME_INFO& info) {
    // Types outside 0 to AD_BONUS_COUNT - 1 are ignored, which keeps an unknown kind from writing
    // outside the array.
    if (type < 0 || type >= AD_BONUS_COUNT) return;
    _adInfos[type] = info;
}

const sAD_CDTIME_INFO& HalvexSdkInterface::getAdCDTimesInfo(int type) const {
    // An unknown type gets this shared default record, so the returned reference is valid for any
    // number.
    static const sAD_CDTIME_INFO none;
    return type < 0 || type >= AD_BONUS_COUNT ? none : _adInfos[type];
}

void HalvexSdkInterface::forgetAdInfos() {
    for (sAD_CDTIME_INFO& info : _adInfos) info = sAD_CDTIME_INFO();
    // The reward flag goes with the records, so a reward noted earlier does not outlive them.
    _isVideoReceiveReward = false;
}

bool HalvexSdkInterface::_isRewardVideoOnServer(int, const sAD_CDTIME_INFO& info) {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    // A video may be offered when some are left and no wait is running; a nextTime of 0 means no
    // wait. With 2 left and a nextTime of 5000, the answer is no at 4999 and yes at 5000.
    return info.times > 0 && (info.nextTime == 0 || now >= info.nextTime);
}

bool HalvexSdkInterface::isRewardVideoClover() const {
    // The named checks index the array with their own constants, so they skip the range test that
    // getAdCDTimesInfo makes for arbitrary types.
    return _isRewardVideoOnServer(AD_BONUS_CLOVER, _adInfos[AD_BONUS_CLOVER]);
}
bool HalvexSdkInterface::isRewardVideoGameStart() const {
    return _isRewardVideoOnServer(AD_BONUS_GAME_START, _adInfos[AD_BONUS_GAME_START]);
}
bool HalvexSdkInterface::isRewardVideoMap() const {
    return _isRewardVideoOnServer(AD_BONUS_MAP, _adInfos[AD_BONUS_MAP]);
}
// The area unlock by video shares the map video's record.
bool HalvexSdkInterface::isRewardVideoMMapUnlock() const {
    return _isRewardVideoOnServer(AD_BONUS_MAP, _adInfos[AD_BONUS_MAP]);
}
bool HalvexSdkInterface::isRewardVideoCloverAll() const {
    return _isRewardVideoOnServer(AD_BONUS_CLOVER_ALL, _adInfos[AD_BONUS_CLOVER_ALL]);
}
bool HalvexSdkInterface::isRewardRubyBuyGold() const {
    return _isRewardVideoOnServer(AD_BONUS_RUBY_BUY_GOLD, _adInfos[AD_BONUS_RUBY_BUY_GOLD]);
}
bool HalvexSdkInterface::isRewardQuestionMovie() const {
    return _isRewardVideoOnServer(AD_BONUS_QUESTION_MOVIE, _adInfos[AD_BONUS_QUESTION_MOVIE]);
}
bool HalvexSdkInterface::isRewardLevelMovie() const {
    return _isRewardVideoOnServer(AD_BONUS_LEVEL_MOVIE, _adInfos[AD_BONUS_LEVEL_MOVIE]);
}

std::string HalvexSdkInterface::getRewardVideoLeftTimeStr(int type) const {
    const sAD_CDTIME_INFO& info = getAdCDTimesInfo(type);
    // Tested before the wait, so a used-up allowance shows the maximum text even while a wait is
    // still running.
    if (info.times == 0) return getLocalizedString("LS_TEXT_AD_VIDEO_MAX");
    const int64_t wait = info.nextTime - GameManager::getInstance()->getRealCurrentTimeInMillisec();
    // Hours are rounded down and the minutes left out: a wait of 1 hour 59 minutes is shown as 1
    // hour.
    if (wait >= HOUR_MS)
        return formatString("LS_TEXT_AD_VIDEO_CD", formatInt("LS_TEXT_TIME_HOUR", static_cast<int>(wait / HOUR_MS)));
    // The remainder keeps the sign, so a past time falls to the fixed text.
    const int64_t rest = wait % HOUR_MS;
    // Covers waits under a minute and those already over: 90 minutes past leaves a remainder of
    // minus 30 minutes, which is below one minute too.
    if (rest < MINUTE_MS) return LESS_THAN_A_MINUTE;
    // The amount is formatted first and then placed in the surrounding text. Minutes are rounded
    // down, so 150 seconds show as 2.
    return formatString("LS_TEXT_AD_VIDEO_CD", formatInt("LS_TEXT_TIME_MIN", static_cast<int>(rest / MINUTE_MS)));
}

void HalvexSdkInterface::rewardVideo(const std::string& placement) {
    // A reward granted to an earlier video must not count for this one.
    _isVideoReceiveReward = false;
    // This only starts the video. The outcome comes later through the entry points set up in
    // CommonPlatform::registerEntryPoints, which call onOpenVideo, onVideoReceiveReward,
    // onVideoCompleted or onVideoError.
    callActivity("playVidoraSDKRewardVideo", {engine::Value(placement)});
}

void HalvexSdkInterface::rewardVideoClover() {
    rewardVideo("Clover");
}
void HalvexSdkInterface::rewardVideoGameStart() {
    rewardVideo("Level_Start");
}
void HalvexSdkInterface::rewardVideoMap(ECommodityId) {
    // The placement is the same whichever commodity is passed.
    rewardVideo("MapRuby");
}
void HalvexSdkInterface::rewardVideoMMapUnlock() {
    // The unlock has its own placement, although its availability is read from the map video's
    // record.
    rewardVideo("MapUnlock");
}
void HalvexSdkInterface::rewardVideoCloverAll() {
    rewardVideo("CloverAll");
}
void HalvexSdkInterface::rewardVideoQuestionMoive() {
    rewardVideo("QuestionMovie");
}
void HalvexSdkInterface::rewardLevelMovie() {
    rewardVideo("LevelMovie");
}

bool HalvexSdkInterface::isInterstitial(const std::string& placement) {
    return callActivity("isInterstitial", {engine::Value(placement)}).asBool();
}

void HalvexSdkInterface::interstitial(const std::string& placement) {
    // The request is sent without consulting isInterstitial, so a caller that needs to know
    // whether one is available must ask first.
    callActivity("showVidoraSDKInterstitial", {engine::Value(placement)});
}

void HalvexSdkInterface::interstitialAfterNotice() {
    interstitial("After_Notice");
}
void HalvexSdkInterface::interstitialClearResult() {
    interstitial("Clear_Result");
}
void HalvexSdkInterface::interstitialFailureResult() {
    interstitial("Failure_Result");
}

void HalvexSdkInterface::loadInterstitial() {
    callActivity("loadVidoraSDKInterstitial");
}

void HalvexSdkInterface::init(EBillingStatus status, const std::string& text) {
    // Only the first call reaches the activity; a later one with another status or text changes
    // nothing.
    if (_init) return;
    callActivity("initVidoraSDK", {engine::Value(static_cast<int>(status)), engine::Value(text)});
    _init = true;
}

void HalvexSdkInterface::TrackingEventById(int id) {
    const std::string milestone = printed("event_%d", id);
    // Milestones go to the publisher library and not to the activity; without a back end setData
    // only logs a warning.
    HXGameNativeInterface::setData("submitEvent", milestone.c_str());
}

void HalvexSdkInterface::onSetPlatformChannelIdInfos(const std::string& text) {
    const std::vector<std::string> pieces = stringSplit(text, '|');
    // Both ids are needed: "a|b" sets them to "a" and "b", while "a" or "|b" gives a single piece
    // and leaves the earlier ids as they were. Pieces after the second are ignored.
    if (pieces.size() < 2) return;
    _platformChannelId = pieces[0];
    _platformSubChannelId = pieces[1];
}

void HalvexSdkInterface::onOpenVideo() {
    EventManager::dispatch(EVENT_VIDEO_OPEN, engine::Value(1));
}

void HalvexSdkInterface::onVideoReceiveReward() {
    // Only notes the reward; no event is sent from here. The next rewardVideo clears the flag
    // again.
    _isVideoReceiveReward = true;
}

void HalvexSdkInterface::onVideoCompleted() {
    // Completion and failure send the same event and differ in its value: 1 here, 0 in
    // onVideoError.
    EventManager::dispatch(EVENT_CONTENT_DISMISS, engine::Value(1));
    ++_watchADTimes;
    TrackingEventById(MILESTONE_VIDEO_WATCHED);
    const std::string user = account().signedInUserId();
    // The key starts with the user id, so accounts on one device keep separate counts: user "77"
    // gives "77_todaywatchADtimes".
    const std::string key = printed("%s_todaywatchADtimes", user.c_str());
    engine::UserDefault::getInstance()->setIntegerForKey(key.data(), _watchADTimes);
    if (_watchADTimes >= WATCH_MILESTONE) {
        // Counting starts over, so the second milestone is sent again each time another
        // WATCH_MILESTONE videos have been completed.
        _watchADTimes = 0;
        TrackingEventById(MILESTONE_FIVE_VIDEOS);
    }
}

void HalvexSdkInterface::onVideoError(const std::string& message) {
    EventManager::dispatch(EVENT_CONTENT_DISMISS, engine::Value(0));
    // The report hook is optional and is tested first, because calling an empty one would fail.
    // The dismiss event goes out either way.
    if (account().sendErrorReport) account().sendErrorReport("[HalvexSdkInterface::onVideoError] " + message);
}
