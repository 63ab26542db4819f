// Puts the desktop's activity, publisher library and analytics client behind the game's platform calls, and
// names the help centre's web page.
#pragma once

#include <string>

#include "HostSettings.h"

struct DesktopPlatformOptions {
    std::string dataDir;
    std::string serverUrl;  // the game server, which also checks the publisher's logins
    std::string openedUrl;
    std::string appId = "A3F09C5E71B2D846";
    std::string helpWebPage = HostSettings::HELP_WEB_PAGE;
};

void installDesktopPlatform(const DesktopPlatformOptions& options);
void uninstallDesktopPlatform();
