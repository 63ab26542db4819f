// The map scene: which map window opens, with what music, and where each of its close codes leads.
#include "Scene/MapScene.h"

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/StageResult.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Scene.h"
#include "Map/DojoWnd.h"
#include "Map/MapWndEvent.h"
#include "Map/MapWndFest.h"
#include "Map/MapWndNormal.h"
#include "Net/HttpInfo.h"
#include "UI/BaseDialog.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/UIManager.h"
#include "Util/CommonUtil.h"

// Opens one map window, starts its music and leaves through the window's close code. initWithCode
// picks the window type from the creation code and the last map played, makeWnd loads the
// animation data and opens the window, and playBGM chooses the music from the same code. When the
// window closes, onMapClosed asks GameManager for the next scene, often this one again with a code
// that steers the next choice. On one path to the normal map two requests come first, so window
// and music wait for both answers.
engine::Scene* MapScene::createScene(ECreateCode code) {
    engine::Scene* scene = engine::Scene::create();
    if (MapScene* layer = createWithCode(code)) scene->addChild(layer);
    return scene;
}

MapScene* MapScene::createWithCode(ECreateCode code) {
    return engine::readied(new MapScene(), &MapScene::initWithCode, code);
}

bool MapScene::initWithCode(ECreateCode code) {
    if (!BaseScene::initWithCode(code)) return false;
    // Messages and other dialogs that cover the whole screen open here, at its middle, above the window.
    engine::Node* dialogs = engine::Node::create();
    UIManager::setCenter(dialogs);
    addChild(dialogs, Z_CENTER + 1, BaseDialog::DIALOG_LAYER_NAME);
    GameData* game = GameData::getInstance();
    // The order of these tests matters. Codes 3 and 1 name their map outright and win over the
    // last map played. The ranking fest is tested before the event map, so code 2 opens the fest
    // window when the last event was a ranking fest.
    if (code == 3) {
        makeWnd(MAP_FEST, 3);
    } else if (code == 1) {
        makeWnd(MAP_NORMAL, 1);
    } else if (EventInfo::getInstance()->isRankingFest(game->getLastEventId())) {
        makeWnd(MAP_FEST, code);
    } else if (code == 2 || game->isEventMap()) {
        // Codes that name no map, such as the result of a stage, fall through to the kind of map
        // last played: FAILED after an event stage opens the event map again.
        makeWnd(MAP_EVENT, code);
    } else if (code == 4 || game->isDojoMap()) {
        makeWnd(MAP_DOJO, code);
    } else if (code == 0 || code == 5) {
        // The normal map shows the rainbow-flag challenge and the map pouches, so both are asked first.
        engine::RefPtr<MapScene> self(this);
        // The second request is sent from the first one's answer, so the window is built after
        // both. The captured reference keeps this scene alive until then.
        EventInfo::getInstance()->reqRainbowChallengeStageInfo([self, code] {
            EventInfo::getInstance()->reqMapPouchStageInfo([self, code] {
                self->makeWnd(MAP_NORMAL, code);
                playBGM(code);
            });
        });
        // Returns with no window yet. Leaving here also keeps the music below from starting early,
        // as the inner callback plays it.
        return true;
    } else {
        // The remaining codes, such as 6 or 104, open the normal map without the two requests.
        makeWnd(MAP_NORMAL, code);
    }
    playBGM(code);
    return true;
}

// Each case adds its animation data before it creates the window, so that the data is in the store
// when the window builds itself. An unknown type or a window that could not be made leaves the
// scene without one.
void MapScene::makeWnd(int type, ECreateCode code) {
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    BaseWnd* wnd = nullptr;
    switch (type) {
        case MAP_NORMAL:
            store.addData("ma/ma_common.ssbp");
            wnd = MapWndNormal::createWithCode(code);
            break;
        case MAP_EVENT:
            store.addData("ma/ma_common.ssbp");
            wnd = MapWndEvent::createWithCode(code);
            break;
        case MAP_FEST:
            store.addData("ui/ui_menu_fes.ssbp");
            // The row of event buttons beside the map is drawn from the hub's layout.
            if (!store.isLoaded("ui_menu_main")) store.addData("ui/ui_menu_main.ssbp");
            wnd = MapWndFest::createWithCode(code);
            break;
        case MAP_DOJO:
            store.addData("ui/ui_menu_dojo.ssbp");
            // isLoaded takes the bare name, while addData takes the path with folder and
            // extension.
            if (!store.isLoaded("ui_menu_main")) store.addData("ui/ui_menu_main.ssbp");
            wnd = DojoWnd::createWithCode(code);
            break;
        default:
            return;
    }
    if (!wnd) return;
    wnd_ = wnd;
    addChild(wnd);
    UIManager::setCenter(wnd);
    CommonUtil::drawOutOfScreen(this);
    // Nothing is captured because onMapClosed is static and works through GameManager, so the
    // close code needs no pointer to this scene.
    wnd->open([](EResultCode result) { onMapClosed(result); });
}

