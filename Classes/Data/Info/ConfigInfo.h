// The configuration switches that the game server sends: key to value, such as "ON", "OFF" or a number.
// A process-wide store of its own; the server client clears and refills it from each configuration list.
#pragma once

#include <map>
#include <string>

class ConfigInfo {
public:
    static inline const std::string ZENDESK_WEB = "ZENDESK_WEB";
    static inline const std::string GACHA_RATE_ADMIN_CHANGE = "GACHA_RATE_ADMIN_CHANGE";
    static inline const std::string SSBP_DATA_ASYNC = "SSBP_DATA_ASYNC";
    static inline const std::string VALID_REVISION = "VALID_REVISION";
    static inline const std::string GARDEN = "GARDEN";
    static inline const std::string TUTORIAL_TITLE = "TUTORIAL_TITLE";
    static inline const std::string FORTUNE_COOKIE_HIT_PROB = "FORTUNE_COOKIE_HIT_PROB";
    static inline const std::string MONTHLY_BEST = "MONTHLY_BEST";
    static inline const std::string QR_CODE_BUTTON = "QR_CODE_BUTTON";
    static inline const std::string CONFIG_ON = "ON";
    static inline const std::string AD_STAGE_RATE = "ad.stage.rate";
    static inline const std::string AD_BUTTONSHOP_RUBYCOUNT = "ad.bottomshop.ruby";

    static ConfigInfo* getInstance();
    virtual ~ConfigInfo() = default;

    void clearAllConfig();
    void addConfigData(std::string key, std::string value);
    // The value, or the shared empty text when the key is absent.
    const std::string& getConfigData(const std::string& key) const;
    // The value read as a decimal integer (leading spaces and a sign, then digits up to the first other character;
    // no digits give 0); `defaultValue` only when the key is absent.
    int getConfigNumberData(const std::string& key, int defaultValue) const;
    bool checkConfigData(const std::string& key, const std::string& expected) const;
    // Case matters: "on" is off.
    bool checkConfigON(const std::string& key) const;

    std::map<std::string, std::string> configMap;

private:
    ConfigInfo() = default;
};
