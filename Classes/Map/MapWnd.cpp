// The hub of every map window: the menu layout, its buttons and badges, the listeners that keep them current,
// and the per-frame and per-second work.
#include "Map/MapWnd.h"

#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MissionInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Friend/FriendDialog.h"
#include "Feature/Gift/GiftListDialog.h"
#include "Feature/Mission/DailyMissionDialog.h"
#include "Feature/Option/OptionDialog.h"
#include "Feature/Shop/ShopButtons.h"
#include "Net/HttpInfo.h"
#include "Platform/HalvexSdkInterface.h"
#include "UI/MapHeaderUI.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

bool tutorialDone(int id) {
    return TutorialInfo::getInstance()->isCompletedTutorial(id);
}

const engine::Color3B WHITE(255, 255, 255);
constexpr const char* EVENT_POINT_PART = "layout_header_eventpoint:event_1";

}  // namespace

// Each pointer is nulled once its node is taken off, so a second call finds nothing to remove and
// the record can be filled again for a rebuilt page.
void MapWnd::mapPlayers::clear() {
    for (engine::Node** node :
         {reinterpret_cast<engine::Node**>(&videoButton), reinterpret_cast<engine::Node**>(&pagePlayer),
          reinterpret_cast<engine::Node**>(&cloudPlayer), reinterpret_cast<engine::Node**>(&riverPlayer), &bridgeNode,
          reinterpret_cast<engine::Node**>(&airShip)}) {
        if (*node) (*node)->removeFromParent();
        *node = nullptr;
    }
    // This one is only forgotten, not removed: it hangs on bridgeNode and left the layer with it
    // in the loop above.
    lockSignPlayer = nullptr;
}

MapWnd::MapWnd() {
    medalSheet.hold(ResourcesManager::MEDAL_SHEET);
}

// The three clears drop the records, not the scene nodes. mapPlayers has no destructor that calls
// its clear(), so emptying areaPages takes nothing off the map layer.
MapWnd::~MapWnd() {
    ResourcesManager::getInstance()->unloadAllRollingItemTexture();
    friendIcons.clear();
    eventButtons.clear();
    areaPages.clear();
}

void MapWnd::cleanup() {
    pendingIconCallback = nullptr;
    BaseWnd::cleanup();
}

// Tapability is asked at the moment of the tap, not when the button is made, so a button made
// while the window is locked works once it unlocks. A null player gives a null button, which lets
// callers pass a missing footer. The button joins buttons_, and through that list
// setEnabledAllButtonAction reaches it.
UiPart* MapWnd::makeHubButton(UiAnime* player, const std::string& part, std::function<void()> tap) {
    if (!player) return nullptr;
    UiPart* button = player->makeButton(part, [this, tap = std::move(tap)](UiPart*) {
        if (isTapable()) tap();
    });
    if (button) buttons_.push_back(button);
    return button;
}

// The order of the steps matters. The menu comes first because the later steps look up parts on
// it, and the footer must be known before its buttons and badges. Listeners are in place before
// makeDailyMission, which dispatches an event they handle. The tutorial lock runs once the hub
// buttons exist. A failed base init or a missing menu player ends it with false.
bool MapWnd::initWithCode(ECreateCode code) {
    // The member starts out true, so the gate is shut here by hand. It opens again at the end of
    // the result chain, which keeps shops from covering the opening dialogs.
    setEnableOpenShopDialog(false);
    GameData* game = GameData::getInstance();
    game->setLastMapType(getMapType());
    if (code == 0 || code == 1 || code == 5) game->resetLastNumStar();
    if (!BaseWnd::initWithCode(code)) return false;
    if (!makeMenu()) return false;
    pinMenuEdges();
    makeHeaderAndFooter();
    makeFooterButtons();
    // Hiding comes before the update calls below. Run after them, it would put out the event
    // badges and buttons they had just shown.
    hideUntilKnownBadges();
    updateBadgeGiftBox();
    updateBadgeInvite();
    showNewPieceBadge();
    updateEventButton(true);
    listenForUpdates();
    makeDailyMission();
    makeCollectionButton();
    lockButtonWithTutorial();
    events_.addListener(GameEvent::UPDATE_GIFTBOX_PACK_STATE,
                        [this](engine::EventCustom*) { lockButtonWithTutorial(); });
    return true;
}

