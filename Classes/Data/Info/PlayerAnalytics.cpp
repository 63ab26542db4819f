// The analytics outlets and the last event reason that currency and item changes are reported under; a fill
// from the server is never reported.
#include "Data/Info/PlayerAnalytics.h"

namespace PlayerAnalytics {
namespace {

std::string& lastReason() {
    static std::string reason;
    return reason;
}

Outlets& outlets() {
    // HalvexSdkInterface::installAnalyticsOutlets routes these through the analytics wrapper.
    static Outlets current;
    return current;
}

}  // namespace

void setLastEventReason(const std::string& reason) {
    lastReason() = reason;
}
const std::string& getLastEventReason() {
    return lastReason();
}
bool isSilenced() {
    return lastReason().find("-ut") != std::string::npos;
}

Outlets setOutlets(Outlets replacement) {
    Outlets old = std::move(outlets());
    outlets() = std::move(replacement);
    return old;
}

void track(const std::string& eventName, const engine::ValueMap& properties) {
    if (outlets().track) outlets().track(eventName, properties);
}

void setUserProperty(const std::string& name, int value) {
    if (outlets().setUserProperty) outlets().setUserProperty(name, value);
}

void setPublisherData(const std::string& key, const std::string& value) {
    if (outlets().setPublisherData) outlets().setPublisherData(key, value);
}

}  // namespace PlayerAnalytics
