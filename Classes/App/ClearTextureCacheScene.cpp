// The transition's step machine: one step per frame, so no single frame of a scene change does all the freeing.
#include "UI/ClearTextureCacheScene.h"

#include "App/GameApplication.h"
#include "App/OpeningScenes.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Collection/MipoListScene.h"
#include "Feature/Gacha/GachaScene.h"
#include "Scene/MainScene.h"
#include "Scene/MapScene.h"
#include "UI/LoadModalWnd.h"

namespace {

engine::AnimeDataStore& store() {
    return engine::AnimeDataStore::getInstance();
}

// A scene that failed to build is dropped here, so the director is not handed null and the
// transition stays on screen.
void replaceWith(engine::Scene* scene) {
    if (scene) engine::Director::getInstance()->replaceScene(scene);
}

}  // namespace

engine::Scene* ClearTextureCacheScene::createScene(int scene, ECreateCode code) {
    engine::Scene* root = engine::Scene::create();
    if (ClearTextureCacheScene* layer = createWithNextScene(scene, code)) root->addChild(layer);
    return root;
}

ClearTextureCacheScene* ClearTextureCacheScene::createWithNextScene(int scene, ECreateCode code) {
    return engine::readied(new ClearTextureCacheScene(), &ClearTextureCacheScene::initWithNextScene, scene, code);
}

bool ClearTextureCacheScene::initWithNextScene(int scene, ECreateCode code) {
    // The base call writes its own argument into createCode_, so the caller's code has to be
    // stored after it; goToNextScene hands that code to MapScene.
    if (!BaseScene::initWithCode(0)) return false;
    nextScene_ = scene;
    createCode_ = code;
    step_ = 0;
    return true;
}

// The base either uses up a pending hand-over or closes the overlay, so the transition opens its
// own afterwards; opened first, it could be closed again at once.
void ClearTextureCacheScene::onEnter() {
    BaseScene::onEnter();
    LoadModalWnd::open();
    scheduleUpdate();
}

// The base may open an overlay for the time between scenes, and a close coming after it would take
// that one away.
void ClearTextureCacheScene::onExit() {
    LoadModalWnd::close();
    BaseScene::onExit();
}

// Fills names_ with what step 1 has to remove. For SCENE_TITLE_RELOAD only data named by
// isEternitySsbpData stays, and the other retained entries lose their texture hold before the
// sweep in step 4; for other scenes, whatever isRetainSsbpData names stays.
void ClearTextureCacheScene::collectNamesToRemove() {
    const std::vector<std::string> loaded = store().getLoadedDataKeys();
    names_.clear();
    if (nextScene_ == SCENE_TITLE_RELOAD) {
        GameManager::getInstance()->resetMasterVersion();
        for (const std::string& name : loaded) {
            if (!isEternitySsbpData(name)) names_.push_back(name);
        }
        for (const auto& [key, path] : retainSsbpFilepathMap_) {
            if (!isEternitySsbpData(key)) holdTextures(key, false);
        }
    } else {
        for (const std::string& name : loaded) {
            if (!isRetainSsbpData(name)) names_.push_back(name);
        }
    }
}

// Takes one name per frame, from the back so the vector has nothing to shift. The step moves on in
// the frame of the last removal: three names take three frames, an empty list still takes one.
void ClearTextureCacheScene::removeNextName() {
    if (!names_.empty()) {
        store().removeData(names_.back());
        names_.pop_back();
    }
    if (names_.empty()) step_ = 2;
}

