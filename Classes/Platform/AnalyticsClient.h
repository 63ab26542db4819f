// The analytics service's client as the game sees it: tracked events with JSON properties, user properties
// set and set once, the login identity, the device id and a first-only event. The host installs the client
// that does the work; without one every call is dropped.
#pragma once

#include <memory>
#include <string>

#include <rapidjson/document.h>

class AnalyticsClient {
public:
    struct Config {
        std::string appKey;
        std::string baseUrl;
    };

    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void init(const Config& config) = 0;
        // An empty instance id is the default instance.
        virtual void track(const std::string& instanceId, const std::string& eventName,
                           const rapidjson::Value& properties) = 0;
        virtual void trackFirst(const std::string& eventName, const rapidjson::Value& properties) = 0;
        virtual void userSet(const rapidjson::Value& properties) = 0;
        virtual void userSetOnce(const rapidjson::Value& properties) = 0;
        virtual void login(const std::string& accountId) = 0;
        virtual void logout() = 0;
        virtual std::string getDeviceId() = 0;
        // The client's own log of what it tracks.
        virtual void enableTrackLog(bool on) = 0;
        // The client tracks the app's start, end and install by itself; the text names what it leaves out.
        virtual void enableAutoTrack(const std::string& text) = 0;
    };

    static void setBackend(std::unique_ptr<Backend> backend);
    static Backend* getBackend();

    static void init(const Config& config);
    static void track(const std::string& eventName, const rapidjson::Value& properties,
                      const std::string& instanceId = "");
    static void trackFirst(const std::string& eventName, const rapidjson::Value& properties);
    static void userSet(const rapidjson::Value& properties);
    static void userSetOnce(const rapidjson::Value& properties);
    static void login(const std::string& accountId);
    static void logout();
    static std::string getDeviceId();
    static void enableTrackLog(bool on);
    static void enableAutoTrack(const std::string& text);
};
