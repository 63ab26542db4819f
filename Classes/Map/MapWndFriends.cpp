// The icons on a map: the player's own icon at the stage reached, friends' icons at theirs (or on the bridge
// of the next area), their waiting and stepping-aside motions, the own icon's walk to a new stage, a tap on a
// friends' icon, and the overtake notices and presentation that follow a stage result.
#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Actions.h"
#include "Feature/Friend/FriendDialog.h"
#include "Feature/Friend/FriendStageDialog.h"
#include "Map/MapWnd.h"
#include "Map/OvertakeDialog.h"
#include "Map/OvertakeDialogs.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* MY_ICON_DATA = "ui_map_user";
constexpr int MAX_FRIEND_FACES = 4;
constexpr int WALK_FRAMES = 90;
// A bridge icon stands left of and below the bridge node.
const engine::Vec2 BRIDGE_ICON_OFFSET(-80, -122);
// The icons' pictures are drawn this far above their place, where they would hide the number of the next stage
// up the road, which often stands right over it; at a stage they stand beside the button, at its height, on the
// side of the screen's middle, away from the buttons fixed down the screen's sides.
constexpr float ICON_RISE = 80;
constexpr float ICON_BESIDE = 85;

// Slides an icon's picture from one side of the road to the other over its walk.
class SlideIconPicture : public engine::ActionInterval {
public:
    static SlideIconPicture* create(float duration, const std::string& part, engine::Vec2 from, engine::Vec2 to) {
        return engine::createWithInit<SlideIconPicture>(duration, part, from, to);
    }
    bool init(float duration, const std::string& part, engine::Vec2 from, engine::Vec2 to) {
        part_ = part;
        from_ = from;
        to_ = to;
        return initWithDuration(duration);
    }
    SlideIconPicture* clone() const override { return create(duration_, part_, from_, to_); }
    void update(float t) override {
        if (auto* icon = dynamic_cast<engine::AnimePlayer*>(getTarget()))
            icon->setPartOffset(part_, from_ + (to_ - from_) * t);
    }

private:
    std::string part_;
    engine::Vec2 from_;
    engine::Vec2 to_;
};

// The motion of a friends' icon for an animation value and a group size; empty when the current motion goes on.
std::string friendsIconMotion(MapWnd::EIconAnime anime, size_t count) {
    const char* format = nullptr;
    switch (anime) {
        case MapWnd::ICON_ANIME_WAIT:
        case MapWnd::ICON_ANIME_WAIT_2:
            format = "ma_user_icon_friends/wait_friend-%zu";
            break;
        case MapWnd::ICON_ANIME_BACK:
            format = "ma_user_icon_friends/back_friend-%zu";
            break;
        case MapWnd::ICON_ANIME_REFUGE:
        case MapWnd::ICON_ANIME_REFUGED:
            format = "ma_user_icon_friends/refuge_friend-%zu";
            break;
        default:
            return {};
    }
    return printed(format, count);
}

// A notice that could not be built lets the chain go on as if it had been closed.
void openNotice(MapWnd* map, BaseWnd* dialog, BaseWnd::ResultCallback closed) {
    if (dialog) {
        map->openDialogToFront(dialog, std::move(closed));
    } else if (closed) {
        closed(RESULT_OK);
    }
}

void ensureIconData() {
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    if (!store.isLoaded(MY_ICON_DATA)) store.addData("ui/ui_map_user.ssbp");
}

}  // namespace

void MapWnd::showIconPicture(UiAnime* icon, const char* part, const SimplePlayerData& player, bool medal) {
    if (!icon || !icon->hasPart(part)) return;
    // A badge played again is shown again: its picture replaces the one before.
    if (UiAnime* picture = icon->playerOfPart(part)) picture->removeAllChildNode("user_icon");
    CommonUtil::setPicture(icon, player.getPlayerId(), player.getPictureId(), player.getTitleId(), part, nullptr,
                           CommonUtil::FACEBOOK_FLG_OF_FRIEND, medal);
}

void MapWnd::addFriendData(int mapId, int stageId, const SimplePlayerData* friendData) {
    auto& slot = friendIcons[mapId][stageId];
    if (!slot) slot = std::make_unique<mapIconInfo>();
    slot->friendList.push_back(*friendData);
}

