// Puts the desktop's activity, publisher library and analytics client behind the game's platform calls.
#pragma once

#include <string>

struct DesktopPlatformOptions {
    std::string dataDir;
    std::string serverUrl;  // the game server, which also checks the publisher's logins
    std::string openedUrl;
    std::string appId = "A3F09C5E71B2D846";
};

void installDesktopPlatform(const DesktopPlatformOptions& options);
void uninstallDesktopPlatform();
