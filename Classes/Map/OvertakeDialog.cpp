// The overtake scene's running: where each friend's icon and the player's stage stand on the map, the walk
// of each group of friends, and the coin effects the counter holds back until they land.
#include "Map/OvertakeDialog.h"

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageMast.h"
#include "Engine/Base/Readied.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/Director.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/MapHeaderUI.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Drawing order within the scene: the friends' badges pass over the player's badge, the opening
// effect covers both, and the coins fly on top. Stacked groups take GROUP_Z minus their stack
// number, so group 4 is drawn at 199, just behind group 3 at 200.
constexpr int MY_ICON_Z = 110;
constexpr int GROUP_Z = 200;
constexpr int EFFECT_Z = 300;
constexpr int COIN_Z = 400;
constexpr float COIN_RISE = 140;
// Where the coins fly when the header's counter cannot be found: its place on a 750 x 1334 screen.
const engine::Vec2 COIN_COUNTER_FALLBACK(-130, 649);

// The length of one step. The walks, the coins' wait and the coins' flight share it, so a change
// of MOVE_FRAMES keeps them in time with each other.
float moveSeconds() {
    return CommonUtil::FrameToSec(OvertakeDialog::MOVE_FRAMES);
}

}  // namespace

OvertakeDialog* OvertakeDialog::createWithMap(MapWnd* map) {
    return engine::readied(new OvertakeDialog(), &OvertakeDialog::initWithMap, map);
}

bool OvertakeDialog::initWithMap(MapWnd* map) {
    if (!NoTutorialBaseDialog::init()) return false;
    map_ = map;
    setAndroidBackKeyDisable(true);
    NoticeInfo* notices = NoticeInfo::getInstance();
    // Each group holds exactly one friend, which is why the other methods read friendList.front()
    // without a check. Friends with a stage id below 1 or without an overtake record get no group.
    for (const auto& [id, friendData] : FriendInfo::getInstance()->getFriendDataMap()) {
        if (friendData->getStageId() < 1 || !notices->isStageOvertakeData(id)) continue;
        auto group = std::make_unique<MapWnd::mapIconInfo>();
        group->friendList.push_back(*friendData);
        groups_.push_back(std::move(group));
    }
    // With five groups there are three effects: groups 1 and 2 bring their own coins, and the
    // third effect carries groups 3 to 5. No groups also gives 3, which does no harm because
    // holdCoins() and opened() leave early on an empty list.
    coinEffects_ = groups_.size() == 1 ? 1 : groups_.size() == 2 ? 2 : 3;
    myIcon_ = UiAnime::create(DATA_KEY);
    if (myIcon_) {
        playMyIcon("ma_user_icon_myself/wait_myself", 0);
        myIcon_->setCascadeOpacityEnabled(true);
        addChild(myIcon_, MY_ICON_Z);
    }
    return true;
}

// Sets the picture and its offset again after each start of a motion, so callers name just the
// motion. It uses myIcon_ unchecked, so callers must make sure that the badge exists.
void OvertakeDialog::playMyIcon(const char* motion, int loops) {
    myIcon_->play(motion, loops, 0);
    setPicture();
    // The badge stands where the map's own stood, beside the player's stage.
    if (map_) myIcon_->setPartOffset(MapWnd::MY_ICON_BODY, map_->getMyIconPictureOffset());
}

void OvertakeDialog::setPicture() {
    const FriendData* me = FriendInfo::getInstance()->getMyFriendData();
    if (!myIcon_ || !me || !myIcon_->hasPart("set_icon_myself")) return;
    MapWnd::showIconPicture(myIcon_, "set_icon_myself", *me, true);
}

// Turns a place on the map layer into one in this dialog. The exact conversion goes through world
// space and needs the dialog to have a parent; before that the place is worked out from the scroll
// offset.
engine::Vec2 OvertakeDialog::adjustStagePosition(engine::Vec2 position) {
    engine::Node* layer = map_ ? map_->getMapLayer() : nullptr;
    if (layer && getParent()) return convertToNodeSpace(layer->convertToWorldSpace(position));
    // Not on the map yet: the map's scroll offset and the screen's middle.
    const float offset = map_ && map_->getScrollView() ? map_->getScrollView()->getContentOffset().y : 0;
    // For example, y 2000 with a scroll offset of -1500 and a visible height of 1334 gives 2000 -
    // 1500 - 667 = -167.
    const float height = engine::Director::getInstance()->getVisibleSize().height;
    return {position.x, position.y + offset - height / 2};
}

engine::Vec2 OvertakeDialog::getStagePosition(int stageId) {
    if (!map_) return {};
    const auto& buttons = map_->getStageButtons();
    // A stage without a button takes the place of the last button: with buttons 1 to 40, stage 45
    // lands on 40. With no buttons at all the id goes on unchanged.
    if (!buttons.count(stageId) && !buttons.empty()) stageId = buttons.rbegin()->first;
    return adjustStagePosition(map_->convertStageBtnPosToMapPos(stageId));
}

