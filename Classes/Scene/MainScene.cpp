// The stage scene's making and its way out: the stage state and window set up on entry, and the window's close
// code mapped to the map with a result, the same stage again, or the title.
#include "Scene/MainScene.h"

#include <set>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/RuleChangeInfo.h"
#include "Data/Info/StageInfo.h"
#include "Data/Info/StageResult.h"
#include "Engine/Core/Scene.h"
#include "Game/Stage/MainWnd.h"
#include "Platform/CommonPlatform.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/UIManager.h"
#include "Util/CommonUtil.h"

namespace {

// Prepares the play of one stage and decides which scene follows it. init resets the shared game
// state first and only then builds and opens the stage window. The window's close code comes back
// through onWndClosed, which has nextSceneOf turn it into a scene and a creation code.
// getUseSsbpList is static and works from the game data singletons alone, so it needs no scene to
// exist.
GameData* game() {
    return GameManager::getInstance()->getGameData();
}

}  // namespace

engine::Scene* MainScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (MainScene* layer = create()) scene->addChild(layer);
    return scene;
}

MainScene* MainScene::create() {
    return engine::createWithInit<MainScene>();
}

bool MainScene::init() {
    if (!BaseScene::initWithCode(0)) return false;
    AudioManager::getInstance()->stopMusic();
    GameManager::getInstance()->setTouchEffectEnabled(false);
    GameData* g = game();
    g->gameStartInit();
    // The event map is tested before the dojo, so the event's stage id wins if both hold; the
    // normal stage is what remains. The rule changes are then set up for this id.
    const int stageId = g->isEventMap()  ? g->getLastEventStageId()
                        : g->isDojoMap() ? g->getLastDojoStageId()
                                         : g->getLastNormalStageId();
    RuleChangeInfo::getInstance()->gameStartInit(stageId);
    GameLogData::getInstance()->initLog();
    CommonPlatform::setCrashlyticsLog("stageId", stageId);

    wnd = MainWnd::create();
    if (!wnd) return false;
    UIManager::setCenter(wnd);
    addChild(wnd);
    // The callback holds a bare pointer to this layer, so it must not run after the layer is gone;
    // the window is the layer's child.
    wnd->open([this](EResultCode code) { onWndClosed(code); });
    CommonUtil::drawOutOfScreen(this);
    return true;
}

MainScene::Next MainScene::nextSceneOf(EResultCode closeCode, ECreateCode windowCode) {
    using S = ClearTextureCacheScene;
    // The window's own code counts only for a clear or a failure. A clear hands it on unchanged,
    // so FIRST_CLEAR reaches the map as FIRST_CLEAR, while giving up or restarting ignores it.
    switch (closeCode) {
        case RESULT_GIVE_UP:
        case RESULT_RAINBOW_DAY_CHANGED:
            return {S::SCENE_MAP, 0};
        case RESULT_GIVE_UP_2:
            return {S::SCENE_MAP, StageResult::DOJO_GAVE_UP};
        case RESULT_RESTART:
            return {S::SCENE_MAIN, 0};
        case RESULT_STAGE_CLEAR:
        case RESULT_STAGE_CLEAR_SPECIAL:
            return {S::SCENE_MAP, windowCode};
        case RESULT_STAGE_FAILED:
            // Only the two codes named here survive a failure. Any other, 0 or a clear code
            // included, becomes FAILED, so a lost stage cannot reach the map as a clear.
            return {S::SCENE_MAP,
                    windowCode == StageResult::FEST_TERM_ENDED || windowCode == StageResult::DOJO_NOT_CLEARED
                        ? windowCode
                        : StageResult::FAILED};
        default:
            return {S::SCENE_TITLE_RESTART, 0};
    }
}

void MainScene::onWndClosed(EResultCode code) {
    // Read before the pointer is dropped on the next line; without a window the code counts as 0.
    const Next next = nextSceneOf(code, wnd ? wnd->getMapCreateCode() : 0);
    wnd = nullptr;
    GameManager::getInstance()->replaceSceneAfterClearCache(next.scene, next.code);
}

bool MainScene::getUseSsbpList(std::vector<std::string>& list) {
    for (const char* file : {"ui/ui_map_user.ssbp", "ui/ui_puzzle.ssbp", "ch/ef_puzzle_item.ssbp",
                             "ch/ef_puzzle_num.ssbp", "ch/sk_common.ssbp"})
        list.emplace_back(file);
    for (int mipoId : GameManager::getInstance()->getMyPlayerData()->myMipoData.getMyMipoIdList())
        list.push_back(printed("ch/sk_%04d.ssbp", mipoId));

    GameData* g = game();
    const bool fest = EventInfo::getInstance()->isRankingFest(g->getLastEventId());
    const int stageId = StageInfo::getInstance()->getCurrentStageId();
    // Only an event map that is no ranking fest asks EventStageInfo; fest, dojo and normal stages
    // share StageInfo.
    const std::set<int> stageGimmicks = g->isEventMap() && !fest
                                            ? EventStageInfo::getInstance()->getGimmickIdList(stageId)
                                            : StageInfo::getInstance()->getGimmickIdList(stageId);
    // The set starts with two ids that go in whatever the stage, and it merges duplicates: if two
    // gimmicks both depend on 205, gi_00205.ssbp is listed once. A gimmick's own id gets in only
    // if getGimmickDependent returns it.
    std::set<int> ids{1, 101};
    GimmickInfo* gimmicks = GimmickInfo::getInstance();
    if (fest)
        for (int id : gimmicks->getGimmickDependent(900)) ids.insert(id);
    for (int gimmick : stageGimmicks)
        for (int id : gimmicks->getGimmickDependent(gimmick)) ids.insert(id);
    for (int id : ids) list.push_back(printed("gi/gi_%05d.ssbp", id));
    return true;
}