bool MapWnd::containFriendsIcon(int mapId, int stageId) const {
    auto map = friendIcons.find(mapId);
    return map != friendIcons.end() && map->second.count(stageId) > 0;
}

engine::Vec2 MapWnd::getIconPosition(int mapId, int stageId) {
    return stageId == -1 ? convertBoardPosToMapPos(mapId) : convertStageBtnPosToMapPos(stageId);
}

engine::Vec2 MapWnd::convertBoardPosToMapPos(int mapId) {
    auto page = areaPages.find(mapId);
    if (page == areaPages.end() || !page->second->bridgeNode) return engine::Vec2();
    return page->second->bridgeNode->getPosition() + BRIDGE_ICON_OFFSET;
}

engine::Vec2 MapWnd::convertStageBtnPosToMapPos(int stageId) {
    auto found = stageButtons.find(stageId);
    // A stage without a button has no place on the map; its icon waits at the layer's origin.
    if (found == stageButtons.end() || !mapLayer) return engine::Vec2();
    UiAnime* button = found->second;
    engine::Node* parent = button->getParent();
    engine::Vec2 world = parent ? parent->convertToWorldSpace(button->getPosition()) : button->getPosition();
    return mapLayer->convertToNodeSpace(world);
}

float MapWnd::getIconSide(int mapId, int stageId) {
    if (stageId == -1 || !mapLayer) return 0;
    // The page's middle is the screen's; it is read from the page, which stands in the map's own space whether or
    // not the map is on the screen yet.
    auto page = areaPages.find(mapId);
    const float middle =
        page != areaPages.end() && page->second->pagePlayer ? page->second->pagePlayer->getPositionX() : 0;
    return getIconPosition(mapId, stageId).x > middle ? -1 : 1;
}

engine::Vec2 MapWnd::getIconPictureOffset(int mapId, int stageId) {
    const float side = getIconSide(mapId, stageId);
    if (side == 0) return {};
    return {side * ICON_BESIDE, -ICON_RISE};
}

engine::FiniteTimeAction* MapWnd::slideIconPicture(float duration, const char* part, engine::Vec2 from,
                                                   engine::Vec2 to) {
    return SlideIconPicture::create(duration, part, from, to);
}

void MapWnd::placeFriendsIcon(mapIconInfo* info, int mapId, int stageId) {
    if (!info || !info->iconPlayer) return;
    info->iconPlayer->setPosition(getIconPosition(mapId, stageId));
    info->iconPlayer->setPartOffset(FRIENDS_ICON_GROUP, getIconPictureOffset(mapId, stageId));
}

void MapWnd::playFriendsIcon(mapIconInfo* info, EIconAnime anime, std::function<void(engine::AnimePlayer*)> onEnd) {
    UiAnime* icon = info ? info->iconPlayer : nullptr;
    if (!icon) return;
    size_t count = std::min<size_t>(info->friendList.size(), MAX_FRIEND_FACES);
    icon->removeButtonAll();
    std::string motion = friendsIconMotion(anime, count);
    if (!motion.empty()) {
        icon->play(motion, 1, 0);
        if (anime == ICON_ANIME_REFUGED) icon->setFrame(icon->getFrameCount() - 1);
    } else {
        icon->setFrame(0);
    }
    if (count == 2) showIconPicture(icon, "set_usericon_ma_3_1", info->friendList[1], false);
    if (count > 0) showIconPicture(icon, "set_usericon_ma_2", info->friendList[0], true);
    icon->setEndCallback(std::move(onEnd));
    makeButtonScroll(icon, "button_dummy_icon", [this, info] {
        if (!isTapable() || TutorialManager::getInstance()->isPlaying()) return;
        onFriendsIconTapped(info);
    });
}