// Makes the same substitution as getStagePosition(), so that a badge and its picture refer to the
// same button. Change both together.
engine::Vec2 OvertakeDialog::getStagePictureOffset(int stageId) {
    if (!map_) return {};
    const auto& buttons = map_->getStageButtons();
    if (!buttons.count(stageId) && !buttons.empty()) stageId = buttons.rbegin()->first;
    const StageMast* stage = StageInfo::getInstance()->getStageMast(stageId);
    return stage ? map_->getIconPictureOffset(stage->mapId, stageId) : engine::Vec2();
}

const StageMast* OvertakeDialog::bridgeOf(const SimplePlayerData& friendData) const {
    if (!map_ || friendData.getOnBridgeFlag() == 0) return nullptr;
    const StageMast* next = StageInfo::getInstance()->getNextStageMast(friendData.getStageId());
    // The next area's page must exist, because the bridge position is converted through it. When
    // this gives null, the friend stands at the button of the friend's own stage.
    return next && map_->hasAreaPage(next->mapId) ? next : nullptr;
}

engine::Vec2 OvertakeDialog::getFriendIconPosition(const SimplePlayerData& friendData) {
    // A stage from bridgeOf() implies that map_ is set, so the map is used here without another
    // check.
    if (const StageMast* next = bridgeOf(friendData))
        return adjustStagePosition(map_->convertBoardPosToMapPos(next->mapId));
    return getStagePosition(friendData.getStageId());
}

engine::Vec2 OvertakeDialog::getFriendIconPictureOffset(const SimplePlayerData& friendData) {
    return bridgeOf(friendData) ? engine::Vec2() : getStagePictureOffset(friendData.getStageId());
}

engine::FiniteTimeAction* OvertakeDialog::walk(engine::Vec2 to, engine::Vec2 fromPicture, engine::Vec2 toPicture) {
    const float seconds = moveSeconds();
    // Both actions run side by side for the same time, so the picture reaches its offset just as
    // the badge arrives.
    return engine::Spawn::create(engine::MoveTo::create(seconds, to),
                                 MapWnd::slideIconPicture(seconds, MapWnd::FRIENDS_ICON_GROUP, fromPicture, toPicture));
}

void OvertakeDialog::open(ResultCallback callback) {
    NoTutorialBaseDialog::open(std::move(callback));
    // Held back before any group starts, so the counter is already lowered when the first coin
    // lands.
    holdCoins();
    if (myIcon_ && map_) myIcon_->setPosition(adjustStagePosition(map_->getMyIconPosition()));
    effect_ = UiAnime::create(DATA_KEY);
    if (!effect_) return;
    addChild(effect_, EFFECT_Z);
    // First the opening range plays once, then this callback moves on to the range from "opened"
    // to "close". It removes itself first so that it does not fire again for the second range.
    effect_->setEndCallback([this](engine::AnimePlayer*) {
        effect_->setEndCallback(nullptr);
        effect_->playLabels("anm_overtake_eff/overtake_eff", "opened", "close", 0);
    });
    effect_->playLabels("anm_overtake_eff/overtake_eff", "open", "opened", 1);
}

void OvertakeDialog::opened() {
    NoTutorialBaseDialog::opened();
    if (groups_.empty()) {
        // Nobody to show: the map's chain goes on at once, with the coins it held back.
        restoreCoins();
        close(RESULT_OK);
        return;
    }
    // Group numbers start at 1, so group i is groups_[i - 1]. All groups start in the same call;
    // the first three reach the player one after another because their ways in are zero, one and
    // two steps long.
    for (int i = 1; i <= int(groups_.size()); ++i) startGroup(i);
}

void OvertakeDialog::showFriendPicture(UiAnime* icon, const SimplePlayerData& friendData) {
    if (icon->hasPart("set_usericon_ma_2")) MapWnd::showIconPicture(icon, "set_usericon_ma_2", friendData, true);
}

