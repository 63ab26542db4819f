// The device's side that reaches above it: the services it hands to the utilities, the windows, the sound and
// the server client, and the shares, which show the busy overlay until the activity answers.
#include "Core/AudioManager.h"
#include "Engine/Platform/ActivityBridge.h"
#include "Net/HttpInfo.h"
#include "Platform/CommonPlatform.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

using Args = engine::ActivityBridge::Arguments;

// The activity's share results only take down the busy overlay the share put up.
void closeOverlayOnShared(const char* method) {
    engine::ActivityBridge::registerEntryPoint(CommonPlatform::entryPointName(method), [](const Args&) {
        LoadModalWnd::close();
        return engine::Value();
    });
}

}  // namespace

void CommonPlatform::installServices() {
    registerEntryPoints();
    closeOverlayOnShared("nativeTwitterShareCallback");
    closeOverlayOnShared("nativeFacebookShareCallback");
    CommonUtil::Outside& outside = CommonUtil::outside();
    outside.openUrl = [](const std::string& url) { openUrl(url); };
    outside.openHelpDesk = [] { openZendeskHelpCenter(); };
    outside.deviceLog = [](const std::string& line) { deviceLog(line); };
    UiServices::get().showToast = [](const std::string& text) { showToast(text); };
    UiServices::get().tutorial.openReviewGuide = [](const std::function<void()>& done) { openReviewGuide(done); };
    UiServices::get().tutorial.crashKey = [](const std::string& key, const std::string& value) {
        setCrashlyticsLog(key, value);
    };
    CommonUtil::setErrorReporter(
        [](const std::string& text) { HttpInfo::getInstance()->reqSendErrorReport(text, nullptr); });
    AudioManager::getInstance()->setOtherMusic({[] { return isOtherMusicActive(); }, [] { checkOtherMusicActive(); }});
}

void CommonPlatform::ShareWithWeChat(const std::string& text, const std::string& imagePath) {
    LoadModalWnd::open();
    engine::ActivityBridge::callStatic(getClassName(), "ShareWithWeChat", {text, imagePath});
}