void MapScene::playBGM(ECreateCode code) {
    AudioManager* audio = AudioManager::getInstance();
    // Most stage results open in silence, but giving up in the dojo goes straight back to the dojo
    // music.
    switch (code) {
        case StageResult::REPLAYED:
        case StageResult::FIRST_CLEAR:
        case StageResult::FAILED:
        case StageResult::FIRST_CLEAR_NEWEST:
        case StageResult::FIRST_CLEAR_MAP_END:
        case StageResult::TRIAL:
        case StageResult::DOJO:
        case StageResult::DOJO_NOT_CLEARED:
            audio->stopMusic();
            return;
        case StageResult::DOJO_GAVE_UP:
        case 4:
            audio->playBgm(AudioManager::BGM_DOJO, true);
            return;
        case 1:
        case 2:
        case 3:
            audio->playBgm(AudioManager::BGM_MAP, true);
            return;
        default:
            // Code 0, for example, plays the dojo music if the last map was the dojo and the map
            // music otherwise, in line with the window that initWithCode picks by the last map.
            audio->playBgm(GameData::getInstance()->isDojoMap() ? AudioManager::BGM_DOJO : AudioManager::BGM_MAP, true);
            return;
    }
}

bool MapScene::getUseSsbpList(std::vector<std::string>& list) {
    for (const char* file :
         {"ui/ui_map_user.ssbp", "ch/ef_puzzle_item.ssbp", "ch/ef_puzzle_num.ssbp", "ui/ui_event_revival.ssbp"}) {
        list.push_back(file);
    }
    return true;
}

void MapScene::onMapClosed(EResultCode result) {
    GameManager* manager = GameManager::getInstance();
    using Scene = ClearTextureCacheScene;
    switch (result) {
        case RESULT_START_STAGE:
            manager->replaceSceneAfterClearCache(Scene::SCENE_MAIN, 0);
            break;
        case RESULT_RETURN_TO_MAP:
            // initWithCode has no test for 104, so the last map played decides: a player who was
            // on the event map gets the event map back.
            manager->replaceSceneAfterClearCache(Scene::SCENE_MAP, 104);
            break;
        case RESULT_COLLECTION:
            manager->replaceSceneAfterClearCache(Scene::SCENE_COLLECTION, 0);
            break;
        case RESULT_GACHA:
            manager->replaceSceneAfterClearCache(Scene::SCENE_GACHA, 0);
            break;
        case RESULT_NORMAL_MAP:
        case RESULT_RAINBOW_DAY_CHANGED:
            // Code 1 is used rather than 0 because it opens the normal map even when the last map
            // was an event, fest or dojo.
            manager->replaceSceneAfterClearCache(Scene::SCENE_MAP, 1);
            break;
        case RESULT_EVENT_MAP:
            manager->replaceSceneAfterClearCache(Scene::SCENE_MAP, 2);
            break;
        case RESULT_FEST_MAP:
        case RESULT_FEST_MAP_2:
            // The fest map is built from a fresh ranking, whatever the answer.
            HttpInfo::getInstance()->reqFestRanking(
                [manager](HttpData*) { manager->replaceSceneAfterClearCache(Scene::SCENE_MAP, 3); },
                GameData::getInstance()->getLastEventId());
            break;
        case RESULT_DOJO:
            // The dojo window is built from a fresh dojo answer, whatever it says; a season that ended meanwhile
            // leads back to the normal map rather than leaving the screen empty.
            if (const EventData* dojo = EventInfo::getInstance()->getActiveDojoEventData()) {
                HttpInfo::getInstance()->reqGetDojoInfo(
                    [manager](HttpData*) { manager->replaceSceneAfterClearCache(Scene::SCENE_MAP, 4); },
                    dojo->getEventId());
            } else {
                manager->replaceSceneAfterClearCache(Scene::SCENE_MAP, 1);
            }
            break;
        case RESULT_BACK_TO_TITLE:
            manager->replaceSceneAfterClearCache(Scene::SCENE_TITLE_RESTART, 0);
            break;
        default:
            // Any other close code changes no scene.
            break;
    }
}
