// The dialogs that open a locked area: what they share, the choice of how to pay, the beginner's form with a
// key for a reward video, the confirmations behind each way, and the three keys that build the bridge.
#include "Map/MapUnlockDialog.h"

#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Info/StageInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Platform/UserDefault.h"
#include "Feature/Friend/FriendAskDialog.h"
#include "Feature/Friend/PresentDoneDialogs.h"
#include "Feature/Notice/UpdateDialog.h"
#include "Feature/Shop/CurrencyLackDialog.h"
#include "Map/MapWnd.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/LoadModalWnd.h"
#include "UI/NumberSpriteCell.h"
#include "Util/CommonUtil.h"

namespace {

// Slots are numbered from 1 in the part names. The same count decides in CompUnlockDialog whether
// the bridge was earned by a full set of keys.
constexpr int KEY_SLOTS = 3;
// One hour, in milliseconds because it is added to the game's clock in milliseconds.
constexpr int64_t VIDEO_WAIT_MS = 3600000;
constexpr int TIME_DIGITS = 6;
constexpr int FLAG_DIGITS = 3;
constexpr int PRICE_DIGITS = 2;
constexpr float NAME_FONT_SIZE = 18;
constexpr const char* GUIDE_ICON = "ui_usericon_mipogami";
constexpr const char* GIVER_PICTURE = "set_usericon:usericon_2";

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

bool isMe(const std::string& playerId) {
    return GameManager::getInstance()->isMyPlayerId(playerId);
}

// A key the player earned alone carries the guide's face in the giver's picture.
void showGuideIcon(UiAnime* giver) {
    UiAnime* icon = giver->playerOfPart(GIVER_PICTURE);
    if (!icon) return;
    // The earlier user icon goes first, so that the guide's face does not share the frame with a
    // picture set before.
    icon->removeAllChildNode("user_icon");
    icon->setPartVisible("ui_usericon_dummy", true);
    icon->setPartCell("ui_usericon_dummy", "ui_maplock", GUIDE_ICON);
}

// The type given here decides which initWithMapId runs on the new dialog, so each createWithMapId
// must name its own class.
template <typename T>
T* createDialog(int mapId) {
    return engine::readied(new T(), &T::initWithMapId, mapId);
}

void showName(UiAnime* player, const std::string& name) {
    if (!player || !player->hasPart("name")) return;
    player->addChildNode("name", CommonUtil::MakeLabel(name, {0.5f, 0.5f}, NAME_FONT_SIZE, {90, 58, 42}));
}

}  // namespace

// --- What the unlock dialogs share --------------------------------------------------------------------------

std::vector<const PlayerMapUnlockKeyData*> MapUnlockBaseDialog::heldKeys(int mapId) {
    // The pointers are borrowed from the player's key list, so they hold only as long as the
    // entries there do. Code that runs later, such as a button handler, has to copy the key.
    std::vector<const PlayerMapUnlockKeyData*> keys;
    for (const auto& key : me()->getMapUnlockKeyList()) {
        if (key->mapId == mapId) keys.push_back(key.get());
    }
    return keys;
}

int MapUnlockBaseDialog::flagNumber(int mapId) {
    // Both counts come from the area before the locked one, as its flags are what opens the next.
    // They are packed into one number for the flag cell: 20 flags and 15 stages make 2015.
    int flags = me()->getFlagCount(mapId - 1, 3);
    int stages = int(StageInfo::getInstance()->getStageMastList(mapId - 1).size());
    return flags * 100 + stages;
}

int MapUnlockBaseDialog::unlockPrice() {
    CommodityMast* mast = GameManager::getInstance()->getCommodityInfo()->getCommodityMast(COMMODITY_MAP_UNLOCK);
    // Without a master entry the price is 0, and the ruby check in onUnlockByRuby then passes for
    // any balance of 0 or more.
    return mast ? mast->price : 0;
}

