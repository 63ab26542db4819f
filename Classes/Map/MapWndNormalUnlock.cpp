// Opening the next area of the normal map: the lock sign on its bridge, the dialog that fits the player's
// way to pay, the request to the server, the bridge built and the clouds blown away, and what follows: the
// overtake notice, the own icon's walk, the first stage's unlock and the area's tutorial.
#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/ScreenLayout.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/MainQueue.h"
#include "Feature/Friend/FriendDialog.h"
#include "Map/MapUnlockDialog.h"
#include "Map/MapWndNormal.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/UIManager.h"

namespace {

constexpr int BRIDGE_Z = 10;
// Frames 0 to 115 of the bridge animation are the rise. The frames from 116 on are played as a
// second range, so that the clouds can start moving while the bridge finishes.
constexpr int BRIDGE_RISE_END = 115;
// The cloud animation is split the same way: 0 to 22 plays alone, and from 23 on the map drifts
// along with it.
constexpr int CLOUD_GATHER_END = 22;
constexpr float CENTRE_SECONDS = 1.0f / 3.0f;
constexpr float DRIFT_SECONDS = 0.5f;
constexpr float DRIFT_DOWN = 600;
constexpr float EASE_RATE = 5.0f;
// The areas after which the player may bring more pieces.
constexpr int PIECE_SLOT_AREAS[] = {3, 5};

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

engine::FiniteTimeAction* easedMove(float seconds, const engine::Vec2& to) {
    return engine::EaseInOut::create(engine::MoveTo::create(seconds, to), EASE_RATE);
}

}  // namespace

// Makes the lock sign of this area's page the way into the unlock dialog. The page record must
// exist, since at() throws for an unknown id. A page without a sign leaves mapUnlockButton as it
// was.
void MapWndNormal::makeMapUnlockButton(int mapId) {
    mapPlayers& page = *areaPages.at(mapId);
    if (!page.lockSignPlayer) return;
    page.lockSignPlayer->play("ma_arealock_sign/wait", 0, 0);
    makeButtonScroll(page.lockSignPlayer, hitAreaPartName.c_str(), [this, mapId] {
        // Tapability is asked at the moment of the tap, so a sign set up earlier still stays quiet
        // while a request or an animation has the taps switched off.
        if (isTapable()) dispUnlockDialog(mapId);
    });
    mapUnlockButton = page.lockSignPlayer;
}

void MapWndNormal::dispUnlockDialog(int mapId) {
    if (unlockDialogOpen_) return;
    PlayerData* player = me();
    BaseWnd* dialog = nullptr;
    // The order of the tests decides the dialog. For area 4, complete flags in area 3 or a
    // completed key for area 4 win over everything else; only then does the area's video setting
    // count, and the plain dialog is what remains.
    if (player->isFlagCompleted(mapId - 1) || player->isMapUnlockKeyCompleted(mapId)) {
        dialog = CompUnlockDialog::createWithMapId(mapId);
    } else if (GameManager::getInstance()->getMapInfo()->getMapMast(mapId)->mapUnlockVideoAllowFlag != 0) {
        dialog = BeginnerMapUnlockDialog::createWithMapId(mapId);
    } else {
        dialog = MapUnlockDialog::createWithMapId(mapId);
    }
    // The open mark is set only once a dialog exists. Set earlier, a failed creation would leave
    // it standing and block each later tap on the sign.
    if (!dialog) return;
    unlockDialogOpen_ = true;
    openDialogUnderHeader(dialog, [this, mapId](EResultCode code) {
        unlockDialogOpen_ = false;
        onCloseMapUnlockDialog(code, mapId);
    });
}

// Turns the dialog's result into the next step. The three unlock results differ only in the
// payment type they send; a result not listed here just leaves the map as it is.
void MapWndNormal::onCloseMapUnlockDialog(EResultCode code, int mapId) {
    using Type = PlayerMapUnlockLogData::EUnlockType;
    auto unlock = [this, mapId](Type type) {
        reqMapUnlock(mapId, type, [this, mapId] {
            engine::RefPtr<MapWndNormal> self(this);
            // The animation is posted to the main queue instead of being started inside the
            // response handler, and the reference keeps the window alive until the queued call has
            // run.
            engine::MainQueue::post([self, mapId] { self->playUnlockAnimation(mapId); });
        });
    };
    switch (code) {
        case RESULT_FRIEND_SEARCH:
            openDialogToFront(FriendDialog::create(), nullptr);
            break;
        case RESULT_UNLOCK_AREA_1:
            unlock(PlayerMapUnlockLogData::CONDITIONS_MET);
            break;
        case RESULT_UNLOCK_AREA_2:
            unlock(PlayerMapUnlockLogData::RUBY);
            break;
        case RESULT_UNLOCK_AREA_3:
            unlock(PlayerMapUnlockLogData::VIDEO_KEY);
            break;
        case RESULT_STAGE_SHORT_OF_STARS:
            showStageShortOfFlags(mapId - 1);
            break;
        default:
            break;
    }
}