bool MapWnd::makeMenu() {
    // The hub's layout stays loaded from one map to the next; the first map loads it.
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    if (!store.isLoaded(getDataKey())) store.addData("ui/" + getDataKey() + ".ssbp");
    menuPlayer = UiAnime::create(getDataKey());
    if (!menuPlayer) return false;
    menuPlayer->play(getMenuName(), 1, 0);
    // Without a window player or a layout part the menu hangs on the window itself, at the same
    // z-order of 1.
    if (UiPart* layout = player_ ? player_->getNullPartSprite(menuLayoutPartName) : nullptr) {
        layout->addChild(menuPlayer, 1);
    } else {
        addChild(menuPlayer, 1);
    }
    // Display-only pieces face the normal way on the map.
    GameManager::getInstance()->turnedAround = 0;
    return true;
}

// On a tall screen the header and the buttons under it keep to the top edge, the footer to the bottom.
void MapWnd::pinMenuEdges() {
    for (const char* part : {HEADER_PART, "button_all:option_1", "button_mission:mission_daily_1",
                             "layout_time:dailymission_1", "badge_event_friend"}) {
        UIManager::adjustPositionTop(menuPlayer, part);
    }
    // The event points under the header, on the maps whose menu has them.
    if (menuPlayer->hasPart(EVENT_POINT_PART)) UIManager::adjustPositionTop(menuPlayer, EVENT_POINT_PART);
    UIManager::adjustPositionBottom(menuPlayer, getFooterName());
    // A closed-up event rail ends clear of the footer.
    if (menuPlayer->hasPart(RAIL_END_PART)) UIManager::adjustPositionBottom(menuPlayer, RAIL_END_PART);
}

// Header and footer are players inside the menu, and either can be null, so later steps test them.
// The plus buttons are wired only when there is a header to carry them.
void MapWnd::makeHeaderAndFooter() {
    headerPlayer = menuPlayer->playerOfPart(HEADER_PART);
    if (headerPlayer) {
        header = MapHeaderUI::createWithPlayer(headerPlayer);
        if (header) addChild(header);
        shop::listenPlusButtons(this, events_);
    }
    footerPlayer = menuPlayer->playerOfPart(getFooterName());
}

// The option button and the footer's friend search, gift box, offers and gacha, with the badges that follow
// the packs and the gacha lineup.
void MapWnd::makeFooterButtons() {
    makeHubButton(menuPlayer, "button_all:option_1", [this] { openDialogToFront(OptionDialog::create(), nullptr); });
    // A footer without the friend search gets no button, and the ruby badge is left untouched with
    // it.
    if (footerPlayer && footerPlayer->hasPart("button_all:foot_search_1")) {
        makeHubButton(footerPlayer, "button_all:foot_search_1", [this] {
            updateBadgeInvite();
            openDialogToFront(FriendDialog::create(), nullptr);
        });
        footerPlayer->setPartVisible("badge_ruby:badge_ruby_1", false);
    }
    makeHubButton(footerPlayer, "button_all:foot_gift_1", [this] { openGiftBox(); });
    // The pack and gacha badges are each set once directly as well, since their listeners act only
    // on later events.
    events_.addListener(GameEvent::UPDATE_PACK_BADGE, [this](engine::EventCustom*) { updatePackButtonBadge(); });
    updatePackButtonBadge();
    makeHubButton(footerPlayer, "button_all:foot_otoku_1", [this] { shop::openRubyShop(this); });
    events_.addListener(GameEvent::UPDATE_GACHA_LINEUP, [this](engine::EventCustom*) { updateGachaButtonBadge(); });
    updateGachaButtonBadge();
    // Unlike its neighbours this opens no dialog: it closes the map, and the result code tells the
    // caller where to go.
    makeHubButton(footerPlayer, "button_all:foot_gacha_1", [this] { close(RESULT_GACHA); });
}