UiAnime* MapUnlockBaseDialog::body() {
    // Null when the window has no player or the player lacks the motion's part, so callers test
    // the result unless an earlier init has already done so.
    return player_ && player_->hasPart(motionName_) ? player_->playerOfPart(motionName_) : nullptr;
}

void MapUnlockBaseDialog::showFlagNumber(UiAnime* player, int mapId) {
    engine::AnimePlayer* digits = player ? player->getNestedPlayer("num_flag:num_flag_1") : nullptr;
    if (!digits) return;
    NumberSpriteCell* cell =
        CommonUtil::MakeNumberSpriteCell(digits, CommonUtil::NSC_TIME_FLAG, flagNumber(mapId), FLAG_DIGITS);
    if (cell) digits->addChild(cell);
}

// --- The choice of how to unlock ----------------------------------------------------------------------------

MapUnlockDialog* MapUnlockDialog::createWithMapId(int mapId) {
    return createDialog<MapUnlockDialog>(mapId);
}

bool MapUnlockDialog::initWithMapId(int id) {
    if (!init()) return false;
    mapId = id;
    UiAnime* parts = body();
    // Failing here lets BeginnerMapUnlockDialog use body() without a test once this init has
    // succeeded.
    if (!parts) return false;
    // Every slot starts hidden, because displayMapUnlockKeyInfo only ever turns slots on.
    for (int n = 1; n <= KEY_SLOTS; ++n) {
        parts->setPartVisible(printed(effectKeyFmt, n), false);
        parts->setPartVisible(printed(maplockKeyFmt, n), false);
    }
    displayMapUnlockKeyInfo();
    for (auto& [part, tap] : std::vector<std::pair<const char*, void (MapUnlockDialog::*)()>>{
             {"button_all:unlock_stage", &MapUnlockDialog::onUnlockByFlags},
             {"button_num:ruby_change_2", &MapUnlockDialog::onUnlockByRuby},
             {"button_all:unlock_friend_1", &MapUnlockDialog::onAskFriends}}) {
        // A structured binding cannot be captured by a lambda before C++20, and the table is a
        // temporary, so the handler is copied for the button to keep.
        auto handler = tap;
        if (UiPart* button = parts->makeButton(part, [this, handler](UiPart*) {
                // Whether a tap counts is tested when it happens, not when the button is made, so
                // taps are dropped while the dialog is not tapable.
                if (isTapable()) (this->*handler)();
            })) {
            buttons_.push_back(button);
        }
    }
    showFlagNumber(parts, mapId);
    if (UiAnime* ruby = parts->playerOfPart("button_num:ruby_change_2")) {
        CommonUtil::SetNumberCellPriceButton(ruby, PRICE_DIGITS, unlockPrice());
    }
    return true;
}

// Runs at init and again after a reward video, when the player may hold one more key. It reads the
// list afresh and fills slots from the first, so two keys light slots 1 and 2.
void MapUnlockDialog::displayMapUnlockKeyInfo() {
    UiAnime* parts = body();
    if (!parts) return;
    std::vector<const PlayerMapUnlockKeyData*> keys = heldKeys(mapId);
    // Keys beyond the third are ignored, as there is no part to show them on.
    for (size_t i = 0; i < keys.size() && i < size_t(KEY_SLOTS); ++i) {
        int n = int(i) + 1;
        std::string keyPart = printed(maplockKeyFmt, n);
        parts->setPartVisible(printed(effectKeyFmt, n), true);
        parts->setPartVisible(keyPart, true);
        UiAnime* key = parts->playerOfPart(keyPart);
        if (!key) continue;
        // Opacity has to cascade through both the sprite and its nested player for a fade of the
        // slot to reach the giver's picture.
        if (UiPart* sprite = parts->spriteOfPart(keyPart)) sprite->setCascadeOpacityEnabled(true);
        key->setCascadeOpacityEnabled(true);
        key->getNullPartSprite("ui_medal_dummy");
        const std::string& from = keys[i]->fromPlayerId;
        // The player's own id is tested before the friend list, and the video's dummy id last. A
        // giver who is none of these leaves the key's picture as the motion has it.
        if (isMe(from)) {
            showGuideIcon(key);
        } else if (FriendData* giver = FriendInfo::getInstance()->getFriendData(from)) {
            MapWnd::showIconPicture(key, GIVER_PICTURE, *giver, true);
        } else if (from == watchVideoDummyPlayerId) {
            key->setPartVisible(GIVER_PICTURE, false);
            key->setPartVisible("medal", false);
            key->setPartVisible("ui_icon_video_1", true);
        }
    }
}

