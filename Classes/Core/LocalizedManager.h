// The player's texts, looked up by key ("LS_TEXT_...", "LS_MSG_...") from the key=value file of the language
// in use. An unknown key comes back as itself, so a missing text shows its key instead of failing.
//
// The table is replaced whole when the language is set again, and the desktop activity reads it from its own
// thread, so lookups hand out copies and the table is swapped atomically.
#pragma once

#include <map>
#include <memory>
#include <string>

class LocalizedManager {
public:
    // Language types as the engine reports the device language; only 0 (English) changes any behaviour.
    static constexpr int LANGUAGE_ENGLISH = 0;
    static constexpr int LANGUAGE_CHINESE_TRADITIONAL = 1;
    static constexpr int LANG_ID = 3;
    static constexpr const char* LANGUAGE_CODE = "zhtw";

    static LocalizedManager* getInstance();
    virtual ~LocalizedManager() = default;

    std::string getString(const std::string& key) const;
    // The same lookup under the short name older callers use.
    std::string getStr(const std::string& key) const { return getString(key); }
    void setCurrentLanguage(int language);
    int getCurrentLanguage() const { return currentLanguage_; }
    // True when a non-empty file was read; otherwise the table stays as it was.
    bool loadLocalizedString();
    // Parses key=value lines; the first line of a key wins.
    static std::map<std::string, std::string> parse(const std::string& content);

    static int getLanguage(int langId) { return LANGUAGE_CHINESE_TRADITIONAL; }
    static int getLangId() { return LANG_ID; }
    static int getLangId(int language) { return LANG_ID; }
    static std::string getLanguageCode(int language) { return LANGUAGE_CODE; }
    static std::string getLocalizedPath() { return getLocalizedPath(LANGUAGE_CHINESE_TRADITIONAL); }
    static std::string getLocalizedPath(int language) { return "localized/" + getLanguageCode(language); }
    static std::string getLocalizedFileName(int language) { return "localized/Localized_" + getLanguageCode(language); }

    static std::string getActFundSettlementId() { return "360007656091"; }
    static std::string getSpecifiedCommercialId() { return "360007437692"; }

private:
    using Table = std::map<std::string, std::string>;
    LocalizedManager() = default;

    int currentLanguage_ = LANGUAGE_CHINESE_TRADITIONAL;
    std::shared_ptr<const Table> table_ = std::make_shared<const Table>();
};

// The text of a key, or the key itself.
std::string getLocalizedString(const std::string& key);
