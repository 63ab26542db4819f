// The device services' calls: those answered here and those passed to the activity's static methods, with the
// entry points through which the activity's late results return.
#include "Platform/CommonPlatform.h"

#include <ctime>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/ActivityBridge.h"
#include "Engine/Platform/FileUtils.h"
#include "Platform/HalvexSdkInterface.h"

namespace {

using Args = engine::ActivityBridge::Arguments;

// Every activity call in these services goes through here, so the class name is given in one
// place. The result comes back as an engine::Value that callers convert with asBool or asString,
// or ignore.
engine::Value call(const char* method, const Args& args = {}) {
    return engine::ActivityBridge::callStatic(CommonPlatform::getClassName(), method, args);
}

std::string versionText() {
    return printed("%s.%d", "1.0.3", GameManager::getRevisionNo());
}

// An entry point that only hands its work to the main thread; the bridge's post already does that.
void entry(const std::string& method, std::function<void(const Args&)> work) {
    engine::ActivityBridge::registerEntryPoint(CommonPlatform::entryPointName(method),
                                               [work = std::move(work)](const Args& args) {
                                                   work(args);
                                                   // The activity gets an empty value whatever the work
                                                   // did, so an entry point that has to answer its
                                                   // caller must be registered directly, as
                                                   // getLocalizedString is.
                                                   return engine::Value();
                                               });
}

// A missing argument reads as an empty text, so a handler needs no check of its own for a short
// argument list.
std::string textAt(const Args& args, size_t i) {
    return i < args.size() ? args[i].asString() : std::string();
}
// A missing flag counts as false, which the handlers below take as failure or as no video
// available.
bool flagAt(const Args& args, size_t i) {
    return i < args.size() && args[i].asBool();
}

}  // namespace

const std::string& CommonPlatform::getClassName() {
    // Slashes separate the packages, as JNI class lookup expects. The same path with underscores
    // is spelled out in entryPointName, so the two must be changed together.
    static const std::string name = "com/tavi/mipomipo/AppActivity";
    return name;
}

std::string CommonPlatform::entryPointName(const std::string& method) {
    // This is JNI's naming for native methods: "setActivity" becomes
    // "Java_com_tavi_mipomipo_AppActivity_setActivity". The part after the prefix has to match the
    // method declared in the activity.
    return "Java_com_tavi_mipomipo_AppActivity_" + method;
}

void CommonPlatform::registerEntryPoints() {
    // Creates the advertising bridge before any entry point that uses it is registered.
    HalvexSdkInterface::getInstance();
    entry("nativeOnGetSubChannelId",
          [](const Args& a) { HalvexSdkInterface::getInstance()->onSetPlatformChannelIdInfos(textAt(a, 0)); });
    entry("nativeVidoraSDKVideoAvailableChangedCallback",
          [](const Args& a) { HalvexSdkInterface::getInstance()->setVideoAvailable(flagAt(a, 0)); });
    entry("nativeVidoraSDKOnRewardedVideoAdShowFailedCallback",
          [](const Args& a) { HalvexSdkInterface::getInstance()->onVideoError(textAt(a, 0)); });
    entry("nativeOnVidoraSDKVideoOpenCallback", [](const Args&) { HalvexSdkInterface::getInstance()->onOpenVideo(); });
    entry("nativeOnVidoraSDKVideoReceiveRewardCallback",
          [](const Args&) { HalvexSdkInterface::getInstance()->onVideoReceiveReward(); });
    entry("nativeOnVidoraSDKVideoCompletedCallback",
          [](const Args&) { HalvexSdkInterface::getInstance()->onVideoCompleted(); });
    // The activity reports a flag while the share result is a code: true becomes 0, false or a
    // missing argument becomes -1.
    entry("nativeWeiXinShareResultCallback",
          [](const Args& a) { HalvexSdkInterface::getInstance()->SetShareResult(flagAt(a, 0) ? 0 : -1); });
    entry("nativeCopyFileCallback", [](const Args& a) { onCopyFile(flagAt(a, 0)); });
    entry("nativeFriendInviteUrlCallback", [](const Args& a) { onFriendInviteUrl(textAt(a, 0)); });
    entry("nativeAppleSignInCallback", [](const Args& a) { onAppleSignIn(textAt(a, 0)); });
    // This entry point and the two after it are registered with empty work: the activity may call
    // them, gets an empty value back and changes nothing here.
    entry("nativeTwitterLogInCallback", [](const Args&) {});
    entry("setActivity", [](const Args&) {});
    entry("nativeTapjoyUserId", [](const Args&) {});
    // Asked on the activity's thread; the text table no longer changes once loaded.
    engine::ActivityBridge::registerEntryPoint(entryPointName("getLocalizedString"), [](const Args& a) {
        // The text is the call's own return value, so it has to be worked out on the calling
        // thread instead of being posted to the main one.
        return engine::Value(getLocalizedString(textAt(a, 0)));
    });
}