void MapUnlockDialog::onUnlockByFlags() {
    openDialogToFront(FlagUnlockDialog::createWithMapId(mapId), [this](EResultCode code) {
        // The flags are not counted here: the result code tells the opener which way was chosen.
        // Any other answer leaves the choice open.
        if (code == RESULT_OK) close(RESULT_STAGE_SHORT_OF_STARS);
    });
}

void MapUnlockDialog::onUnlockByRuby() {
    openDialogToFront(RubyUnlockDialog::createWithMapId(mapId), [this](EResultCode code) {
        if (code != RESULT_OK) return;
        // The balance is compared only after the confirmation, so rubies gained or spent while it
        // was open count. Nothing is deducted here; the code passed to close carries the decision
        // to the opener.
        if (me()->GetRuby() >= unlockPrice()) {
            close(RESULT_UNLOCK_AREA_2);
            return;
        }
        // The shortage dialog goes on top and this one is not closed, so the player can still
        // choose another way.
        RubyLackDialog::doRubyLack(
            this, [] {}, nullptr);
    });
}

void MapUnlockDialog::onAskFriends() {
    openDialogToFront(FriendAskDialog::createWithMapId(mapId), [this](EResultCode code) {
        // Asking friends does not open the area by itself, so this dialog stays unless the player
        // went on to search for friends.
        if (code == RESULT_FRIEND_SEARCH) close(RESULT_FRIEND_SEARCH);
    });
}

// --- The beginner's form, with a key for a reward video ------------------------------------------------------

BeginnerMapUnlockDialog* BeginnerMapUnlockDialog::createWithMapId(int mapId) {
    return createDialog<BeginnerMapUnlockDialog>(mapId);
}

int64_t BeginnerMapUnlockDialog::storedVideoTime() {
    // A missing entry reads as "0", a time long past, so a player who has not yet watched a video
    // can do so at once.
    std::string text = engine::UserDefault::getInstance()->getStringForKey(UserDefaultKey::UNLOCK_MAP_VIDEO, "0");
    try {
        // stoll throws both on text that is no number and on one too large for the type; each ends
        // in the 0 below.
        return std::stoll(text);
    } catch (const std::exception&) {
        // A damaged value must not lock the video for good.
        return 0;
    }
}

bool BeginnerMapUnlockDialog::initWithMapId(int id) {
    if (!MapUnlockDialog::initWithMapId(id)) return false;
    UiAnime* parts = body();
    if (UiPart* button = parts->makeButton("button_unlock_video", [this](UiPart*) {
            if (isTapable()) onVideoButton();
        })) {
        buttons_.push_back(button);
    }
    videoAvailableTime = storedVideoTime();
    makeTimeNumber();
    // The stored time outlives the dialog, so closing and reopening it does not shorten the wait.
    if (GameManager::getInstance()->getRealCurrentTimeInMillisec() < videoAvailableTime) {
        setTime();
        showVideoWait(true);
    } else {
        showVideoWait(false);
    }
    return true;
}

