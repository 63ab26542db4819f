// The phone's activity on the desktop: the static methods the game calls by name, answered here. A reward
// video is a short panel that can be watched to its end or closed; toasts are drawn; links and saved pictures
// use the desktop's own; notifications, crash keys, shares and help-desk calls go to the journal.
#pragma once

#include <string>

class DesktopActivity {
public:
    static constexpr float VIDEO_SECONDS = 3.0f;
    static constexpr float TOAST_SECONDS = 2.0f;

    struct Options {
        std::string dataDir;
        std::string picturesDir;  // where saved pictures go; empty: the desktop's pictures folder
        std::string openedUrl;    // the link the app was opened with
    };

    // Registers every method of the activity class with the engine's bridge.
    static void install(const Options& options);
    static void uninstall();

    // The panel of a playing reward video, for tests and scripts: its parts are named so.
    static constexpr const char* PANEL_NAME = "video_panel";
    static constexpr const char* WATCH_BUTTON = "video_watch";
    static constexpr const char* CLOSE_BUTTON = "video_close";
    static constexpr const char* TOAST_NAME = "host_toast";
    // What the panel's buttons do, without a touch.
    static bool watchVideo();
    static bool closeVideo();
    static bool isVideoShowing();
};