void ClearTextureCacheScene::update(float) {
    switch (step_) {
        case 0:
            collectNamesToRemove();
            step_ = 1;
            break;
        case 1:
            removeNextName();
            break;
        case 2:
            step_ = 3;
            ResourcesManager::getInstance()->unloadAllMipoTexture();
            ResourcesManager::getInstance()->unloadAllBossTexture();
            break;
        // Frames are swept before textures: a cached frame can keep its texture in use, and the
        // texture sweep would then pass over it.
        case 3:
            step_ = 4;
            engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
            break;
        case 4:
            step_ = 5;
            engine::TextureCache::getInstance().removeUnusedTextures();
            break;
        case 5:
            step_ = 6;
            loadResources();
            break;
        // update stays on this step, frame after frame, until loaded_ is set.
        case 6:
            if (!loaded_) break;
            if (nextScene_ == SCENE_TITLE_RELOAD) {
                GameApplication::setCurrentLanguage();
                readdSsbpDataRetain();
            }
            step_ = 7;
            break;
        // goToNextScene may only post the change, so more frames could come before it happens;
        // step 8 and the unscheduling keep it from being asked for twice.
        case 7:
            step_ = 8;
            unscheduleUpdate();
            goToNextScene();
            break;
        default:
            break;
    }
}

// names_, emptied by the removal, is filled again here with the paths to load. A scene without a
// list gives 0 and counts as loaded at once.
void ClearTextureCacheScene::loadResources() {
    pending_ = getUseSsbpList();
    if (pending_ <= 0) {
        loaded_ = true;
        return;
    }
    loaded_ = false;
    if (ConfigInfo::getInstance()->checkConfigON(ConfigInfo::SSBP_DATA_ASYNC)) {
        // The transition outlives its preloads: step 6 waits for every completion.
        engine::RefPtr<ClearTextureCacheScene> self(this);
        // pending_ holds the full count before the first request, so a quick completion cannot end
        // the wait early: with three paths it goes 3, 2, 1, 0 and only the last sets loaded_. The
        // callback ignores its arguments, so a load counts as done whatever it reports.
        for (const std::string& path : names_) {
            store().addDataAsync(path, [self](const std::string&, bool) {
                if (--self->pending_ <= 0) self->loaded_ = true;
            });
        }
    } else {
        for (const std::string& path : names_) store().addData(path);
        pending_ = 0;
        loaded_ = true;
    }
}

int ClearTextureCacheScene::getUseSsbpList() {
    names_.clear();
    switch (nextScene_) {
        case SCENE_MAP:
            MapScene::getUseSsbpList(names_);
            break;
        case SCENE_GACHA:
            GachaScene::getUseSsbpList(names_);
            break;
        case SCENE_MAIN:
            MainScene::getUseSsbpList(names_);
            break;
        case SCENE_COLLECTION:
            MipoListScene::getUseSsbpList(names_);
            break;
        default:
            break;
    }
    return static_cast<int>(names_.size());
}

void ClearTextureCacheScene::goToNextScene() {
    GameManager* manager = GameManager::getInstance();
    switch (nextScene_) {
        case SCENE_TITLE:
        case SCENE_TITLE_RELOAD:
        case SCENE_TITLE_RESTART:
            manager->goToTitle();
            break;
        case SCENE_SPLASH:
            engine::MainQueue::post([] { replaceWith(SplashScene::createScene()); });
            break;
        case SCENE_TITLE_MOVIE:
            manager->goToTitleMovie();
            break;
        case SCENE_DOWNLOAD:
            manager->goToResourceDownload();
            break;
        case SCENE_GAME_START_LOADING:
            manager->goToGameStartLoading();
            break;
        // The map needs the creation code when the posted call runs, so this lambda holds a
        // reference to the layer until then; the other posted lambdas capture nothing.
        case SCENE_MAP: {
            engine::RefPtr<ClearTextureCacheScene> self(this);
            engine::MainQueue::post([self] { replaceWith(MapScene::createScene(self->createCode_)); });
            break;
        }
        case SCENE_MAIN:
            engine::MainQueue::post([] { replaceWith(MainScene::createScene()); });
            break;
        case SCENE_GACHA:
            engine::MainQueue::post([] { replaceWith(GachaScene::createScene()); });
            break;
        case SCENE_COLLECTION:
            engine::MainQueue::post([] { replaceWith(MipoListScene::createScene(0)); });
            break;
        default:
            break;
    }
}
