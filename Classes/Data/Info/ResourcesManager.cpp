// Texture families, sheets and pictures fetched by URL.
#include "Core/ResourcesManager.h"

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/BossInfo.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/Director.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Util/CommonUtil.h"

namespace {

// Loads textures through the shared texture cache and remembers enough to drop them again.
// Families map a key to the file that was loaded, so one call can unload a whole family, while a
// slot keeps a single counted texture for kinds that are shown one at a time. Sheets are held and
// released by name, and HeldSheets pairs those calls for one owner. Pictures from a URL are stored
// under a key made from that URL, and their outcome is announced by an event.
engine::TextureCache& textures() {
    return engine::TextureCache::getInstance();
}

bool isEventMap() {
    return GameManager::getInstance()->getGameData()->isEventMap();
}

}  // namespace

ResourcesManager* ResourcesManager::getInstance() {
    static ResourcesManager* instance = new ResourcesManager();  // lives as long as the process
    return instance;
}

template <typename Key>
engine::Texture2D* ResourcesManager::loadFirstKept(Family<Key>& family, const Key& key, const std::string& file) {
    // The cache is asked on every call, but emplace keeps the file first recorded for a key. A
    // failed load records nothing, so unloadAll meets only files that did load.
    engine::Texture2D* texture = textures().addImage(file);
    if (texture) family.emplace(key, file);
    return texture;
}

template <typename Key>
void ResourcesManager::unloadAll(Family<Key>& family) {
    for (auto& [key, file] : family) textures().removeTextureForKey(file);
    family.clear();
}

engine::Texture2D* ResourcesManager::loadSlot(engine::RefPtr<engine::Texture2D>& slot, const std::string& file) {
    // A filled slot ignores the file name: asking for another picture returns the old one until
    // unloadSlot runs. A failed load leaves the slot null, so the next call tries again.
    if (!slot) slot = textures().addImage(file);
    return slot.get();
}

void ResourcesManager::unloadSlot(engine::RefPtr<engine::Texture2D>& slot) {
    // The cache entry goes first, because the slot's pointer is what names it; the slot's own
    // reference keeps the texture alive through that call.
    if (slot) textures().removeTexture(slot.get());
    slot = nullptr;
}

engine::Texture2D* ResourcesManager::getMipoTexture(const int& mipoId, bool bPicture) {
    // The picture variant is only a preference: id 7 tries ch_0007_b.png and, if that gives no
    // texture, falls through to ch_0007.png.
    if (bPicture) {
        if (engine::Texture2D* texture = loadFirstKept(mipo_, mipoId, printed("ch/texture/ch_%04d_b.png", mipoId)))
            return texture;
    }
    return loadFirstKept(mipo_, mipoId, mipoFile(mipoId));
}

std::string ResourcesManager::mipoFile(int mipoId) {
    return printed("ch/texture/ch_%04d.png", mipoId);
}

void ResourcesManager::askForPicture(const std::string& file, const PictureHold& hold) {
    // The hold is the asker: what let go of it by the time the scene changes has the picture not decoded for it.
    textures().addImageAsync(
        file,
        [weak = std::weak_ptr(hold)](engine::Texture2D* texture) {
            // A failed decode arrives as null and adds nothing to the hold.
            if (PictureHold held = weak.lock(); held && texture) held->push_back(texture);
        },
        hold);
}

// Waits only for files being decoded at this moment, so ask for the pictures before calling this.
// Files already loaded, or never asked for, do not delay `then`, which runs before the return when
// nothing is pending.
void ResourcesManager::whenPicturesCome(const std::vector<std::string>& files, std::function<void()> then) {
    std::vector<std::string> onTheirWay;
    for (const std::string& file : files)
        if (textures().isDecoding(file)) onTheirWay.push_back(file);
    if (onTheirWay.empty()) {
        if (then) then();
        return;
    }
    // A second ask waits for the decode already under way; the last answer runs `then`.
    auto left = std::make_shared<size_t>(onTheirWay.size());
    // The callbacks share one counter and one function. With two of three files decoding the
    // counter starts at 2, and the second answer brings it to 0 and runs the function.
    auto last = std::make_shared<std::function<void()>>(std::move(then));
    for (const std::string& file : onTheirWay) {
        textures().addImageAsync(file, [left, last](engine::Texture2D*) {
            // The texture is not looked at, so a failed decode counts as an answer too and cannot
            // hold up the rest.
            if (--*left == 0 && *last) (*last)();
        });
    }
}

void ResourcesManager::unloadAllMipoTexture() {
    unloadAll(mipo_);
}

engine::Texture2D* ResourcesManager::getBossTexture(const int& bossId) {
    const BossMast& boss = GameManager::getInstance()->getBossInfo()->bossMastMap.at(bossId);
    // The padding depends on the map in play: resourceId 12 gives 00012 on an event map and 012
    // elsewhere. The two strings are separate keys in the boss family.
    return getBossTexture(printed(isEventMap() ? "%05d" : "%03d", boss.resourceId));
}

engine::Texture2D* ResourcesManager::getBossTexture(const std::string& resource) {
    return loadFirstKept(boss_, resource, printed("boss/gi_99999_%s.png", resource.c_str()));
}

void ResourcesManager::unloadAllBossTexture() {
    unloadAll(boss_);
}

engine::Texture2D* ResourcesManager::getRollingItemTexture(const int& itemId) {
    return loadFirstKept(rollingItem_, itemId, printed("ui/ui_rolling_item_%04d.png", itemId));
}

void ResourcesManager::unloadAllRollingItemTexture() {
    unloadAll(rollingItem_);
}

std::string ResourcesManager::areaMissionFile(int id) {
    return printed("area/ui_mission_%03d.png", id);
}

