// The analytics client on the desktop: every event and user property goes to the journal with the device's
// id and the signed-in account; nothing is sent anywhere.
#pragma once

#include <set>
#include <string>

#include "Platform/AnalyticsClient.h"

class DesktopAnalytics : public AnalyticsClient::Backend {
public:
    explicit DesktopAnalytics(std::string dataDir);
    static void install(const std::string& dataDir);

    void init(const AnalyticsClient::Config& config) override;
    void track(const std::string& instanceId, const std::string& eventName,
               const rapidjson::Value& properties) override;
    void trackFirst(const std::string& eventName, const rapidjson::Value& properties) override;
    void userSet(const rapidjson::Value& properties) override;
    void userSetOnce(const rapidjson::Value& properties) override;
    void login(const std::string& accountId) override;
    void logout() override;
    std::string getDeviceId() override;
    void enableTrackLog(bool on) override;
    void enableAutoTrack(const std::string& text) override;

private:
    void write(const std::string& call, const std::string& eventName, const rapidjson::Value* properties);

    std::string dataDir_;
    std::string deviceId_;
    std::string accountId_;
    std::set<std::string> firstSeen_;
};