void BeginnerMapUnlockDialog::makeTimeNumber() {
    engine::AnimePlayer* digits = body()->getNestedPlayer("num_time_video");
    if (!digits) return;
    // The cell is rebuilt several times in the dialog's life, so the old one is taken off first or
    // the digits would stack up.
    if (timeNumber) timeNumber->removeFromParent();
    timeNumber = CommonUtil::MakeNumberSpriteCell(digits, CommonUtil::NSC_TIME_DAILY, 0, TIME_DIGITS);
    if (timeNumber) digits->addChild(timeNumber);
}

void BeginnerMapUnlockDialog::showVideoWait(bool waiting) {
    UiAnime* parts = body();
    parts->setPartVisible("ui_txt_unlock_11", waiting);
    parts->setPartVisible("video_disable", waiting);
    // The button is hidden and disabled together, and the waiting parts take the opposite state,
    // so just one of the two forms shows.
    parts->setPartVisible("button_unlock_video", !waiting);
    parts->enabledButton("button_unlock_video", !waiting);
}

void BeginnerMapUnlockDialog::onEnter() {
    MapUnlockDialog::onEnter();
    // The updates start even when no wait is running; setTime stops them once it finds no time
    // left.
    scheduleUpdate();
}

void BeginnerMapUnlockDialog::onExit() {
    unscheduleUpdate();
    MapUnlockDialog::onExit();
}

void BeginnerMapUnlockDialog::update(float dt) {
    // The countdown takes the place of the window's maintenance check.
    seconds += dt;
    if (seconds < 1.0f) return;
    // The rest over a full second is dropped, which does no harm: the number shown is computed
    // anew from videoAvailableTime, not counted down.
    seconds = 0;
    setTime();
}

// Shows the time left, and at the end of the wait stops the updates and gives the button back. A
// negative rest is shown as 0.
void BeginnerMapUnlockDialog::setTime() {
    int64_t left = CommonUtil::getTimeLeft(videoAvailableTime);
    if (timeNumber) timeNumber->setNumber(int(std::max<int64_t>(left, 0)));
    if (left >= 1) return;
    unscheduleUpdate();
    // The stored time is read again and compared in milliseconds, so the button returns only once
    // the saved wait has passed too.
    videoAvailableTime = storedVideoTime();
    if (GameManager::getInstance()->getRealCurrentTimeInMillisec() >= videoAvailableTime) {
        makeTimeNumber();
        showVideoWait(false);
    }
}

void BeginnerMapUnlockDialog::closed() {
    EventManager::dispatch(GameEvent::CLOSE_DIALOG_OPTION);
}

void BeginnerMapUnlockDialog::onVideoButton() {
    // Shortly before maintenance the notice takes the place of the confirmation, so no video is
    // begun.
    if (NoticeInfo::getInstance()->isMaintenanceWithin3min()) {
        openDialogToFront(MaintenanceBeforeDialog::create(), nullptr);
        return;
    }
    int id = mapId;
    openDialogToFront(MovieUnlockDialog::createWithMapId(id), [this, id](EResultCode code) {
        if (code == RESULT_OK) playVideo(id);
    });
}

void BeginnerMapUnlockDialog::playVideo(int id) {
    // The callbacks hold this reference, which keeps the dialog alive through the request and the
    // video until the dismissal has been handled.
    engine::RefPtr<BeginnerMapUnlockDialog> self(this);
    HttpInfo::getInstance()->reqMapUnlockKeyMovieBonus(
        [self](HttpData*) {
            // The key comes with the answer; the video is shown whatever the answer said.
            LoadModalWnd::open();
            AudioManager::getInstance()->beforePlayVideo();
            // The listener is set before the delayed start of the video, so the dismissal cannot
            // come before anyone waits for it. It fires once, so each video needs its own.
            self->events_.addOneTimeListener(GameEvent::IRON_SOURCE_ON_CONTENT_DISMISS,
                                             [self](engine::EventCustom*) { self->onVideoDismissed(); });
            CommonUtil::Delay(
                self.get(), [] { HalvexSdkInterface::getInstance()->rewardVideoMMapUnlock(); }, 0.5f);
        },
        id);
}