// The badges and event buttons stay hidden until what they tell is known.
void MapWnd::hideUntilKnownBadges() {
    if (footerPlayer) {
        for (const char* part :
             {"badge_new_friend", "badge_event_friend", "badge_event_invite", "badge_event_gift", "badge_event_mipo"}) {
            footerPlayer->setPartVisible(part, false);
        }
    }
    CommonUtil::HideParts(menuPlayer, "button_rolling_%d", 1, 3);
    CommonUtil::HideParts(menuPlayer, "button_event:event_dummy_%d", 1, 4);
    CommonUtil::HideParts(menuPlayer, "anm_eventbutton:button_act_%d", 1, 4);
}

// The collection's badge shows while a background or a piece has not been shown yet.
void MapWnd::showNewPieceBadge() {
    if (!footerPlayer) return;
    // One unseen item is enough, so each loop stops at its first hit and the pieces are looked
    // through only when no background is new. Without player data the backgrounds alone decide.
    bool newPiece = false;
    for (const auto& [id, background] : GameManager::getInstance()->getGardeningInfo()->getMipoBackgroundDataMap()) {
        if (!UserDefaultKey::isAlreadyDisplayedBg(id)) {
            newPiece = true;
            break;
        }
    }
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    if (!newPiece && player) {
        for (const auto& [mipoId, mipo] : player->playerMipoMap) {
            if (!UserDefaultKey::isAlreadyDisplayedMipo(mipoId)) {
                newPiece = true;
                break;
            }
        }
    }
    footerPlayer->setPartVisible("badge_new_mipo", newPiece);
}

void MapWnd::listenForUpdates() {
    events_.addListener(GameEvent::UPDATE_BADGE_COUNT, [this](engine::EventCustom* event) {
        // The event carries a number: 2 recounts the friend badge, 1 the gift box. Another number
        // changes nothing, and an event without a value is ignored.
        const engine::Value& value = EventManager::valueOf(event);
        if (value.isNull()) return;
        int which = value.asInt();
        if (which == 2) updateBadgeInvite();
        if (which == 1) updateBadgeGiftBox();
    });
    events_.addListener(GameEvent::ENTER_FOREGROUND, [this](engine::EventCustom*) {
        // The flag is raised when the day changes, so coming back on a new day starts the notice
        // chain, while any other return asks for the offerwall rewards.
        if (GameManager::getInstance()->getShowNewsAtMap()) {
            checkAndDispNotice(nullptr);
        } else {
            GameManager::getInstance()->reqGetOfferwallRewardList(nullptr);
        }
    });
    events_.addListener(GameEvent::UPDATE_TIME, [this](engine::EventCustom*) { updateTimeEvent(); });
    events_.addListener(GameEvent::UPDATE_FRIEND, [this](engine::EventCustom*) {
        updateFriendIconInfo();
        // The ids are copied first because updateFriendIcon is supplied by each map kind. The loop
        // then does not depend on areaPages staying unchanged during those calls.
        std::vector<int> ids;
        for (const auto& [id, page] : areaPages) ids.push_back(id);
        for (int id : ids) updateFriendIcon(id);
    });
    for (const char* name : {GameEvent::UPDATE_PROVIDER, GameEvent::UPDATE_PICTURE, GameEvent::UPDATE_TITLE_ID}) {
        events_.addListener(name, [this](engine::EventCustom*) { setPicture(); });
    }
}

// The daily mission's button and timer; the first map of a new day shows the news and clears the day's
// clover sends.
void MapWnd::makeDailyMission() {
    makeHubButton(menuPlayer, "button_mission:mission_daily_1", [this] { openDailyMission(); });
    // These are the same steps everySecond takes when midnight passes with the map open.
    // updateLastTimes closes them, so the day's change is handled once and not again at the next
    // check.
    if (CommonUtil::isOverTheDay()) {
        GameManager::getInstance()->setShowNewsAtMap(1);
        FriendInfo::getInstance()->clearCloverSendData();
        CommonUtil::updateLastTimes();
    }
    dispDailyMissionButton();
    if (menuPlayer) {
        // The timer sits two players deep, inside the mission button. If either level is missing
        // the cell stays null, and updateTimeEvent skips it.
        if (UiAnime* button = menuPlayer->playerOfPart("button_mission:mission_daily_1")) {
            if (UiAnime* timer = button->playerOfPart("num_time:num_time_mission_1")) {
                dailyMissionTimeCell = CommonUtil::SetNumberSpriteCell(timer, CommonUtil::NSC_TIME_MISSION, 0);
                if (dailyMissionTimeCell) dailyMissionTimeCell->minDigits = 6;
            }
        }
    }
    // Gives the timer its first value at once; otherwise it would wait for the five-second tick in
    // update.
    EventManager::dispatch(GameEvent::UPDATE_TIME);
}

