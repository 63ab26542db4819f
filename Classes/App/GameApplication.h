// Where the engine enters the game: the launch sequence, the trips to the background and back, the links
// the app is opened with, and the two layout queries that place the fixed 750 x 1334 design on any screen.
#pragma once

#include <string>

#include "Core/ScreenLayout.h"
#include "Engine/Base/Types.h"

class GameApplication {
public:
    static inline const std::string APP_VERSION = "1.0.3";
    static inline const std::string URL_SCHEME = "velgrin.mipomipo://";
    static inline const std::string HOST_HELP_REQUEST = "zendeskRequest";
    static inline const std::string HOST_HELP_REQUEST_LIST = "zendeskRequestList";
    static inline const std::string KEY_SECTION_NAME = "zendesk_section_name=";
    static inline const std::string KEY_ARTICLE_TITLE = "zendesk_article_title=";
    static inline const std::string KEY_EVENT_CODE = "af_event_code=";

    // The analytics service's address and app key come from the host's settings.
    struct Analytics {
        std::string baseUrl;
        std::string appKey = "7e41bd03fa9c2e68d50b17c4a3f9e82d";
    };

    GameApplication() = default;
    virtual ~GameApplication() = default;
    static GameApplication* getInstance();

    void setAnalytics(Analytics analytics) { analytics_ = std::move(analytics); }
    // The opening link as the platform passes it; read again at every return to the foreground.
    void setOpenedSchemeUrl(std::string url) { openedUrl_ = std::move(url); }

    virtual bool applicationDidFinishLaunching();
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();
    virtual void applicationWillResignActive();
    virtual void applicationDidBecomeActive();
    // The platform may hand the link the app was opened with here; the game reads it in checkOpenedSchemeUrl.
    virtual void applicationDidOpenedFromSchemeUrl(const std::string& url) { (void)url; }

    void runScene();
    static void installServices();
    void checkOpenedSchemeUrl();
    void handleOpenedSchemeUrl(const std::string& url);

    static void setCurrentLanguage();
    static void setSearchPath(bool packageFirst);
    static engine::Size getGameLayoutSize() { return screen_layout::gameLayoutSize(); }
    static engine::Vec2 getDesignResolutionGapPosition() { return screen_layout::designResolutionGap(); }

private:
    Analytics analytics_;
    std::string openedUrl_;
};