void MapWnd::onFriendsIconTapped(const mapIconInfo* info) {
    if (info->friendList.empty()) return;
    const SimplePlayerData& first = info->friendList.front();
    int stage = first.getStageId();
    if (getMapType() == MapInfo::EVENT) {
        if (EventFriendData* event = FriendInfo::getInstance()->getEventFriendData(
                GameData::getInstance()->getLastEventId(), first.getPlayerId())) {
            stage = event->getEventStageId();
        }
        if (stage != -1 && !stageButtons.count(stage) && !stageButtons.empty() &&
            GameManager::getInstance()->getEventStageInfo()->getInvalidEventStage()) {
            stage = std::min(stage, stageButtons.rbegin()->first);
        }
    }
    openDialogToFront(FriendStageDialog::createWithStageId(stage), [this](EResultCode code) {
        if (code == RESULT_FRIEND_SEARCH) openDialogToFront(FriendDialog::create(), nullptr);
    });
}

void MapWnd::visibleMyIcon(bool visible) {
    if (myIconPlayer) myIconPlayer->setVisible(visible);
}

void MapWnd::visibleFriendsIcon(bool visible) {
    for (auto& [mapId, icons] : friendIcons) {
        for (auto& [stageId, info] : icons) {
            if (info->iconPlayer) info->iconPlayer->setVisible(visible);
        }
    }
}

void MapWnd::updateFriendIcon() {
    updateFriendIconInfo();
    for (const auto& [mapId, page] : areaPages) updateFriendIcon(mapId);
}

void MapWnd::playMyIconWait() {
    if (!myIconPlayer) {
        if (!mapLayer) return;
        ensureIconData();
        myIconPlayer = UiAnime::create(MY_ICON_DATA);
        if (!myIconPlayer) return;
        mapLayer->addChild(myIconPlayer, MY_ICON_Z);
        myIconPlayer->setPosition(getIconPosition(myMapId, myStageId));
    }
    myIconPlayer->setEndCallback(nullptr);
    myIconPlayer->play("ma_user_icon_myself/wait_myself", 0, 0);
    myIconPlayer->setPartOffset(MY_ICON_BODY, getIconPictureOffset(myMapId, myStageId));
    setPicture();
}

void MapWnd::playMyIconMove(Callback callback) {
    bool eventMap = getMapType() == MapInfo::EVENT;
    EventStageInfo* events = GameManager::getInstance()->getEventStageInfo();
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    int progress = eventMap ? events->getProgressStageId() : player->getProgressStageId();
    int cleared = eventMap ? events->getClearedStageId() : player->getClearedStageId();
    StageMast* target = GameManager::getInstance()->getStageMast(progress);
    int targetStage = progress;
    int targetMap = target ? target->mapId : myMapId;
    if (progress == cleared) {
        StageMast* next =
            eventMap ? events->getNextStageMast(progress) : StageInfo::getInstance()->getNextStageMast(progress);
        if (next && areaPages.count(next->mapId)) {
            targetStage = -1;
            targetMap = next->mapId;
        }
    }
    if (!myIconPlayer || (myMapId == targetMap && myStageId == targetStage)) {
        if (callback) callback();
        return;
    }
    pendingIconCallback = std::move(callback);
    AudioManager::getInstance()->playSE(AudioManager::SE_IDO_A);
    myIconPlayer->setEndCallback([this](engine::AnimePlayer*) { playMyIconWait(); });
    myIconPlayer->play("ma_user_icon_myself/move_myself", 1, 0);
    setPicture();
    engine::Vec2 to = getIconPosition(targetMap, targetStage);
    const float walk = CommonUtil::FrameToSec(WALK_FRAMES);
    engine::FiniteTimeAction* slide = slideIconPicture(walk, MY_ICON_BODY, getIconPictureOffset(myMapId, myStageId),
                                                       getIconPictureOffset(targetMap, targetStage));
    // The new place counts from the start of the walk, so a second call during it finds the icon arrived.
    myMapId = targetMap;
    myStageId = targetStage;
    myIconPlayer->runAction(engine::Sequence::create(
        {engine::Spawn::create(engine::MoveTo::create(walk, to), slide), engine::CallFunc::create([this] {
             auto map = friendIcons.find(myMapId);
             if (map != friendIcons.end()) {
                 auto at = map->second.find(myStageId);
                 if (at != map->second.end() && at->second->iconPlayer) {
                     mapIconInfo* info = at->second.get();
                     playFriendsIcon(info, ICON_ANIME_REFUGE, [this, info](engine::AnimePlayer*) {
                         info->iconPlayer->setEndCallback(nullptr);
                         callPendingIconCallback();
                     });
                     return;
                 }
             }
             callPendingIconCallback();
         })}));
}