// Takes the first stage in list order with fewer than 3 stars, scrolls it to mid-screen and then
// opens its dialog. Only that one stage is tried: if its page or button isn't there, nothing
// happens.
void MapWndNormal::showStageShortOfFlags(int areaId) {
    for (StageMast* stage : StageInfo::getInstance()->getStageMastList(areaId)) {
        if (getStageStarCount(stage->stageId) >= 3) continue;
        int stageId = stage->stageId;
        auto page = areaPages.find(areaId);
        auto button = stageButtons.find(stageId);
        if (stageId == 0 || page == areaPages.end() || !page->second->pagePlayer || button == stageButtons.end()) {
            return;
        }
        engine::Node* holder = button->second->getParent();
        float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
        // The offset that brings the button to half the visible height. With a height of 1624, a
        // page at 2000 and a holder at 300 in it, the result is 812 - 2000 - 300 = -1488.
        engine::Vec2 target(
            scrollView->getContentOffset().x,
            visibleHeight / 2 - page->second->pagePlayer->getPositionY() - (holder ? holder->getPositionY() : 0));
        scrollView->setContentOffsetWithAction(engine::Sequence::create(
            easedMove(0.33333334f, target), engine::CallFunc::create([this, stageId] { dispStageDialog(stageId); })));
        return;
    }
}

void MapWndNormal::reqMapUnlock(int mapId, PlayerMapUnlockLogData::EUnlockType type, Callback done) {
    // Taps stay off from here through the request and the whole opening sequence; onMapUnlocked
    // gives them back at its very end.
    setTapable(false);
    if (UiAnime* sign = areaPages.count(mapId) ? areaPages.at(mapId)->lockSignPlayer : nullptr) {
        // The sign is spent: it must not open the dialog again while the area opens.
        makeButtonScroll(sign, hitAreaPartName.c_str(), [] {});
    }
    PlayerMapUnlockLogData log;
    log.mapId = mapId;
    log.unlockType = type;
    engine::RefPtr<MapWndNormal> self(this);
    HttpInfo::getInstance()->reqMapUnlock(
        [self, mapId, type, done = std::move(done)](HttpData* data) {
            // On failure the window closes towards the title and done is never called, so neither
            // the player's data nor the map shows an area the server did not confirm.
            if (!data->_isCommSuccess || !data->_isResultValid) {
                self->close(RESULT_BACK_TO_TITLE);
                return;
            }
            PlayerData* player = me();
            // The local data follows what was paid: a video key is used up, rubies are deducted
            // and the change announced. An unlock by met conditions costs nothing, so it has no
            // branch.
            if (type == PlayerMapUnlockLogData::VIDEO_KEY) {
                player->deleteMapUnlockKeyByMapId(mapId);
            } else if (type == PlayerMapUnlockLogData::RUBY) {
                player->SetRuby(player->GetRuby() - MapUnlockBaseDialog::unlockPrice());
                EventManager::dispatch(GameEvent::UPDATE_RUBY);
            }
            // These updates come before done, because the sequence it starts later reads the
            // player's progress stage to choose which button to unlock.
            player->lastUnlockedNormalMapId = mapId;
            player->updateStageId();
            if (std::find(std::begin(PIECE_SLOT_AREAS), std::end(PIECE_SLOT_AREAS), mapId) !=
                std::end(PIECE_SLOT_AREAS)) {
                player->expandMyMipoCount();
            }
            if (done) done();
        },
        log);
}

void MapWndNormal::playUnlockAnimation(int mapId) {
    mapPlayers& page = *areaPages.at(mapId);
    if (page.lockSignPlayer) page.lockSignPlayer->setVisible(false);
    if (rollingButton) rollingButton->setVisible(false);
    if (menuPlayer) menuPlayer->setVisible(false);
    if (headerPlayer) headerPlayer->setVisible(false);
    scrollView->setTouchEnabled(false);
    scrollView->pause();

    float signY = 0;
    if (page.lockSignPlayer && page.lockSignPlayer->getParent()) {
        // Measured in world space, where the sign stands on the screen now. Hiding it above does
        // not change its position.
        signY = page.lockSignPlayer->getParent()->convertToWorldSpace(page.lockSignPlayer->getPosition()).y;
    }
    float gapX = screen_layout::designResolutionGap().x;
    // Shifts the current offset by the sign's distance from mid-screen. With an offset of -3000,
    // the sign at 1200 and a height of 1624, the target is -3000 - 1200 + 812 = -3388, which moves
    // the sign down by 388 to 812.
    engine::Vec2 target(2 * gapX, scrollView->getContentOffset().y - signY +
                                      engine::Director::getInstance()->getVisibleSize().height / 2);
    scrollView->setContentOffsetWithAction(easedMove(CENTRE_SECONDS, target), [this, mapId] { buildBridge(mapId); });
}