// The collection button, whose pieces in the footer jump while it is held.
void MapWnd::makeCollectionButton() {
    if (!footerPlayer) return;
    // Made directly and not by makeHubButton, because it also needs the press and release
    // callbacks. It therefore has to check tapability through closeIfTapable and join buttons_ by
    // itself.
    UiPart* collection = footerPlayer->makeButton(
        "button_all:foot_mipo_1", [this](UiPart*) { closeIfTapable(RESULT_COLLECTION); }, true, false,
        [this](UiPart*) { playFooterMipos(true); }, [this](UiPart*) { playFooterMipos(false); });
    if (collection) buttons_.push_back(collection);
    addFooterMipos();
}

void MapWnd::openDailyMission() {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // A mission drawn on an earlier day is drawn again before it is shown.
    if (player && CommonUtil::isDateChanged(player->dailyMissionData.regDt)) {
        // Taps are off until the reply, so a second tap cannot send a second draw. The RefPtr
        // keeps the window alive for the callback, and the dialog is created only there, when the
        // new mission has arrived.
        setTapable(false);
        engine::RefPtr<MapWnd> self(this);
        HttpInfo::getInstance()->reqLot([self](HttpData*) {
            self->setTapable(true);
            self->openDialogToFront(DailyMissionDialog::create(), nullptr);
        });
        return;
    }
    openDialogToFront(DailyMissionDialog::create(), nullptr);
}

void MapWnd::openGiftBox() {
    setTapable(false);
    engine::RefPtr<MapWnd> self(this);
    PlayerInfo::getInstance()->reqGetGiftboxList([self](HttpData*) {
        GiftListDialog* dialog = GiftListDialog::create();
        if (!dialog) {
            // With no dialog there is no closing to follow, so taps are given back here; otherwise
            // the map would stay locked.
            self->setTapable(true);
            return;
        }
        self->openDialogUnderHeader(dialog, [self](EResultCode) {
            // The list may have been emptied in part, so the badge is counted again before the
            // listeners hear of the closing.
            self->updateBadgeGiftBox();
            EventManager::dispatch(GameEvent::CLOSE_DIALOG_GIFT_BOX);
        });
    });
}

// One step below the header keeps the currency visible above the dialog: a header at z 10 puts the
// dialog at 9. The number fits because such dialogs are added to menuPlayer, where the header part
// belongs. Without a header it is 0.
int MapWnd::getZOrderForOpenShopDialog() const {
    UiPart* part = menuPlayer ? menuPlayer->spriteOfPart(HEADER_PART) : nullptr;
    return part ? part->getLocalZOrder() - 1 : 0;
}

void MapWnd::openDialogUnderHeader(BaseWnd* dialog, ResultCallback callback) {
    openDialog(dialog, std::move(callback), getZOrderForOpenShopDialog(), getDstForOpenShopDialog());
}

// Dialogs opened under the header are added to menuPlayer instead of the window, so its children
// are searched too.
bool MapWnd::checkHasWnd() const {
    return checkHasWndInChildren(this) || (menuPlayer && checkHasWndInChildren(menuPlayer));
}

void MapWnd::closed() {
    NoticeInfo::getInstance()->clearAnnounceDataList();
}

void MapWnd::updatePackButtonBadge() {
    if (!footerPlayer) return;
    footerPlayer->setPartVisible("badge_event_otoku", false);
    footerPlayer->setPartVisible("badge_new_otoku", false);
    if (tutorialDone(180001)) {
        footerPlayer->setPartVisible("badge_event_otoku",
                                     GameManager::getInstance()->getPurchaseProductInfo()->isPcakSaleEvent());
    }
}

