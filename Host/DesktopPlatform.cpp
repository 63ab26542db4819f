/*
 * Connects the desktop backends to the game's static hooks at start and removes them at shutdown.
 * The journal opens before them and closes after them, because entries written while it has no
 * path are dropped.
 */
#include "DesktopPlatform.h"

#include "DesktopActivity.h"
#include "DesktopAnalytics.h"
#include "DesktopPublisherLogin.h"
#include "HostJournal.h"
#include "Net/HXNativeOnlineLoginCallbackImpl.h"
#include "Net/HttpInfo.h"
#include "Platform/AnalyticsClient.h"
#include "Platform/HalvexSdkInterface.h"
#include "Util/CommonUtil.h"

void installDesktopPlatform(const DesktopPlatformOptions& options) {
    HostJournal::get().open(options.dataDir);
    DesktopActivity::install({options.dataDir, "", options.openedUrl});
    DesktopPublisherLogin::install(options.dataDir, options.appId);
    DesktopAnalytics::install(options.dataDir);
    HalvexSdkInterface::installAnalyticsOutlets();
    CommonUtil::outside().helpWebPage = options.helpWebPage;
    // An empty URL leaves all four addresses as they were. Otherwise the login check goes to the
    // same server the game talks to.
    if (!options.serverUrl.empty()) {
        HttpInfo::SERVER_URL = options.serverUrl;
        HttpInfo::serverUrl = options.serverUrl;
        HttpInfo::MAINTANCE_URL = options.serverUrl + "/prd/rq7/maintenance.json";
        CP_LOGIN_CHECK_URL = options.serverUrl + "/cp/user/paylog/checkLogin";
    }
}

void uninstallDesktopPlatform() {
    DesktopActivity::uninstall();
    HXGameNativeInterface::setBackend(nullptr);
    AnalyticsClient::setBackend(nullptr);
    HostJournal::get().close();
}