void OvertakeDialog::startGroup(int index) {
    MapWnd::mapIconInfo& group = *groups_[size_t(index - 1)];
    // From the fourth group on, badges share the timing of the third and are stacked above it
    // instead. Group 5 gets d = 2, so it is raised by 120 and drawn at 198.
    const int d = index >= 4 ? index - 3 : 0;
    const engine::Vec2 raise(0, float(STACK_STEP * d));
    UiAnime* icon = UiAnime::create(DATA_KEY);
    if (!icon) return;
    group.iconPlayer = icon;
    addChild(icon, GROUP_Z - d);
    // The ways in are counted back from the player's cleared stage. With 20 cleared, group 1
    // starts at 20, group 2 at 19, and group 3 and later ones at 18, passing 19.
    const int cleared = GameManager::getInstance()->getMyPlayerData()->getClearedStageId();
    const SimplePlayerData& friendData = group.friendList.front();
    // Each badge's picture stands beside the stage it passes, as on the map; the first one's is set by its walk.
    if (index == 1) {
        icon->setPosition(getStagePosition(cleared));
        approachEnd(index);
        return;
    }
    std::vector<engine::FiniteTimeAction*> steps;
    if (index == 2) {
        icon->play("ma_user_icon_friends/move_friend-1", 1, 0);
        icon->setPosition(getStagePosition(cleared - 1));
    } else {
        icon->play("ma_user_icon_friends/move_friend-1", 2, 0);
        icon->setPosition(getStagePosition(cleared - 2) + raise);
        steps.push_back(walk(getStagePosition(cleared - 1) + raise, getStagePictureOffset(cleared - 2),
                             getStagePictureOffset(cleared - 1)));
    }
    // Must name the stage the badge was just placed at, or the picture would jump when the first
    // walk begins.
    const int from = index == 2 ? cleared - 1 : cleared - 2;
    icon->setPartOffset(MapWnd::FRIENDS_ICON_GROUP, getStagePictureOffset(from));
    showFriendPicture(icon, friendData);
    // The last step in is the same for group 2 and the later ones: from the stage before the
    // cleared one to the cleared one.
    steps.push_back(
        walk(getStagePosition(cleared) + raise, getStagePictureOffset(cleared - 1), getStagePictureOffset(cleared)));
    // Runs after the walks in the sequence, so the overtake starts from the cleared stage.
    steps.push_back(engine::CallFunc::create([this, index] { approachEnd(index); }));
    icon->runAction(engine::Sequence::create(steps));
}

// Plays the overtake itself in two walks: one step onto the player's badge, where the hit, the
// sound and the coins happen, then one step to the friend's own place. The raise of a stacked
// badge is kept on the first walk and dropped on the second.
void OvertakeDialog::approachEnd(int index) {
    MapWnd::mapIconInfo& group = *groups_[size_t(index - 1)];
    UiAnime* icon = group.iconPlayer;
    // A copy, because the callbacks below run long after this method has returned.
    const SimplePlayerData friendData = group.friendList.front();
    const int d = index >= 4 ? index - 3 : 0;
    const engine::Vec2 raise(0, float(STACK_STEP * d));
    icon->play("ma_user_icon_friends/wait_friend-1", 1, 0);
    icon->setCascadeOpacityEnabled(true);
    showFriendPicture(icon, friendData);
    const engine::Vec2 mine = myIcon_ ? myIcon_->getPosition() : getStagePosition(0);
    const engine::Vec2 minePicture = map_ ? map_->getMyIconPictureOffset() : engine::Vec2();
    const int cleared = GameManager::getInstance()->getMyPlayerData()->getClearedStageId();
    icon->runAction(engine::Sequence::create(
        {engine::CallFunc::create([this, icon, friendData] {
             icon->play("ma_user_icon_friends/overtake_friend-1", 1, 0);
             showFriendPicture(icon, friendData);
         }),
         walk(mine + raise, getStagePictureOffset(cleared), minePicture),
         engine::CallFunc::create([this, index, friendData] {
             if (myIcon_) {
                 // Once the hit motion ends, the badge goes back to waiting. The callback is
                 // cleared first, so the waiting motion does not call it again.
                 myIcon_->setEndCallback([this](engine::AnimePlayer*) {
                     myIcon_->setEndCallback(nullptr);
                     playMyIcon("ma_user_icon_myself/wait_myself", 0);
                 });
                 playMyIcon("ma_user_icon_myself/overtaken_myself", 1);
             }
             // Groups past the last effect go by without sound or coins; their rewards are already
             // in the last effect's amount.
             if (index <= coinEffects_) {
                 AudioManager::getInstance()->playSE(AudioManager::SE_TREAD);
                 getCoinEffect(friendData.getPlayerId(), index);
             }
         }),
         walk(getFriendIconPosition(friendData), minePicture, getFriendIconPictureOffset(friendData))}));
}

// Rewards of 10, 20, 30, 40 and 50 give effects of 10, 20 and 120. Together the effects bring
// exactly the sum of all rewards, which holdCoins() relies on.
int OvertakeDialog::coinEffectAmount(int index) const {
    NoticeInfo* notices = NoticeInfo::getInstance();
    auto rewardOf = [notices](const MapWnd::mapIconInfo& group) {
        const StageOvertakeData* record = notices->getStageOvertakeData(group.friendList.front().getPlayerId());
        return record ? record->getRewardCoin() : 0;
    };
    if (index < 1 || index > int(groups_.size())) return 0;
    if (index < coinEffects_) return rewardOf(*groups_[size_t(index - 1)]);
    int sum = 0;
    for (size_t k = size_t(index - 1); k < groups_.size(); ++k) sum += rewardOf(*groups_[k]);
    return sum;
}

