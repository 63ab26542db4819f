// Building the gacha window: its first machine, its buttons and swipe area, the counters and banners fetched
// on entry, the lineup loaded before the first tap, where a shop opens over it, and its tutorial hooks.
#include "Feature/Gacha/GachaWnd.h"

#include <cmath>
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/GachaInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/NoticeInfo.h"

#include "Core/JsonUtil.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Touch.h"
#include "Feature/Gacha/GachaDialogs.h"
#include "Feature/Gacha/GachaInfoDialog.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "UI/LoadModalWnd.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

// Building runs in stages: init picks the first machine and readies the box, initWithGachaType
// makes the shared buttons, swipe listener and counter requests, onEnter opens the machine's page
// and loads banners, and opened unlocks taps once the lineup is there. The stages share gachaType,
// which the callbacks read when they run, so a late answer applies to the page shown by then.
// Requests hold the window by RefPtr, while buttons and listeners hold plain this.
constexpr const char* CLOSE_BUTTON = "button_mplist:close_3";
constexpr const char* LINEUP_BUTTON = "button_txt_gachalist:txt_gacha_1";
constexpr const char* BOX_INFO_BUTTON = "button_txt_gachabox:txt_gachal_1";
constexpr const char* ATTENTION = "ui_txt_mipo_attention";
constexpr const char* FLICK_AREA = "button_mplist:gacha_area_flick_1";
constexpr const char* HEADER = "menu_header:menu_header_1";
// Height at which the close button's nested player is parked until the pobbin request has
// answered; the answer moves it back to 0.
constexpr float CLOSE_OFF_SCREEN_Y = -1000;
// The swipe area's tap rectangle in its own space, as its layout draws it.
constexpr float FLICK_HALF_WIDTH = 45;
constexpr float FLICK_HALF_HEIGHT = 50;

// Moves the player nested in the part, not the part itself; a part without one is left alone.
void moveNested(UiAnime* player, const std::string& part, float y) {
    if (engine::AnimePlayer* nested = player->getNestedPlayer(part)) nested->setPositionY(y);
}

}  // namespace

// Motions of one box slot, chosen by updateBoxMipo from BOX_ANIME.
const std::string GachaWnd::BOX_MIPO_ACT = "set_box_mipo/box_mipo_act";
const std::string GachaWnd::BOX_MIPO_GOT = "set_box_mipo/box_mipo_got";
const std::string GachaWnd::BOX_MIPO_WAIT = "set_box_mipo/box_mipo_wait";

GachaWnd* GachaWnd::create() {
    return engine::createWithInit<GachaWnd>();
}

// The box id is the one init stored in GachaInfo; -1 means there was no box, so there is no
// texture to release.
GachaWnd::~GachaWnd() {
    const int box = GameManager::getInstance()->getGachaInfo()->getBoxGachaId();
    if (box != -1) ResourcesManager::getInstance()->unloadBoxGachaTexture(box);
    GameManager::getInstance()->getNoticeInfo()->clearGachaBannerLoopData();
    bannerMipoLoopList.clear();
}

bool GachaWnd::init() {
    const EGachaType first = getIsCompletedGachaTutorial() ? EGachaType::MIPOGAMI : EGachaType::POBBIN;
    GachaInfo* gachas = GameManager::getInstance()->getGachaInfo();
    const int box = gachas->getActiveGachaID(int(EGachaType::BOX));
    // Stored even when it is -1, since the destructor and the box page read the id back from
    // GachaInfo.
    gachas->setBoxGachaId(box);
    // A box the server has not filled starts full; a box without lineup rows has nothing to put back.
    if (box != -1 && gachas->getBoxGachaDataList(box)->empty() && !gachas->boxGachaLineupMastMap.get(box).empty()) {
        gachas->makePlayBoxGacha(box);
    }
    return initWithGachaType(first);
}

