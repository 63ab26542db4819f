#include "DesktopAnalytics.h"

#include <fstream>
#include <random>

#include "DeviceIdFile.h"
#include "HostJournal.h"

namespace {

// The device id is written as 16 hexadecimal digits.
constexpr size_t DEVICE_ID_DIGITS = 16;

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::string dataDir) : dataDir_(std::move(dataDir)) {
    std::ifstream in(dataDir_ + "/analytics-first.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) firstSeen_.insert(line);
}

void DesktopAnalytics::install(const std::string& dataDir) {
    AnalyticsClient::setBackend(std::make_unique<DesktopAnalytics>(dataDir));
}

void DesktopAnalytics::init(const AnalyticsClient::Config& config) {
    HostJournal::get().write("analytics", "init", {{"baseUrl", config.baseUrl}});
}

void DesktopAnalytics::write(const std::string& call, const std::string& eventName,
                             const rapidjson::Value* properties) {
    rapidjson::Document fields;
    fields.SetObject();
    auto& alloc = fields.GetAllocator();
    if (!eventName.empty()) fields.AddMember("event", rapidjson::Value(eventName.c_str(), alloc), alloc);
    fields.AddMember("device", rapidjson::Value(getDeviceId().c_str(), alloc), alloc);
    fields.AddMember("account", rapidjson::Value(accountId_.c_str(), alloc), alloc);
    if (properties) fields.AddMember("properties", rapidjson::Value(*properties, alloc), alloc);
    HostJournal::get().write("analytics", call, &fields);
}

void DesktopAnalytics::track(const std::string&, const std::string& eventName, const rapidjson::Value& properties) {
    write("track", eventName, &properties);
}

void DesktopAnalytics::trackFirst(const std::string& eventName, const rapidjson::Value& properties) {
    if (!firstSeen_.insert(eventName).second) return;
    std::ofstream(dataDir_ + "/analytics-first.txt", std::ios::app) << eventName << '\n';
    write("trackFirst", eventName, &properties);
}

void DesktopAnalytics::userSet(const rapidjson::Value& properties) {
    write("userSet", "", &properties);
}

void DesktopAnalytics::userSetOnce(const rapidjson::Value& properties) {
    write("userSetOnce", "", &properties);
}

void DesktopAnalytics::login(const std::string& accountId) {
    accountId_ = accountId;
    write("login", "", nullptr);
}

void DesktopAnalytics::logout() {
    write("logout", "", nullptr);
    accountId_.clear();
}

std::string DesktopAnalytics::getDeviceId() {
    if (!deviceId_.empty()) return deviceId_;
    const std::string file = dataDir_ + "/analytics-device-id";
    const std::vector<std::string> lines = deviceid::readLines(file, 1);
    if (!lines.empty() && deviceid::isHex(lines[0], DEVICE_ID_DIGITS)) deviceId_ = lines[0];
    if (deviceId_.empty()) {
        std::random_device device;
        char text[24];
        std::snprintf(text, sizeof text, "%08x%08x", device(), device());
        deviceId_ = text;
        std::ofstream(file) << deviceId_ << '\n';
    }
    return deviceId_;
}

// Every call already goes to the journal; the switches are written there too, so a run shows how it was set.
void DesktopAnalytics::enableTrackLog(bool on) {
    HostJournal::get().write("analytics", "enableTrackLog", {{"on", on ? "true" : "false"}});
}

void DesktopAnalytics::enableAutoTrack(const std::string& text) {
    HostJournal::get().write("analytics", "enableAutoTrack", {{"text", text}});
}
