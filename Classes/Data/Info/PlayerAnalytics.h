// Where the player's currency and item changes are reported. The analytics client keeps one process-wide
// "last event reason" that game code sets just before it changes a currency or item; a reason holding "-ut"
// marks a fill from the server, which is never reported.
#pragma once

#include <functional>
#include <string>

#include "Engine/Base/Value.h"

namespace PlayerAnalytics {

void setLastEventReason(const std::string& reason);
const std::string& getLastEventReason();
// True while the last event reason silences tracking.
bool isSilenced();

// The outlets to the analytics client and the publisher library. The host installs them; until then the calls
// go nowhere.
struct Outlets {
    std::function<void(const std::string& eventName, const engine::ValueMap& properties)> track;
    std::function<void(const std::string& name, int value)> setUserProperty;
    std::function<void(const std::string& key, const std::string& value)> setPublisherData;
};
// Installs new outlets and returns the old ones.
Outlets setOutlets(Outlets outlets);

void track(const std::string& eventName, const engine::ValueMap& properties);
void setUserProperty(const std::string& name, int value);
void setPublisherData(const std::string& key, const std::string& value);

}  // namespace PlayerAnalytics