void MapWnd::callPendingIconCallback() {
    // Taken out before the call: the callback may start another walk, which leaves its own pending one, and a
    // callback kept after its walk would keep what it holds, often this window, for as long as the window lives.
    Callback callback = std::move(pendingIconCallback);
    pendingIconCallback = nullptr;
    if (callback) callback();
}

void MapWnd::moveBackFriendIcon(int mapId, int stageId, Callback callback) {
    auto map = friendIcons.find(mapId);
    if (map != friendIcons.end() && !(myMapId == mapId && myStageId == stageId)) {
        auto at = map->second.find(stageId);
        if (at != map->second.end() && at->second->iconPlayer) {
            pendingIconCallback = std::move(callback);
            mapIconInfo* info = at->second.get();
            playFriendsIcon(info, ICON_ANIME_BACK, [this, info](engine::AnimePlayer*) {
                info->iconPlayer->setEndCallback(nullptr);
                callPendingIconCallback();
            });
            return;
        }
    }
    // No walk back: the callback is answered now and is not left pending.
    pendingIconCallback = nullptr;
    if (callback) callback();
}

void MapWnd::dispOvertake(Callback callback) {
    NoticeInfo* notice = NoticeInfo::getInstance();
    if (notice->stageOvertakeDataList.empty()) {
        if (callback) callback();
        return;
    }
    int stage = getLastPlayedStageId();
    StageMast* mast = StageInfo::getInstance()->getStageMast(stage);
    if (!mast || (myMapId == mast->mapId && myStageId == stage)) {
        overtakeProc(callback);
        return;
    }
    int mapId = mast->mapId;
    overtakeProc([this, mapId, stage, callback = std::move(callback)] { scrollMap(mapId, stage, callback); });
}

void MapWnd::overtakeProc(Callback callback) {
    scrollMap(myMapId, myStageId, [this, callback = std::move(callback)] {
        visibleMyIcon(false);
        visibleFriendsIcon(false);
        auto closed = [this, callback](EResultCode) {
            visibleMyIcon(true);
            visibleFriendsIcon(true);
            updateFriendIcon();
            if (callback) callback();
        };
        OvertakeDialog* dialog = OvertakeDialog::createWithMap(this);
        if (!dialog) {
            // Without the scene the records and the held-back coins must not wait for it.
            NoticeInfo::getInstance()->clearStageOverTakeData();
            GameManager::getInstance()->getMyPlayerData()->reflectOvertakeResultUpdatedResources();
            closed(RESULT_OK);
            return;
        }
        openDialogToFront(dialog, closed);
    });
}

void MapWnd::dispOvertakeDialogScore(Callback callback) {
    NoticeInfo* notice = NoticeInfo::getInstance();
    auto recordNotice = [this, callback = std::move(callback)] {
        NoticeInfo* info = NoticeInfo::getInstance();
        bool monthly =
            ConfigInfo::getInstance()->checkConfigON(ConfigInfo::MONTHLY_BEST) && info->monthlyBestScoreUpdateFlg;
        if (!info->worldRecordUpdateFlg && !monthly) {
            if (callback) callback();
            return;
        }
        openNotice(this, OvertakeWorldRecordDialog::createWithData(!info->worldRecordUpdateFlg),
                   [this, callback](EResultCode) {
                       setTapable(false);
                       if (callback) callback();
                   });
    };
    if (notice->getScoreOvertakeData()) {
        openNotice(this, OvertakeScoreDialog::create(), [this, recordNotice](EResultCode) {
            setTapable(false);
            recordNotice();
        });
        return;
    }
    recordNotice();
}

void MapWnd::dispOvertakeDialogStage(Callback callback) {
    NoticeInfo* notice = NoticeInfo::getInstance();
    if (!notice->isStageOvertakeBragData(getLastPlayedStageId())) {
        if (callback) callback();
        return;
    }
    openNotice(this, OvertakeStageDialog::create(), [this, callback = std::move(callback)](EResultCode) {
        setTapable(false);
        if (callback) callback();
    });
}