// Builds what the machines have in common; the machine's own page comes later, from onEnter. If
// the base init fails, only gachaType has been set.
bool GachaWnd::initWithGachaType(const EGachaType& type) {
    gachaType = type;
    if (!BaseWnd::init()) return false;
    initPlayer("ui_mplist", "anm_gacha_main", "main_gacha");
    UIManager::fillScreenHeight(player_, "bg", "ui_mplist", "ui_gacha", "ui_gacha_bg");
    for (const char* part : {HEADER, CLOSE_BUTTON, LINEUP_BUTTON, BOX_INFO_BUTTON})
        UIManager::adjustPositionTop(player_, part);
    // Captured by the two requests below, so the window outlives a close that comes before their
    // answers. The button and touch handlers belong to the window's own parts, and a RefPtr in
    // them would keep the window alive for good.
    engine::RefPtr<GachaWnd> self(this);

    if (UiPart* close = player_->makeButton(CLOSE_BUTTON, [this](UiPart*) { closeIfTapable(RESULT_OK); }))
        buttons_.push_back(close);
    player_->setPartVisible(CLOSE_BUTTON, true);
    moveNested(player_, CLOSE_BUTTON, CLOSE_OFF_SCREEN_Y);

    // The handler reads gachaType at the tap, so after a page flip the dialog shows the lineup of
    // the new machine.
    if (UiPart* lineup = player_->makeButton(LINEUP_BUTTON, [this](UiPart*) {
            if (!isTapable() || TutorialManager::getInstance()->isPlaying()) return;
            openDialog(GachaInfoDialog::createWithType(gachaType), nullptr, 0);
        }))
        buttons_.push_back(lineup);
    if (UiPart* boxInfo = player_->makeButton(BOX_INFO_BUTTON, [this](UiPart*) {
            if (!isTapable() || TutorialManager::getInstance()->isPlaying()) return;
            openDialog(BoxGachaInfoDialog::create(), nullptr, 0);
        }))
        buttons_.push_back(boxInfo);
    showHeaderTexts(type);

    // The swipe area watches touches without taking them, so the buttons in front of it keep theirs. It listens
    // on the area itself: the window's own listener, which takes every touch, would come first on the window.
    if (UiPart* flickArea = player_->spriteOfPart(FLICK_AREA)) {
        auto* swipe = engine::EventListenerTouchOneByOne::create();
        swipe->setSwallowTouches(false);
        // The touch is taken in the area's own space, with the origin at its centre: (45, -50)
        // still arms a swipe, (46, 0) does not. Returning false means this listener gets no moves
        // for that touch.
        swipe->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            UiPart* area = player_->spriteOfPart(FLICK_AREA);
            if (!area || !area->isVisible()) return false;
            const engine::Vec2 local = area->convertToNodeSpace(touch->getLocation());
            isFlickArmed = std::abs(local.x) <= FLICK_HALF_WIDTH && std::abs(local.y) <= FLICK_HALF_HEIGHT;
            return isFlickArmed;
        };
        // Measured from where the touch began, not from the last move: a finger going from x 300
        // to 180 reports 120, so a drag to the left is positive and grows as it goes on.
        swipe->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            onSwipeMoved(touch->getStartLocation().x - touch->getLocation().x);
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(swipe, flickArea);
    }

    makeOpenBannerPopupDialogButton();
    if (auto* header = dynamic_cast<UiAnime*>(player_->getNestedPlayer(HEADER))) makeMapHeader(header);

    // Without an answer the counter stays at 0, which reqBuyGacha takes as no draws left.
    HttpInfo::getInstance()->reqMipogamiInfo([self](HttpData* answer) {
        if (!answer || !answer->_receivedData) return;
        self->mipogamiCount = JsonUtil::ExtractInt(*answer->_receivedData, "count", 0);
        self->mipogamiMax = JsonUtil::ExtractInt(*answer->_receivedData, "max", 0);
        self->updateMipogamiGacha(nullptr);
    });
    // The close button comes back whether or not the request succeeded, so a failed answer cannot
    // leave the player without it.
    HttpInfo::getInstance()->reqPobbinInfo([self](HttpData* answer) {
        if (answer && answer->_receivedData) {
            self->pobbinCount = JsonUtil::ExtractInt(*answer->_receivedData, "count", 0);
            self->pobbinMax = JsonUtil::ExtractInt(*answer->_receivedData, "max", 0);
            self->updatePobbinGacha(nullptr);
        }
        self->player_->setPartVisible(CLOSE_BUTTON, true);
        moveNested(self->player_, CLOSE_BUTTON, 0);
    });
    return true;
}

void GachaWnd::showHeaderTexts(const EGachaType& type) {
    const bool box = type == EGachaType::BOX;
    player_->setPartVisible(ATTENTION, !box);
    player_->setPartVisible(LINEUP_BUTTON, !box);
    player_->setPartVisible(BOX_INFO_BUTTON, box);
}