engine::Texture2D* ResourcesManager::getAreaMissionTexture(const int& id) {
    return loadFirstKept(areaMission_, id, areaMissionFile(id));
}

void ResourcesManager::unloadAllAreaMissionTexture() {
    unloadAll(areaMission_);
}

engine::Texture2D* ResourcesManager::loadRoomBgTexture(const int& bgId) {
    const std::string file = printed("room/ro_%04d.png", bgId);
    engine::Texture2D* texture = textures().addImage(file);
    if (texture) roomBg_[bgId] = file;
    return texture;
}

void ResourcesManager::unloadRoomBgTexture(const int& bgId) {
    // Releasing a background that was never loaded, or is already gone, does nothing.
    auto it = roomBg_.find(bgId);
    if (it == roomBg_.end()) return;
    textures().removeTextureForKey(it->second);
    roomBg_.erase(it);
}

void ResourcesManager::unloadAllRoomBgTexture() {
    unloadAll(roomBg_);
}

engine::Texture2D* ResourcesManager::getOrgImgTexture(const int& id) {
    return loadSlot(orgImg_, printed("ui/ui_org_img_%04d.png", id));
}

void ResourcesManager::unloadOrgImgTexture() {
    unloadSlot(orgImg_);
}

engine::Texture2D* ResourcesManager::loadBoxGachaTexture(const int& gachaId) {
    // Only the last two digits count, moved into the hundreds: gacha 1234 gives 34 + 100, so
    // bx_134.png. Ids with the same last two digits share a picture.
    return loadSlot(boxGacha_, printed("ui/bx_%03d.png", gachaId % 100 + 100));
}

// The id is ignored because there is one slot; whatever box picture it holds is dropped.
void ResourcesManager::unloadBoxGachaTexture(const int&) {
    unloadSlot(boxGacha_);
}

bool ResourcesManager::loadPList(const std::string& sheet) {
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    // The hold is taken only after the frames were added, so a false return must not be matched by
    // an unloadPList.
    if (!frames.addSpriteFramesWithFile(sheet + ".plist")) return false;
    frames.holdSheet(sheet + ".plist");
    return true;
}

void ResourcesManager::unloadPList(const std::string& sheet) {
    // Another holder may still take frames of the sheet by name; the last one's release lets the frames that
    // nothing shows, and then the atlas, go at the end of this frame.
    if (engine::SpriteFrameCache::getInstance().releaseSheet(sheet + ".plist"))
        engine::Director::getInstance()->sweepUnusedAfterFrame();
}

std::string ResourcesManager::getPuzzleBgSheet(const std::string& name) {
    return "puzzle_bg/ui_puzzle_bg_" + name;
}

engine::Texture2D* ResourcesManager::loadCarpetTexture(const std::string& name) {
    return loadSlot(carpet_, "gi/gi_00101_" + name + ".png");
}

void ResourcesManager::unloadCarpetTexture() {
    unloadSlot(carpet_);
}

std::string ResourcesManager::getMissionEventWndSheet(const std::string& eventId) {
    const EventMast* event = GameManager::getInstance()->getEventInfo()->getEventMast(eventId);
    // A ranking fest takes its sheet from the event row's extraId; an event without a row falls
    // back to its own id.
    if (event && EventInfo::getInstance()->isRankingFest(eventId)) return "event/" + event->extraId;
    return "event/" + eventId;
}

std::string ResourcesManager::getLoginBonusSheet(int bonusNo) {
    return printed("login/lg%03d", bonusNo);
}

void HeldSheets::hold(const std::string& sheet) {
    // An owner takes at most one hold per sheet, however often it asks, and a sheet that failed to
    // load is not listed and can be tried again.
    if (!holds(sheet) && ResourcesManager::getInstance()->loadPList(sheet)) sheets_.insert(sheet);
}

void HeldSheets::release(const std::string& sheet) {
    // Only a sheet that was really listed is unloaded, so a repeated release cannot give back
    // another owner's hold.
    if (sheets_.erase(sheet) != 0) ResourcesManager::getInstance()->unloadPList(sheet);
}

void HeldSheets::releaseAll() {
    for (const std::string& sheet : sheets_) ResourcesManager::getInstance()->unloadPList(sheet);
    sheets_.clear();
}

// True means the picture was already cached, false that a request was sent. The event comes either
// way, and for a cached picture it is dispatched before this returns, so listen before calling.
bool ResourcesManager::getExternalImage(const std::string& url, bool forceReload) {
    const std::string key = CommonUtil::createKey(url);
    if (forceReload) {
        textures().removeTextureForKey(key);
    } else if (textures().hasTexture(key)) {
        EventManager::dispatch(GameEvent::EXTERNAL_IMAGE_DOWNLOADED, engine::Value(true));
        return true;
    }
    engine::RefPtr<engine::HttpRequest> request(engine::HttpRequest::create());
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setUrl(url);
    // The key is captured by value because the answer can come after this function has returned.
    request->setResponseCallback([key](engine::HttpClient*, engine::HttpResponse* response) {
        // Stays false for a failed response, a body that does not decode, or a texture that cannot
        // be made, so listeners hear of failures as well.
        bool cached = false;
        if (response && response->isSucceed()) {
            const std::vector<char>& body = *response->getResponseData();
            engine::RefPtr<engine::Image> image(
                engine::Image::createWithData(reinterpret_cast<const uint8_t*>(body.data()), body.size(), key));
            cached = image && textures().addImage(image.get(), key) != nullptr;
        }
        EventManager::dispatch(GameEvent::EXTERNAL_IMAGE_DOWNLOADED, engine::Value(cached));
    });
    engine::HttpClient::getInstance()->send(request.get());
    return false;
}