// Everything is hidden first, so leaving early before the tutorial is done shows no badge. A flag
// of 2 or 3 on some row lights the event badge, and 3 also lights badge_fev. A flag of 1 counts as
// new only while its piece is unseen and no event row exists. Rows flagged 1 and 3 together give
// event and badge_fev, but not new.
void MapWnd::updateGachaButtonBadge() {
    if (!footerPlayer) return;
    for (const char* part : {"badge_event_gacha", "badge_new_gacha", "badge_fev", "badge_sale_gacha"}) {
        footerPlayer->setPartVisible(part, false);
    }
    if (!tutorialDone(70301)) return;
    GachaInfo* gacha = GameManager::getInstance()->getGachaInfo();
    auto any = [gacha](const std::function<bool(const GachaLineupMast&)>& pick) {
        for (const auto& lineup : gacha->getGachaLineupDataList()) {
            for (const auto& row : lineup->lineup) {
                if (pick(*row)) return true;
            }
        }
        return false;
    };
    if (!gacha->getGachaLineupDataList().empty()) {
        bool event = any([](const GachaLineupMast& row) { return row.badgeFlg == 2 || row.badgeFlg == 3; });
        bool fresh = !event && any([](const GachaLineupMast& row) {
            return row.badgeFlg == 1 && !UserDefaultKey::isAlreadyDisplayedGachaMipo(row.mipoId);
        });
        footerPlayer->setPartVisible("badge_event_gacha", event);
        footerPlayer->setPartVisible("badge_new_gacha", fresh);
        footerPlayer->setPartVisible("badge_fev", any([](const GachaLineupMast& row) { return row.badgeFlg == 3; }));
    }
    GameInfo* info = GameInfo::getInstance();
    // The sale badge follows the sale events alone and can show with an empty lineup.
    footerPlayer->setPartVisible("badge_sale_gacha", info->getOpenSaleEventData(7) || info->getOpenSaleEventData(8));
}

void MapWnd::updateBadgeGiftBox() {
    // While updates are stopped the badge keeps its last number, even when the count changes,
    // until restartUpdateBadgeGiftBox.
    if (giftBadgeStopped || !footerPlayer) return;
    giftBadgeCount = NoticeInfo::getInstance()->getBadgeCount(NoticeInfo::GIFT_BOX);
    footerPlayer->setBadge("badge_new_gift", giftBadgeCount, WHITE, giftBadgeCount > 0 && tutorialDone(10303));
}

void MapWnd::updateBadgeInvite() {
    if (!footerPlayer) return;
    inviteBadgeCount = NoticeInfo::getInstance()->getBadgeCount(NoticeInfo::FRIEND);
    footerPlayer->setBadge("badge_new_invite", inviteBadgeCount, WHITE, inviteBadgeCount > 0);
}

void MapWnd::restartUpdateBadgeGiftBox() {
    // The flag must fall first, or the update below would return at once.
    giftBadgeStopped = false;
    updateBadgeGiftBox();
}

void MapWnd::dispDailyMissionButton() {
    if (!menuPlayer) return;
    const DailyMissionData& mission = GameManager::getInstance()->getMyPlayerData()->dailyMissionData;
    // With 2 of 3 done the button and its timer show; at 3 of 3, or before the tutorial, both go,
    // and the friend badge with them.
    const bool open = mission.currentCount < mission.count && tutorialDone(180101);
    menuPlayer->setPartVisible("button_mission:mission_daily_1", open);
    menuPlayer->setPartVisible("layout_time:dailymission_1", open);
    menuPlayer->setPartVisible("badge_event_friend",
                               open && MissionInfo::getInstance()->getValidDailyMissionRewardEventData() != nullptr);
}

void MapWnd::setVisibleUI(bool visible) {
    for (UiAnime* player : {menuPlayer, headerPlayer, footerPlayer}) {
        if (player) player->setVisible(visible);
    }
}

// Runs on each UPDATE_TIME. The time left is held at 0 once it runs out. Video buttons follow the
// SDK's answer, and the sound plays once per pass however many pages changed, for buttons that
// vanish as well as for those that appear.
void MapWnd::updateTimeEvent() {
    if (dailyMissionTimeCell) dailyMissionTimeCell->setNumber(int(std::max<int64_t>(CommonUtil::getTimeLeft(), 0)));
    bool changed = false;
    bool show = HalvexSdkInterface::getInstance()->isRewardVideoMap();
    for (const auto& [id, page] : areaPages) {
        if (!page->videoButton) continue;
        if (page->videoButton->isVisible() != show) changed = true;
        page->videoButton->setVisible(show);
    }
    if (changed) AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOPLUS);
}

