#include "DesktopAnalytics.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <string_view>

#include "DeviceIdFile.h"
#include "Engine/Platform/GuardedFiles.h"
#include "HostJournal.h"

namespace {

// The device id is written as 16 hexadecimal digits.
constexpr size_t DEVICE_ID_DIGITS = 16;

// The events already tracked once, a name and a line end each. The game has a handful of them; a file longer
// than this was not written by us.
constexpr size_t FIRST_SEEN_MAX_BYTES = 64 * 1024;

// A name as trackFirst writes it: printable, and no longer than an id line.
bool isEventName(std::string_view line) {
    return !line.empty() && line.size() <= deviceid::MAX_LINE_BYTES &&
           std::none_of(line.begin(), line.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return byte < 0x20 || byte == 0x7f;
           });
}

// The names of the file, or nothing when it is missing, unreadable, too long or not wholly in that form.
bool readFirstSeen(const std::string& file, std::set<std::string>& names) {
    std::vector<uint8_t> data;
    if (!engine::readFileWithin(file, FIRST_SEEN_MAX_BYTES, data)) return false;
    const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
    if (!text.empty() && text.back() != '\n') return false;
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        const std::string_view line = text.substr(start, end - start);
        if (!isEventName(line)) return false;
        names.insert(std::string(line));
        start = end + 1;
    }
    return true;
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(std::string dataDir) : dataDir_(std::move(dataDir)) {
    const std::string file = dataDir_ + "/analytics-first.txt";
    if (!readFirstSeen(file, firstSeen_)) {
        // Nothing of it is taken: the file is started again, so the names tracked from now on are kept.
        firstSeen_.clear();
        std::ofstream(file, std::ios::trunc);
    }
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
