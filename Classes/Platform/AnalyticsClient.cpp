// The analytics client's calls, each handed to the back end the host installed, or dropped when there is none.
#include "Platform/AnalyticsClient.h"

namespace {

// Holds the sole ownership of the back end; created at first use, it starts out empty.
std::unique_ptr<AnalyticsClient::Backend>& backend() {
    static std::unique_ptr<AnalyticsClient::Backend> b;
    return b;
}

}  // namespace

// Takes ownership and destroys the back end held before, so a pointer got earlier from
// getBackend() must not be used afterwards. Passing null goes back to dropping the calls.
void AnalyticsClient::setBackend(std::unique_ptr<Backend> b) {
    backend() = std::move(b);
}

AnalyticsClient::Backend* AnalyticsClient::getBackend() {
    return backend().get();
}

// A config that arrives while no back end is installed is not kept for later, so setBackend has to
// come first.
void AnalyticsClient::init(const Config& config) {
    if (Backend* b = getBackend()) b->init(config);
}

void AnalyticsClient::track(const std::string& eventName, const rapidjson::Value& properties,
                            const std::string& instanceId) {
    // The back end takes the instance id first and the event name second, the reverse of this
    // method. Both are strings, so the compiler would not notice a swap.
    if (Backend* b = getBackend()) b->track(instanceId, eventName, properties);
}

void AnalyticsClient::trackFirst(const std::string& eventName, const rapidjson::Value& properties) {
    if (Backend* b = getBackend()) b->trackFirst(eventName, properties);
}

void AnalyticsClient::userSet(const rapidjson::Value& properties) {
    if (Backend* b = getBackend()) b->userSet(properties);
}

void AnalyticsClient::userSetOnce(const rapidjson::Value& properties) {
    if (Backend* b = getBackend()) b->userSetOnce(properties);
}

void AnalyticsClient::login(const std::string& accountId) {
    if (Backend* b = getBackend()) b->login(accountId);
}

void AnalyticsClient::logout() {
    if (Backend* b = getBackend()) b->logout();
}

std::string AnalyticsClient::getDeviceId() {
    Backend* b = getBackend();
    // Without a back end the id is empty, which callers must expect.
    return b ? b->getDeviceId() : std::string();
}

void AnalyticsClient::enableTrackLog(bool on) {
    if (Backend* b = getBackend()) b->enableTrackLog(on);
}

void AnalyticsClient::enableAutoTrack(const std::string& text) {
    if (Backend* b = getBackend()) b->enableAutoTrack(text);
}