// Plays the bridge in two ranges and starts the clouds between them. A page without a bridge node
// skips bridge and clouds and goes straight to the closing steps, so the sequence still ends.
void MapWndNormal::buildBridge(int mapId) {
    mapPlayers& page = *areaPages.at(mapId);
    if (!page.bridgeNode) {
        onMapUnlocked(mapId);
        return;
    }
    UiAnime* bridge = UiAnime::create("ma_common");
    page.bridgeNode->addChild(bridge, BRIDGE_Z);
    bridge->setEndCallback([this, mapId](engine::AnimePlayer* player) {
        // Cleared before the second range starts; otherwise the end of that range would call this
        // handler again and restart both the range and the clouds.
        player->setEndCallback(nullptr);
        player->playRange("ma_bridge_built/bridge_built", BRIDGE_RISE_END + 1, player->getFrameCount() - 1, 1);
        blowCloudAway(mapId);
    });
    bridge->playRange("ma_bridge_built/bridge_built", 0, BRIDGE_RISE_END, 1);
    AudioManager::getInstance()->playSE(AudioManager::SE_MAPUNLOCK);
}

void MapWndNormal::blowCloudAway(int mapId) {
    UiAnime* cloud = areaPages.at(mapId)->cloudPlayer;
    if (!cloud) {
        onCloudGone(mapId);
        return;
    }
    cloud->setEndCallback([this, mapId](engine::AnimePlayer* player) {
        engine::Vec2 offset = scrollView->getContentOffset();
        float lowest = scrollView->minContainerOffset().y;
        float highest = scrollView->maxContainerOffset().y;
        // The drift stops at the scroll limits. From an offset of -300 with a lowest value of
        // -500, the wanted -900 becomes -500.
        engine::Vec2 target(offset.x, std::clamp(offset.y - DRIFT_DOWN, lowest, highest));
        scrollView->setContentOffsetWithAction(easedMove(DRIFT_SECONDS, target));
        // The end of the cloud animation, not of the drift, leads on. The new handler replaces the
        // current one before the second range begins, so that range's end reaches onCloudGone.
        player->setEndCallback([this, mapId](engine::AnimePlayer* self) {
            self->setEndCallback(nullptr);
            onCloudGone(mapId);
        });
        player->playRange("ma_cloud/cloud_away", CLOUD_GATHER_END + 1, player->getFrameCount() - 1, 1);
    });
    cloud->playRange("ma_cloud/cloud_away", 0, CLOUD_GATHER_END, 1);
    AudioManager::getInstance()->playSE(AudioManager::SE_AREAOPEN);
}

void MapWndNormal::onCloudGone(int mapId) {
    // Every area has a page record, but only a built page has clouds to thin out.
    auto next = areaPages.find(mapId + 1);
    UiAnime* cloud = next == areaPages.end() ? nullptr : next->second->cloudPlayer;
    if (!cloud) {
        onMapUnlocked(mapId);
        return;
    }
    engine::AnimeDataStore::getInstance().addData("ma/ma_common.ssbp");
    cloud->setEndCallback([this, mapId](engine::AnimePlayer* player) {
        // The handler has to go before the waiting animation starts, so that onMapUnlocked is
        // called once only.
        player->setEndCallback(nullptr);
        player->play("ma_cloud/cloud_wait1", 0, 0);
        onMapUnlocked(mapId);
    });
    cloud->play("ma_cloud/cloud_appear", 1, 0);
}

// Every path of the opening sequence ends here, with or without bridge and clouds. It brings back
// the controls hidden by playUnlockAnimation, then chains the overtake notice, the icon's walk and
// the stage unlock, and frees the taps just before the tutorial check.
void MapWndNormal::onMapUnlocked(int mapId) {
    if (rollingButton) rollingButton->setVisible(true);
    if (menuPlayer) menuPlayer->setVisible(true);
    if (headerPlayer) headerPlayer->setVisible(true);
    setTapable(false);
    mapUnlockButton = nullptr;
    dispOvertakeDialogStage([this, mapId] {
        playMyIconMove([this, mapId] {
            playStageButtonUnlock(me()->getProgressStageId(), [this, mapId] {
                setTapable(true);
                checkAndPlayMapUnlockTutorial(mapId);
            });
            // Runs beside the stage button's unlock: its callback is empty, so nothing waits for
            // the friends' icons.
            moveBackFriendIcon(mapId, -1, [] {});
        });
    });
}
