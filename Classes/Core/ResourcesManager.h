// The pictures that screens load by file name outside the animation data, remembered family by family so
// that a family can be released as a whole, and pictures fetched by URL into the texture cache. A family's
// pictures are held by what shows them, and the records here name their files only, so that a sweep may take
// one that nothing shows. The single slots and the sheets are held until released: what reads them later finds
// them, whatever windows closed meanwhile. A sheet's holds are counted, one for each owner's `HeldSheets`, which lets
// go of exactly what it loaded, and the sheet goes at the next sweep once its last holder has let it go.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"
#include "Engine/Render/Texture2D.h"

class ResourcesManager {
public:
    static inline const engine::Size PICTURE_SIZE{51, 51};
    static constexpr const char* MEDAL_SHEET = "medal/ui_medal";

    static ResourcesManager* getInstance();
    virtual ~ResourcesManager() = default;

    engine::Texture2D* getMipoTexture(const int& mipoId, bool bPicture = false);
    // The file of a piece's own texture, which lists ask for ahead of their rows.
    static std::string mipoFile(int mipoId);
    // Pictures asked for in the background ahead of what shows them, held from the ask on as they come, so that a
    // window closing meanwhile does not sweep them.
    using PictureHold = std::shared_ptr<std::vector<engine::RefPtr<engine::Texture2D>>>;
    static PictureHold makePictureHold() { return std::make_shared<PictureHold::element_type>(); }
    static void askForPicture(const std::string& file, const PictureHold& hold);
    // Runs `then` at once when none of the files is on its way in the background, else on the main thread once the
    // last of them on its way has come (or failed), so that what shows them next decodes none of them again.
    static void whenPicturesCome(const std::vector<std::string>& files, std::function<void()> then);
    void unloadAllMipoTexture();
    engine::Texture2D* getBossTexture(const int& bossId);
    engine::Texture2D* getBossTexture(const std::string& resource);
    void unloadAllBossTexture();
    engine::Texture2D* getRollingItemTexture(const int& itemId);
    void unloadAllRollingItemTexture();
    engine::Texture2D* getAreaMissionTexture(const int& id);
    // The picture of an area's mission button, which the map asks for ahead with the area's page.
    static std::string areaMissionFile(int id);
    void unloadAllAreaMissionTexture();
    engine::Texture2D* loadRoomBgTexture(const int& bgId);
    void unloadRoomBgTexture(const int& bgId);
    void unloadAllRoomBgTexture();
    // Single slots keep their first picture until released, whatever id later calls name.
    engine::Texture2D* getOrgImgTexture(const int& id);
    void unloadOrgImgTexture();
    engine::Texture2D* loadBoxGachaTexture(const int& gachaId);
    void unloadBoxGachaTexture(const int& gachaId);

    // The stage's carpet, for the background named `name`.
    engine::Texture2D* loadCarpetTexture(const std::string& name);
    void unloadCarpetTexture();

    // True when the picture is cached already (the arrival event is then raised at once); otherwise it is
    // fetched, and "event_ExternalImageDownloaded" tells whether it arrived.
    bool getExternalImage(const std::string& url, bool forceReload = false);

    virtual engine::Texture2D* getCarpetTexture() const { return carpet_.get(); }
    virtual engine::Texture2D* getOrgImgTexture() const { return orgImg_.get(); }
    virtual engine::Texture2D* getBoxGachaTexture() const { return boxGacha_.get(); }

    // The sheets, held through a `HeldSheets`.
    static std::string getMissionEventWndSheet(const std::string& eventId);
    static std::string getLoginBonusSheet(int bonusNo);
    static std::string getPuzzleBgSheet(const std::string& name);

private:
    friend class HeldSheets;

    ResourcesManager() = default;
    // False, and nothing held, when the sheet cannot be read; each true load is matched by one unload.
    bool loadPList(const std::string& sheet);
    void unloadPList(const std::string& sheet);
    // A family's records: the file each key loaded first.
    template <typename Key>
    using Family = std::map<Key, std::string>;
    template <typename Key>
    static engine::Texture2D* loadFirstKept(Family<Key>& family, const Key& key, const std::string& file);
    template <typename Key>
    static void unloadAll(Family<Key>& family);
    // The slot's picture, loaded from `file` when it has none.
    static engine::Texture2D* loadSlot(engine::RefPtr<engine::Texture2D>& slot, const std::string& file);
    static void unloadSlot(engine::RefPtr<engine::Texture2D>& slot);

    Family<int> mipo_;
    Family<std::string> boss_;
    Family<int> areaMission_;
    Family<int> rollingItem_;
    Family<int> roomBg_;
    engine::RefPtr<engine::Texture2D> carpet_;
    engine::RefPtr<engine::Texture2D> orgImg_;
    engine::RefPtr<engine::Texture2D> boxGacha_;
};

// The sheets one owner loaded, each held once however often it is asked for, and let go together when the owner
// goes: for a window that loads an event's sheet on each refresh, row or tap.
class HeldSheets {
public:
    HeldSheets() = default;
    HeldSheets(const HeldSheets&) = delete;
    HeldSheets& operator=(const HeldSheets&) = delete;
    ~HeldSheets() { releaseAll(); }

    // Loads `sheet` (a name without ".plist") and holds it, unless this owner holds it already.
    void hold(const std::string& sheet);
    void holdMissionEventWnd(const std::string& eventId) { hold(ResourcesManager::getMissionEventWndSheet(eventId)); }
    void release(const std::string& sheet);
    void releaseAll();
    bool holds(const std::string& sheet) const { return sheets_.count(sheet) != 0; }

private:
    std::set<std::string> sheets_;
};