engine::Vec2 OvertakeDialog::coinCounterPosition() {
    MapHeaderUI* header = map_ ? map_->getMapHeader() : nullptr;
    engine::Node* counter = header ? header->getCoinCounter() : nullptr;
    // The counter's position is relative to its parent, so the parent does the conversion to world
    // space. Both nodes need a parent for the result to mean anything.
    if (counter && counter->getParent() && getParent())
        return convertToNodeSpace(counter->getParent()->convertToWorldSpace(counter->getPosition()));
    return COIN_COUNTER_FALLBACK;
}

void OvertakeDialog::getCoinEffect(const std::string& playerId, int index) {
    (void)playerId;
    UiAnime* coin = UiAnime::create(DATA_KEY);
    if (!coin) return;
    coin->setPosition((myIcon_ ? myIcon_->getPosition() : engine::Vec2()) + engine::Vec2(0, COIN_RISE));
    addChild(coin, COIN_Z);
    HalvexSdkInterface::SetLastEventReason(REWARD_REASON);
    const int amount = coinEffectAmount(index);
    const bool last = index >= coinEffects_;
    // The motion and the number part must agree on the digits: 99 uses the two-digit pair, 100 the
    // three-digit one.
    const bool three = amount >= 100;
    coin->play(three ? "eff_overtake_coinget/overtake_coinget_3digit" : "eff_overtake_coinget/overtake_coinget_2digit",
               1, 0);
    const char* digits = three ? "num_set_right:num_3digit_1" : "num_set_right:num_2digit_1";
    if (coin->hasPart(digits)) CommonUtil::SetNumberCellRight(coin->playerOfPart(digits), amount, NumberSprite::TYPE_4);
    // The callback's reference keeps the dialog alive while it closes itself from within the
    // coin's action.
    engine::RefPtr<OvertakeDialog> self(this);
    // The coin rests above the player's badge for one step and flies for another, so it lands two
    // steps after the hit. By then the last friend has finished walking home.
    coin->runAction(engine::Sequence::create({engine::DelayTime::create(moveSeconds()),
                                              engine::MoveTo::create(moveSeconds(), coinCounterPosition()),
                                              engine::CallFunc::create([self, amount, last] {
                                                  // The last effect does not add its amount;
                                                  // restoreCoins() brings back the real count in one
                                                  // go, and the dialog closes.
                                                  if (last) {
                                                      self->restoreCoins();
                                                      self->close(RESULT_OK);
                                                      return;
                                                  }
                                                  PlayerData* player = GameManager::getInstance()->getMyPlayerData();
                                                  // Adds this effect's share to the lowered count.
                                                  // With 500 coins and effects of 10, 20 and 120, the
                                                  // counter shows 350, then 360 and 380, and the end
                                                  // of the scene brings 500.
                                                  player->SetCoin(PlayerData::countAfter(player->GetCoin(), amount));
                                                  EventManager::dispatch(GameEvent::UPDATE_COIN);
                                              }),
                                              engine::RemoveSelf::create()}));
}

void OvertakeDialog::holdCoins() {
    if (groups_.empty()) return;
    int total = 0;
    // Summed through coinEffectAmount(), so the amount held back equals what the effects carry.
    for (int index = 1; index <= coinEffects_; ++index) total += coinEffectAmount(index);
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (!player) return;
    player->setOvertakeResultUpdatedResources(total);
    EventManager::dispatch(GameEvent::UPDATE_COIN);
}

void OvertakeDialog::restoreCoins() {
    if (coinsRestored_) return;
    // Set before the work is done, since the last coin, an empty scene and close() all come
    // through here and the coins must return once.
    coinsRestored_ = true;
    if (PlayerData* player = GameManager::getInstance()->getMyPlayerData())
        player->reflectOvertakeResultUpdatedResources();
}

void OvertakeDialog::close(EResultCode code) {
    // A second call while closing would repeat the clean-up and restart the closing motion.
    if (isClosing()) return;
    // However the scene ends, the header shows the player's real coins afterwards.
    restoreCoins();
    NoTutorialBaseDialog::close(code);
    // The coin amounts are read from these records during the scene, so they are cleared at its
    // end and not earlier.
    NoticeInfo::getInstance()->clearStageOverTakeData();
    if (effect_) {
        // If the scene closes while the opening range still plays, a callback left in place could
        // replace the closing motion with the waiting one.
        effect_->setEndCallback(nullptr);
        effect_->playLabels("anm_overtake_eff/overtake_eff", "close", "closed", 1);
    }
}