void BeginnerMapUnlockDialog::onVideoDismissed() {
    LoadModalWnd::close();
    AudioManager::getInstance()->afterPlayVideo();
    // The new time must be set before setTime runs below, which would otherwise find the old wait
    // over and stop the updates. Dismissed at 10,000,000 ms, the next video is due at 13,600,000.
    videoAvailableTime = GameManager::getInstance()->getRealCurrentTimeInMillisec() + VIDEO_WAIT_MS;
    // Saved as well as kept in the member, since setTime and a newly opened dialog read the stored
    // value.
    engine::UserDefault::getInstance()->setStringForKey(UserDefaultKey::UNLOCK_MAP_VIDEO,
                                                        std::to_string(videoAvailableTime));
    makeTimeNumber();
    setTime();
    showVideoWait(true);
    // The updates may have been stopped when the last wait ended, so the countdown has to be
    // started again.
    scheduleUpdate();
    displayMapUnlockKeyInfo();
    // When the key completes the set, the bridge dialog opens, and this one closes with the
    // full-set code however that dialog was answered.
    if (me()->isMapUnlockKeyCompleted(mapId)) {
        BaseDialog::openDialog(CompUnlockDialog::createWithMapId(mapId),
                               [this](EResultCode) { close(RESULT_UNLOCK_AREA_3); });
    }
    GameManager::getInstance()->UpdatePlayerAdInfos();
}

// --- The confirmations ---------------------------------------------------------------------------------------

FlagUnlockDialog* FlagUnlockDialog::createWithMapId(int mapId) {
    return createDialog<FlagUnlockDialog>(mapId);
}

bool FlagUnlockDialog::initWithMapId(int mapId) {
    if (!init()) return false;
    // Uses the same packed number as the choice dialog, so both show the same count for the area.
    showFlagNumber(body(), mapId);
    return true;
}

RubyUnlockDialog* RubyUnlockDialog::createWithMapId(int mapId) {
    return createDialog<RubyUnlockDialog>(mapId);
}

// The area id is not used, since one commodity price holds for all areas.
bool RubyUnlockDialog::initWithMapId(int) {
    if (!init()) return false;
    if (UiAnime* cost = playerOfRow("dlg_maplock_s:dlg_maplock_cost_1")) {
        if (UiAnime* price = cost->playerOfPart("num_set:ruby_num_set_2"))
            CommonUtil::SetPriceCell(price, unlockPrice());
    }
    return true;
}

MovieUnlockDialog* MovieUnlockDialog::createWithMapId(int mapId) {
    return createDialog<MovieUnlockDialog>(mapId);
}

// --- The three keys and the bridge ---------------------------------------------------------------------------

CompUnlockDialog* CompUnlockDialog::createWithMapId(int mapId) {
    return createDialog<CompUnlockDialog>(mapId);
}

bool CompUnlockDialog::initWithMapId(int mapId) {
    if (!init()) return false;
    UiAnime* parts = body();
    if (!parts) return false;
    std::vector<const PlayerMapUnlockKeyData*> keys = heldKeys(mapId);
    for (int slot = 1; slot <= KEY_SLOTS; ++slot) {
        // Keys fill the slots in list order, and a slot past the last key gets null, which
        // fillSlot shows as the guide. With two keys, slot 3 is such a slot.
        fillSlot(slot, size_t(slot) <= keys.size() ? keys[size_t(slot) - 1] : nullptr, mapId);
    }
    // Fewer than three keys report RESULT_UNLOCK_AREA_1, a full set RESULT_UNLOCK_AREA_3. The code
    // is fixed at init, so keys that arrive while the dialog is open do not change it.
    EResultCode code = keys.size() < size_t(KEY_SLOTS) ? RESULT_UNLOCK_AREA_1 : RESULT_UNLOCK_AREA_3;
    if (UiPart* bridge = parts->makeButton("button_all:bridge_1", [this, code](UiPart*) { closeIfTapable(code); })) {
        buttons_.push_back(bridge);
    }
    return true;
}