void MapWnd::everySecond() {
    if (CommonUtil::isOverTheDay()) {
        CommonUtil::updateLastTimes();
        dispDailyMissionButton();
        GameManager::getInstance()->setShowNewsAtMap(1);
        FriendInfo::getInstance()->clearCloverSendData();
    }
    checkMaintenanceNotice();
    updateEventButton(false);
    controllShowAnnounce();
    checkSaleAnnounce();
}

void MapWnd::update(float dt) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    // The condition holds frame after frame while a roll is ready. That builds no second button,
    // since createRollingButton hands back the existing one.
    if (player && player->getRemainingTimeBeforeRecoveryRolling() < 1 && tutorialDone(90301)) {
        rollingButton = createRollingButton();
    }
    perSecond_ += dt;
    if (perSecond_ >= 1) {
        // The remainder is dropped: 0.98 plus a frame of 0.05 makes 1.03 and starts again from 0.
        // A long frame thus gives one tick, not several, and the ticks are no exact clock.
        perSecond_ = 0;
        everySecond();
    }
    timeEventTimer += dt;
    if (timeEventTimer >= 5) {
        timeEventTimer = 0;
        EventManager::dispatch(GameEvent::UPDATE_TIME);
    }
}

void MapWnd::setTapable(bool tapable) {
    BaseWnd::setTapable(tapable);
    if (!scrollView) return;
    if (tapable) {
        // A tapable window does not always scroll: touch stays off while the split download is not
        // valid, though the view itself is resumed.
        scrollView->setTouchEnabled(GameManager::getInstance()->isValidSplitDownload());
        scrollView->resume();
    } else {
        scrollView->setTouchEnabled(false);
        scrollView->pause();
    }
}

void MapWnd::setEnabledAllButtonAction(bool on) {
    // The buttons live in several places, so each group is switched in turn: the hub list, the
    // stages, the unlock sign, the lottery and the event rail. A new kind of button kept outside
    // these must be added here.
    for (UiPart* button : buttons_) button->setButtonAction(on);
    setEnabledStageButtonAction(on);
    if (mapUnlockButton) {
        if (UiPart* part = mapUnlockButton->spriteOfPart(hitAreaPartName)) part->setButtonAction(on);
    }
    if (rollingButton && menuPlayer) {
        PlayerData* player = GameManager::getInstance()->getMyPlayerData();
        // The lottery's part is named by how many pieces the player has set: two pieces make
        // button_rolling_2. If the menu has no such part, nothing is switched.
        size_t slots = player ? player->myMipoData.getMyMipoIdList().size() : 0;
        if (UiPart* part = menuPlayer->spriteOfPart("button_rolling_" + std::to_string(slots))) {
            part->setButtonAction(on);
        }
    }
    if (scrollView) {
        // Only pause and resume are used here; whether the view accepts touches is left to
        // setTapable.
        if (on) {
            scrollView->resume();
        } else {
            scrollView->pause();
        }
    }
    for (const auto& info : eventButtons) {
        UiAnime* player = info->getPlayer();
        // An event button without a player or a part name has nothing to switch and is passed
        // over.
        if (!player || info->getButtonName().empty()) continue;
        if (UiPart* part = player->spriteOfPart(info->getButtonName())) part->setButtonAction(on);
    }
}

void MapWnd::setEnabledStageButtonAction(bool on) {
    for (const auto& [stageId, player] : stageButtons) {
        // The touch part bears the name of the motion in play, so it is looked up on each call and
        // not remembered.
        if (UiPart* part = static_cast<UiAnime*>(player)->spriteOfPart(player->getMotionName())) {
            part->setButtonAction(on);
        }
    }
}

void MapWnd::setPicture() {
    FriendData* me = FriendInfo::getInstance()->getMyFriendData();
    // Does nothing until both the own data and the icon exist. The last argument asks for the
    // title medal, which is why a changed title id also leads here.
    if (!me || !myIconPlayer) return;
    showIconPicture(myIconPlayer, "set_icon_myself", *me, true);
}
