// The pictures that screens load by file name outside the animation data, remembered family by family so
// that a family can be released as a whole, and pictures fetched by URL into the texture cache. The engine's
// texture cache owns every texture; the records here only refer to them.
#pragma once

#include <map>
#include <string>

#include "Engine/Base/Types.h"

namespace engine {
class Texture2D;
class SpriteFrame;
}  // namespace engine

class ResourcesManager {
public:
    static inline const engine::Size PICTURE_SIZE{51, 51};

    static ResourcesManager* getInstance();
    virtual ~ResourcesManager() = default;

    engine::Texture2D* getMipoTexture(const int& mipoId, bool bPicture = false);
    void unloadAllMipoTexture();
    engine::Texture2D* getBossTexture(const int& bossId);
    engine::Texture2D* getBossTexture(const std::string& resource);
    void unloadAllBossTexture();
    engine::Texture2D* getRollingItemTexture(const int& itemId);
    void unloadAllRollingItemTexture();
    engine::Texture2D* getAreaMissionTexture(const int& id);
    void unloadAllAreaMissionTexture();
    engine::Texture2D* loadRoomBgTexture(const int& bgId);
    void unloadRoomBgTexture(const int& bgId);
    void unloadAllRoomBgTexture();
    // Single slots keep their first picture until released, whatever id later calls name.
    engine::Texture2D* getOrgImgTexture(const int& id);
    void unloadOrgImgTexture();
    engine::Texture2D* loadBoxGachaTexture(const int& gachaId);
    void unloadBoxGachaTexture(const int& gachaId);

    void loadMedalTexture();
    void unloadMedalTexture();
    void loadPuzzleBgTexture(const std::string& name);
    void unloadPuzzleBgTexture(const std::string& name);
    void loadMissionEventWndTexture(const std::string& eventId);
    void unloadMissionEventWndTexture(const std::string& eventId);
    engine::SpriteFrame* loadLoginBonusTexture(int bonusNo);
    void unloadLoginBonusTexture(int bonusNo);
    void loadPList(const std::string& sheet);
    void unloadPList(const std::string& sheet);

    // True when the picture is cached already (the arrival event is then raised at once); otherwise it is
    // fetched, and "event_ExternalImageDownloaded" tells whether it arrived.
    bool getExternalImage(const std::string& url, bool forceReload = false);

    virtual engine::Texture2D* getCarpetTexture() const { return carpet_; }
    virtual engine::Texture2D* getOrgImgTexture() const { return orgImg_; }
    virtual engine::Texture2D* getBoxGachaTexture() const { return boxGacha_; }

    static std::string getMissionEventWndSheet(const std::string& eventId);

private:
    ResourcesManager() = default;
    template <typename Key>
    static engine::Texture2D* loadFirstKept(std::map<Key, engine::Texture2D*>& family, const Key& key,
                                            const std::string& file);
    template <typename Key>
    static void unloadAll(std::map<Key, engine::Texture2D*>& family);

    std::map<int, engine::Texture2D*> mipo_;
    std::map<std::string, engine::Texture2D*> boss_;
    std::map<int, engine::Texture2D*> areaMission_;
    std::map<int, engine::Texture2D*> rollingItem_;
    std::map<int, engine::Texture2D*> roomBg_;
    engine::Texture2D* carpet_ = nullptr;
    engine::Texture2D* orgImg_ = nullptr;
    engine::Texture2D* boxGacha_ = nullptr;
};