void GachaWnd::onEnter() {
    BaseWnd::onEnter();
    player_->setPartVisible("ui_banner_shop_dummy", false);
    getEventManager().addListener("event_UpdateGachaWndBanner", [this](engine::EventCustom*) { setBanner(); });

    // Keyed by address, so banners sharing one picture are downloaded once.
    std::unordered_map<std::string, std::string> downloads;
    NoticeInfo* notices = GameManager::getInstance()->getNoticeInfo();
    for (GachaBannerData* banner : notices->getGachaBannerDataList())
        downloads[banner->getBannerUrl()] = banner->getBannerPath();
    GameInfo* info = GameInfo::getInstance();
    for (auto [open, target] : {std::pair{getIsCoinGachaOpenSaleEvent(), 7}, {getIsRubyGachaOpenSaleEvent(), 8}}) {
        if (!open) continue;
        if (SaleEventData* sale = info->getOpenSaleEventData(target))
            if (!sale->getBannerUrl().empty())
                downloads[sale->getBannerUrl()] = CommonUtil::urlToPath(sale->getBannerUrl());
    }
    openGacha(gachaType);
    if (downloads.empty()) {
        updateGachaSaleShowing(getMachinePlayer(gachaType), gachaType);
        return;
    }
    LoadModalWnd::open();
    engine::RefPtr<GachaWnd> self(this);
    // The success flag is ignored: a failed download still updates the sale look and closes the
    // modal opened above.
    CommonUtil::downloadFile(
        downloads,
        [self](bool) {
            self->updateGachaSaleShowing(self->getMachinePlayer(self->gachaType), self->gachaType);
            LoadModalWnd::close();
        },
        true);
}

void GachaWnd::opened() {
    pickupIndex = 0;
    pickupMipoMast = nullptr;
    // Registered before the lineup is asked for, because the lineup's callback sends this event.
    // An event without a value rebuilds the pickup for the current machine.
    getEventManager().addListener("event_UpdatePickup", [this](engine::EventCustom* event) {
        const engine::Value* value = event ? static_cast<const engine::Value*>(event->getUserData()) : nullptr;
        rebuildPickup(value ? value->asInt() : int(gachaType));
    });
    engine::RefPtr<GachaWnd> self(this);
    GameManager::getInstance()->getGachaInfo()->getGachaLineup([self] {
        EventManager::dispatch("event_UpdatePickup", engine::Value(int(self->gachaType)));
        self->playPickupLoop();
        self->setTapable(true);
        UiServices& services = UiServices::get();
        if (services.isTutorialPlaying()) self->playTutorial(services.tutorial.currentId());
    });
}

// Both places are searched because shop dialogs are hung under player_, as getDstForOpenShopDialog
// says, and others under the window.
bool GachaWnd::checkHasWnd() const {
    return checkHasWndInChildren(this) || (player_ && checkHasWndInChildren(player_));
}

// One below the header, so a dialog leaves it in view: a header at 10 gives 9. The number is meant
// for a child of player_, so use it together with getDstForOpenShopDialog.
int GachaWnd::getZOrderForOpenShopDialog() const {
    UiPart* header = player_ ? player_->spriteOfPart(HEADER) : nullptr;
    return header ? header->getLocalZOrder() - 1 : BaseWnd::getZOrderForOpenShopDialog();
}

engine::Node* GachaWnd::getDstForOpenShopDialog() const {
    return player_;
}

// Null for a machine that has no entry in the map; callers test for it.
UiAnime* GachaWnd::getMachinePlayer(EGachaType type) const {
    auto it = machinePlayers.find(type);
    return it == machinePlayers.end() ? nullptr : it->second.get();
}

// During the tutorial onSingleAnswer leaves the pobbin button as it is, so the button is renewed
// here, once, when the result dialog closes, and the tutorial then goes on.
void GachaWnd::setUpButtonTutorial(int stepId) {
    if (stepId != 5001) return;
    getEventManager().addOneTimeListener("event_CloseDialogGachaResult", [this](engine::EventCustom*) {
        if (UiAnime* pobbin = getMachinePlayer(EGachaType::POBBIN))
            initGachaButton(pobbin, "button_gacha_pobbin_1",
                            GameManager::getInstance()->getGachaInfo()->getActiveGachaID(int(EGachaType::POBBIN)));
        UiServices& services = UiServices::get();
        if (services.isTutorialPlaying()) playTutorial(services.tutorial.currentId());
    });
}

// For a step not handled here the result is null and anime keeps the caller's value.
UiPart* GachaWnd::getTutorialFocusPart(int stepId, int& anime) {
    if (stepId == 5001) {
        anime = 1;
        UiAnime* pobbin = getMachinePlayer(EGachaType::POBBIN);
        return pobbin ? pobbin->spriteOfPart("button_gacha_pobbin_1") : nullptr;
    }
    if (stepId == 1001) {
        anime = 2;
        return player_->spriteOfPart(CLOSE_BUTTON);
    }
    return nullptr;
}
