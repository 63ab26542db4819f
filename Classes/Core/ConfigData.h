// The player's device-local settings (volumes, notification switches, language) and the app version that
// last wrote them, kept in "config.dat" in the writable folder.
#pragma once

#include <string>

class ConfigData {
public:
    static constexpr int CONFIG_FILE_VERSION = 1;
    static constexpr const char* CLIENT_VERSION = "1.0.3";
    static constexpr int DEFAULT_LANG_ID = 3;
    static constexpr const char* FILE_NAME = "config.dat";

    static ConfigData* getInstance();

    void setDefault();
    std::string getConfigFilePath() const;
    bool isConfigFileExist() const;
    // True when a file with entries was read; a missing or empty file changes nothing.
    bool load();
    bool save();
    bool deleteConfigFile();

    virtual int getConfigFileVersion() const { return configFileVersion_; }
    virtual std::string getAppVersion() const { return appVersion_; }
    virtual void setAppVersion(std::string version) { appVersion_ = std::move(version); }
    virtual float getBgmVolume() const { return bgmVolume_; }
    virtual void setBgmVolume(float volume) { bgmVolume_ = volume; }
    virtual float getSeVolume() const { return seVolume_; }
    virtual void setSeVolume(float volume) { seVolume_ = volume; }
    virtual bool getRemotePush() const { return remotePush_; }
    virtual void setRemotePush(bool on) { remotePush_ = on; }
    virtual bool getLocalPush() const { return localPush_; }
    virtual void setLocalPush(bool on) { localPush_ = on; }
    virtual bool getLocalManner() const { return localManner_; }
    virtual void setLocalManner(bool on) { localManner_ = on; }
    virtual int getLangId() const { return langId_; }
    virtual void setLangId(int langId) { langId_ = langId; }

protected:
    ConfigData() { setDefault(); }
    ~ConfigData() = default;

private:
    int configFileVersion_;
    std::string appVersion_;
    float bgmVolume_;
    float seVolume_;
    bool remotePush_;
    bool localPush_;
    bool localManner_;
    int langId_;
};