void CompUnlockDialog::fillSlot(int slot, const PlayerMapUnlockKeyData* key, int mapId) {
    UiAnime* parts = body();
    std::string thank = printed("button_all:clover_thank_%d", slot);
    std::string keyPart = printed("maplock_key:key_on_2_%d", slot);
    // The givers' parts are numbered from 8, so slots 1 to 3 map to set_user_8 to set_user_10.
    std::string giverPart = printed("set_user_8:set_user_%d", slot + 7);
    for (const std::string& name : {keyPart, giverPart}) {
        if (UiPart* sprite = parts->spriteOfPart(name)) sprite->setCascadeOpacityEnabled(true);
        if (UiAnime* nested = parts->playerOfPart(name)) nested->setCascadeOpacityEnabled(true);
    }
    UiAnime* giver = parts->playerOfPart(giverPart);
    if (!giver) return;
    giver->getNullPartSprite("ui_medal_dummy");
    parts->setPartVisible(keyPart, key != nullptr);
    // A key from a video has no sender to thank, so its button gets no handler. The player's own
    // key does get one, but the button ends up disabled at the foot of this method.
    if (key && key->fromPlayerId != MapUnlockDialog::watchVideoDummyPlayerId) {
        // The tap may come long after this call, when the player's key list could have changed, so
        // the handler keeps a copy instead of the borrowed pointer.
        PlayerMapUnlockKeyData copy = *key;
        parts->makeButton(thank, [this, copy, thank](UiPart*) {
            if (!isTapable()) return;
            // Keeps the dialog alive until the reply is answered, even if it is closed in the
            // meantime.
            engine::RefPtr<CompUnlockDialog> self(this);
            FriendInfo::getInstance()->reqReplyGiftMapUnlock(copy, [self, thank](PlayerToPlayerSendData::ESendType) {
                // Disabled once the reply is answered, so the same key is not thanked for again
                // from this dialog.
                if (UiAnime* answered = self->body()) answered->enabledButtonForce(thank, false);
                self->openDialogToFront(CloverReplyDoneDialog::create(), nullptr);
            });
        });
    }
    bool thankable = false;
    // The null test must come first, as the later cases read the giver's id from the key.
    if (!key || isMe(key->fromPlayerId)) {
        showGuideIcon(giver);
        showName(giver, getLocalizedString("LS_TEXT_MIPOGAMI_NAME"));
    } else if (FriendData* friendData = FriendInfo::getInstance()->getFriendData(key->fromPlayerId)) {
        MapWnd::showIconPicture(giver, GIVER_PICTURE, *friendData, true);
        showName(giver, friendData->getUserName());
        // Only a key from a known friend can be thanked for, and only while the reply check for
        // this area allows it; in the other cases the flag stays false.
        thankable = FriendInfo::getInstance()->checkReplyRequestMapUnlock(key->fromPlayerId, mapId);
    } else if (key->fromPlayerId == MapUnlockDialog::watchVideoDummyPlayerId) {
        giver->setPartVisible(GIVER_PICTURE, false);
        giver->setPartVisible("medal", false);
        giver->setPartVisible("ui_icon_video", true);
    } else {
        giver->setPartVisible("ui_usericon_dummy", true);
        showName(giver, "unknown");
    }
    parts->enabledButtonForce(thank, thankable);
}

UiPart* CompUnlockDialog::getTutorialFocusPart(int, int& kind) {
    // The focus kind is set even when no part is returned, so the caller's variable has a value
    // either way.
    kind = FOCUS_ANIME_WIDE;
    UiAnime* parts = body();
    return parts ? parts->spriteOfPart("button_all:bridge_1") : nullptr;
}
