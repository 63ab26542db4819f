// The server's configuration switches: filled from each configuration list, read as text, as a number that
// stops at the int limits, or as an "ON" switch.
#include "Data/Info/ConfigInfo.h"

#include <cctype>
#include <climits>

ConfigInfo* ConfigInfo::getInstance() {
    static ConfigInfo instance;
    return &instance;
}

void ConfigInfo::clearAllConfig() {
    configMap.clear();
}

void ConfigInfo::addConfigData(std::string key, std::string value) {
    configMap[std::move(key)] = std::move(value);
}

const std::string& ConfigInfo::getConfigData(const std::string& key) const {
    static const std::string none;
    auto it = configMap.find(key);
    return it == configMap.end() ? none : it->second;
}

int ConfigInfo::getConfigNumberData(const std::string& key, int defaultValue) const {
    auto it = configMap.find(key);
    if (it == configMap.end()) return defaultValue;
    const std::string& text = it->second;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulated below zero so that INT_MIN fits; a longer number stops at the nearest limit.
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 - (text[i] - '0');
        if (value < INT_MIN) {
            value = INT_MIN;
            if (!negative) return INT_MAX;
        }
    }
    if (!negative) return value < -INT_MAX ? INT_MAX : static_cast<int>(-value);
    return static_cast<int>(value);
}

bool ConfigInfo::checkConfigData(const std::string& key, const std::string& expected) const {
    return getConfigData(key) == expected;
}

bool ConfigInfo::checkConfigON(const std::string& key) const {
    return checkConfigData(key, CONFIG_ON);
}