void CommonPlatform::copyClipBoard(const std::string& text) {
    call("copyClipBoard", {text});
}

std::string CommonPlatform::imageNameAt(int year, int month, int day, int hour, int minute, int second) {
    // All parts but the year are padded to two digits, month 3 giving "03", so the names sort by
    // time.
    return printed("mipo_%d-%02d-%02d-%02d-%02d-%02d.png", year, month, day, hour, minute, second);
}

void CommonPlatform::saveImage(const std::string& path, std::function<void(bool)> callback, const std::string& name) {
    // The dropped request's callback is never run, so its caller gets no answer. An empty callback
    // leaves nothing pending: the copy is still asked for and its result is ignored.
    if (_saveCallback) return;
    // Stored before the activity is called, so that a result finds its callback however early it
    // arrives.
    _saveCallback = std::move(callback);
    std::string fileName = name;
    if (fileName.empty()) {
        // The clock counts milliseconds and time_t seconds, so 5999 becomes 5.
        const std::time_t now = static_cast<std::time_t>(engine::Clock::nowMs() / 1000);
        std::tm local{};
        // localtime_r fills the caller's own struct, where localtime would return a buffer shared
        // by the whole process.
        localtime_r(&now, &local);
        // tm counts years from 1900 and months from 0, so 125 and 0 stand for year 2025 and month
        // 1.
        fileName = imageNameAt(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
    }
    call("copyFileWithCheckPermission", {path, fileName});
}

void CommonPlatform::onCopyFile(bool ok) {
    // A result with nothing pending, such as one arriving after resetPending, is ignored.
    if (!_saveCallback) return;
    std::function<void(bool)> callback = std::move(_saveCallback);
    // The slot is emptied before the callback runs, so the callback may itself start another save.
    // The explicit null is needed because a moved-from std::function is not guaranteed to be
    // empty.
    _saveCallback = nullptr;
    callback(ok);
}

void CommonPlatform::showShare(const std::string& text, const std::string& url) {
    call("showShare", {text, url});
}
void CommonPlatform::showShareImage(const std::string& path) {
    call("showShareImage", {path});
}
void CommonPlatform::showToast(const std::string& text) {
    call("showToast", {text});
}
void CommonPlatform::openUrl(const std::string& url) {
    call("openQMWebView", {url});
}
bool CommonPlatform::openScheme(const std::string& url) {
    return call("openScheme", {url}).asBool();
}
std::string CommonPlatform::getOpenedSchemeUrl() {
    return call("getOpenedSchemeUrl").asString();
}

void CommonPlatform::setUserKeyToZendeskConfig(const std::string& userKey, const std::string& sectionName,
                                               const std::string& articleTitle) {
    // The activity takes these by position: user key, version, section, article. The one-argument
    // overload sends the last two as empty texts.
    call("setCustomFieldValueToZendeskConfig", {userKey, versionText(), sectionName, articleTitle});
}
void CommonPlatform::setUserKeyToZendeskConfig(const std::string& userKey) {
    setUserKeyToZendeskConfig(userKey, "", "");
}
void CommonPlatform::openZendeskHelpCenter() {
    call("openZendeskHelpCenter");
}
void CommonPlatform::openZendeskActFundSettlement() {
    // The article differs only by the id that LocalizedManager supplies; the commercial disclosure
    // below uses the same activity method with another id.
    call("openZendeskArticle", {LocalizedManager::getActFundSettlementId()});
}
void CommonPlatform::openZendeskSpecifiedCommercial() {
    call("openZendeskArticle", {LocalizedManager::getSpecifiedCommercialId()});
}
void CommonPlatform::openZendeskRequest() {
    call("openZendeskRequest");
}
void CommonPlatform::openZendeskRequestList() {
    call("openZendeskRequestList");
}
void CommonPlatform::setCrashlyticsUserIdentifier(const std::string& id) {
    call("setCrashlyticsUserIdentifier", {id});
}
void CommonPlatform::setCrashlyticsLog(const std::string& key, int value) {
    // The activity has one method for numbers and another for texts, so each overload names its
    // own.
    call("setCrashlyticsLogInt", {key, value});
}
void CommonPlatform::setCrashlyticsLog(const std::string& key, const std::string& value) {
    call("setCrashlyticsLogString", {key, value});
}

std::string CommonPlatform::getAdvertisingIdentifier() {
    return call("getAdvertisingId").asString();
}
void CommonPlatform::checkOtherMusicActive() {
    // The answer is kept, and isOtherMusicActive returns this last result without asking the
    // device again. Call this first whenever a fresh state matters.
    _isOtherMusicActive = call("isMusicActive").asBool();
}
void CommonPlatform::stopOtherMusic() {
    call("stopOtherMusic");
    // Cleared without asking the activity again, so the game sees the other music as stopped from
    // here on.
    _isOtherMusicActive = false;
}

void CommonPlatform::getFriendInviteUrl(const std::string& text, std::function<void(std::string)> callback) {
    if (_inviteCallback) return;
    // As in saveImage, the callback is in place before the call, and it alone marks a request as
    // pending.
    _inviteCallback = std::move(callback);
    const std::string eventId = GameManager::getInstance()->getInviteEventId();
    // The friend code is read straight from the player data, so that data must be loaded before an
    // invitation is requested.
    call("getFriendInviteUrl", {eventId, text, GameManager::getInstance()->getMyPlayerData()->friendCode});
}

void CommonPlatform::onFriendInviteUrl(const std::string& url) {
    if (!_inviteCallback) return;
    std::function<void(std::string)> callback = std::move(_inviteCallback);
    // Emptied first, as in onCopyFile, so the callback can request another link at once.
    _inviteCallback = nullptr;
    callback(url);
}

void CommonPlatform::permissionSetting() {
    call("permissionSetting");
}

void CommonPlatform::deviceLog(const std::string& text) {
    // The text is passed as an argument and not as the format, so a percent sign in it is printed
    // as it stands.
    engine::log("%s", text.c_str());
}
std::string CommonPlatform::getTmpDirectoryPath() {
    return GameManager::getTmpDirectoryPath();
}
std::string CommonPlatform::getLibraryDirectoryPath() {
    // The closing slash is part of the result: GameInfo::getResourceDirectory appends its folder
    // name directly to it.
    return engine::FileUtils::getInstance().getWritablePath() + "Library/";
}
bool CommonPlatform::addExcludedFromBackupToItemAtPath(const std::string&) {
    return false;
}
bool CommonPlatform::isAppInstalled(const std::string&) {
    return false;
}
void CommonPlatform::openReviewGuide(const std::function<void()>& callback) {
    // There is no guide to show here, so the callback runs at once, before this call returns, and
    // the caller's flow goes on.
    if (callback) callback();
}
void CommonPlatform::appleSignIn(const std::function<void(std::string)>& callback) {
    // A platform without the sign-in never answers, and the step stays as it began.
    if (_appleSignInCallback) return;
    // While this is set, further sign-in requests are dropped; onAppleSignIn or resetPending
    // clears it.
    _appleSignInCallback = callback;
    call("appleSignIn");
}

void CommonPlatform::onAppleSignIn(const std::string& token) {
    if (!_appleSignInCallback) return;
    std::function<void(std::string)> callback = std::move(_appleSignInCallback);
    // A cancelled sign-in also gets here, with an empty token, so it frees the slot for a new
    // attempt.
    _appleSignInCallback = nullptr;
    callback(token);
}

// Pending callbacks are dropped without being run, and results that still arrive for them are then
// ignored.
void CommonPlatform::resetPending() {
    _saveCallback = nullptr;
    _inviteCallback = nullptr;
    _appleSignInCallback = nullptr;
    _isOtherMusicActive = false;
}
