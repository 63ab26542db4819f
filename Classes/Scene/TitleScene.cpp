// The title scene and its window. The window's delays are actions on the window, so they end with it.
#include "Scene/TitleScene.h"

#include <rapidjson/document.h>

#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Core/LocalizedManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Notice/BannerListDialogs.h"
#include "Feature/Profile/OptionTutorialDialogs.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Scene/TitleGround.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/CommonDialog.h"
#include "UI/LoadModalWnd.h"
#include "UI/UIManager.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Runs the title from its first frame to the tap that starts the game. TitleScene holds the
// window, the version label and a touch listener, while TitleWnd does the work. On entry the
// window starts the publisher login, settles a pending account link and begins a chain of
// requests: maintenance notice, server address, recommend banners. The chain's last answer brings
// up the prompt. tapState_ is the gate shared by touches, requests and events: busy during the
// chain, waiting when a tap may start the game, starting after that tap.
constexpr const char* TITLE_SSBP = "ui/ui_title.ssbp";
constexpr const char* PART_TAPSTART = "tapstart";
constexpr const char* PART_PROMPT_FACE = "prompt";
constexpr const char* PART_CONNECT = "button_title_connect_1";
constexpr const char* PART_HELP = "button_title_help_1";
constexpr const char* PART_RECOMMEND = "button_recommend";
constexpr const char* PART_AGE_1 = "agelimite_agelimite_1";
constexpr const char* PART_AGE_2 = "agelimite_agelimite_2";
constexpr const char* MAINTENANCE_TITLE = "服务器维护中";
// Kept over scene changes from the title on, in this order.
constexpr const char* KEPT_SSBP[] = {"ui/ui_num_all.ssbp", "ui/ui_dummy.ssbp",    "ui/ui_menu_main.ssbp",
                                     "ui/ui_mplist.ssbp",  "ui/ui_announce.ssbp", "ch/ch_all.ssbp",
                                     "ch/ch_menu.ssbp",    "ch/ch_puzzle.ssbp"};
// The help button waits this far below the screen until the server allows it.
constexpr float HIDDEN_HELP_Y = -1000;

GameManager* manager() {
    return GameManager::getInstance();
}

HttpInfo* http() {
    return HttpInfo::getInstance();
}

// The part's place below its parent, x kept; the player keeps it over every frame.
void movePartY(UiAnime* player, const char* part, float y) {
    if (player) player->setPartOffset(part, {0, y});
}

}  // namespace

// --- TitleScene ----------------------------------------------------------------------------------------------

engine::Scene* TitleScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (TitleScene* layer = create()) scene->addChild(layer);
    return scene;
}

TitleScene* TitleScene::create() {
    return engine::createWithInit<TitleScene>();
}

bool TitleScene::init() {
    if (!BaseScene::init()) return false;
    for (const char* path : KEPT_SSBP) ClearTextureCacheScene::addSsbpDataRetain(path, false);

    if (TitleWnd* wnd = TitleWnd::create()) {
        UIManager::setCenter(wnd);
        addChild(wnd);
        // No close callback is given, since the title is left by a scene change and not by closing
        // its window.
        wnd->open(nullptr);
    }

    engine::Label* version = GameManager::getVersionLabel();
    version->setSystemFontSize(25);
    version->setAnchorPoint({1.0f, 0.5f});
    UIManager::setPositionBottomCenter(version, 350, 20);
    text_look::onPlate(version, 2);
    addChild(version);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    // Touches must pass on to other listeners, or this one could take the taps meant for the title
    // window.
    touches->setSwallowTouches(false);
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return BaseScene::onTouchBegan(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    CommonUtil::drawOutOfScreen(this);
    return true;
}

void TitleScene::onEnter() {
    BaseScene::onEnter();
    AudioManager::getInstance()->changeBgm(AudioManager::BGM_MAP, true);
}

// --- TitleWnd ------------------------------------------------------------------------------------------------

TitleWnd* TitleWnd::create() {
    return engine::createWithInit<TitleWnd>();
}

bool TitleWnd::init() {
    if (!BaseWnd::init()) return false;
    // The data has to be in the store before initPlayer looks up ui_title, and fillScreen in turn
    // needs the player made there.
    engine::AnimeDataStore::getInstance().addData(TITLE_SSBP);
    initPlayer("ui_title", "anm_title", "title_start");
    title_ground::fillScreen(player_, "bg");
    // The buttons of the top row keep to the screen's top edge.
    for (const char* part : {"top_left", "help_anchor", "top_right", "button_recommend"})
        UIManager::adjustPositionTop(player_, part);
    // The title waits on its first frame until the start-up requests are under way.
    player_->setFrame(player_->getLabelFrame("open"));
    // onEnter resumes the animation 0.2 seconds after the window is entered.
    player_->pauseAnime();
    player_->setPartVisible(PART_TAPSTART, false);

    events_.addListener(GameEvent::ENTER_FOREGROUND, [this](engine::EventCustom*) {
        // In this state onCompletedReqGetServerUrl stops the chain before the banners. Asking
        // again when the player returns to the game lets the chain go on once the state has
        // changed.
        if (manager()->getUpdateApp() == 2) reqGetServerUrl();
    });
    NoticeInfo::getInstance()->clearAllData();
    manager()->setTitleScene(this);
    backToInitState();
    return true;
}

void TitleWnd::onEnter() {
    backToInitState();
    BaseWnd::onEnter();
    showPrompt(false);
    // backToInitState has just opened the gate and shown the prompt, so both are taken back here.
    // Without this a tap could start the game before the server's address is known.
    tapState_ = TAP_BUSY;

    manager()->reqLoginHxsdk();
    // Keep this ahead of finishAccountLink, which works on the player data.
    manager()->loadPlayer();
    setUpButtons();
    finishAccountLink();

    callFuncAfterDelay(0.1f, [this] { reqGetCDNNotice(); });
    callFuncAfterDelay(0.2f, [this] {
        if (player_) player_->resumeAnime();
    });
    events_.addListener(GameEvent::GOTO_LOADING_GAMESTATE, [this](engine::EventCustom*) {
        // Acts only after a tap, so a login that completes by itself while the title is up does
        // not carry the player off.
        if (tapState_ == TAP_STARTING) manager()->goToGameStartLoadingImpl();
    });
    events_.addListener(GameEvent::INIT_TITLE_SCENE_STATE, [this](engine::EventCustom*) {
        callFuncAfterDelay(0.2f, [this] {
            BaseWnd::setTapable(true);
            manager()->initTitleSceneStateImpl();
        });
    });
}

// A notice fetch still out reaches nobody, and leaves the next title free to fetch again.
void TitleWnd::onExit() {
    http()->cancelRawRequest();
    BaseWnd::onExit();
}

void TitleWnd::setUpButtons() {
    player_->makeButton(PART_CONNECT, [](UiPart*) {
        http()->accountStatus = 2;
        http()->gotoUcenter();
    });
    player_->makeButton(PART_HELP, [](UiPart*) {
        // A player who is not logged in can still ask for help; a fixed text then stands in for
        // the user id.
        const std::string user = http()->isLoginHxsdk() ? http()->getChannelUserId() : "not-logined-userid";
        http()->callCustomServiceApi(user, GameManager::CLIENT_VERSION);
    });
    // onCompletedReqGetServerUrl undoes this: it sets the offset back to 0 and shows the button
    // when the server's answer allows it.
    movePartY(player_, PART_HELP, HIDDEN_HELP_Y);
    // Hidden too: a button placed high on the screen is still on it 1000 points lower.
    player_->setPartVisible(PART_HELP, false);
    player_->makeButton(PART_RECOMMEND, [this](UiPart*) {
        openDialogToFrontIfTapable([] { return RecommendDialog::create(); }, nullptr);
    });
    // Stays hidden unless the banner answer leaves at least one valid banner.
    player_->setPartVisible(PART_RECOMMEND, false);
    // Both age marks start hidden because the server's answer decides which one applies. Each
    // opens its own tutorial page, 11 or 12.
    player_->setPartVisible(PART_AGE_1, false);
    player_->makeButton(PART_AGE_1, [this](UiPart*) {
        openDialogToFrontIfTapable([] { return OptionTutorialPageDialog::createWithPage(11); }, nullptr);
    });
    player_->setPartVisible(PART_AGE_2, false);
    player_->makeButton(PART_AGE_2, [this](UiPart*) {
        openDialogToFrontIfTapable([] { return OptionTutorialPageDialog::createWithPage(12); }, nullptr);
    });
}

// A link or unlink begun before the last stop is finished here; both run when both markers are there.
void TitleWnd::finishAccountLink() {
    if (PlayerData::isLinkingFlagON()) {
        LoadModalWnd::open();
        PlayerData* player = manager()->getMyPlayerData();
        player->checkConnectState();
        player->logoutCurrentConnect();
        // Cleared only after the check and the logout, so a stop in between leaves the marker and
        // the next start does these steps again.
        PlayerData::clearLinkingFlag();
        // With a stored user key the player is logged in again, and the busy overlay stays until
        // that has finished.
        if (!manager()->loadUserKeyForce().empty()) {
            manager()->reqCheckMasterAndLogin([] { LoadModalWnd::close(); });
        } else {
            // Without a key no request follows that would close the overlay, so it is closed here,
            // before the message opens.
            LoadModalWnd::close();
            CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_DATA_LINK_UNUSUAL"),
                                            getLocalizedString("LS_TEXT_DATA_LINK"), CommonDialog::TYPE_CLOSE, nullptr);
        }
    }
    if (PlayerData::isUnlinkingFlagON()) {
        LoadModalWnd::open();
        manager()->getMyPlayerData()->checkConnectState();
        PlayerData::clearUnlinkingFlag();
        // Unlike the link above, an unlink logs in again without a logout and without looking for
        // a stored key.
        manager()->reqCheckMasterAndLogin([] { LoadModalWnd::close(); });
    }
}

void TitleWnd::opened() {
    // This opens the window to taps, but tapState_ still holds the start back; takesTaps needs
    // both.
    BaseWnd::setTapable(true);
}

void TitleWnd::backToInitState() {
    tapState_ = TAP_WAITING;
    showPrompt(true);
}

void TitleWnd::showPrompt(bool shown) {
    if (player_) player_->setPartVisible(PART_TAPSTART, shown);
}

// Up once a player can see it: its face and everything it stands in are shown, the face is not faded out, and its
// picture is on the GPU (a picture still decoding draws nothing yet).
bool TitleWnd::showsPrompt() const {
    const engine::AnimePartSprite* part = player_ ? player_->getPart(PART_TAPSTART) : nullptr;
    const engine::AnimePlayer* prompt = part ? part->getNestedPlayer() : nullptr;
    const engine::AnimePartSprite* face = prompt ? prompt->getPart(PART_PROMPT_FACE) : nullptr;
    if (!face || face->getDisplayedOpacity() == 0) return false;
    // Walks from the face up to the scene, since one hidden ancestor hides it too.
    // showPrompt(false) is noticed this way, because it hides the part around the nested player.
    for (const engine::Node* node = face; node; node = node->getParent())
        if (!node->isVisible()) return false;
    const engine::AnimeProjectPtr project = prompt->getProject();
    // The sign is tested before the cast, as -1 would become a huge size_t. With 10 cells only 0
    // to 9 pass; the cell's map index is checked the same way below.
    if (!project || face->getCell() < 0 || size_t(face->getCell()) >= project->cells.size()) return false;
    const engine::AnimeCell& cell = project->cells[size_t(face->getCell())];
    if (cell.map < 0 || size_t(cell.map) >= project->cellMaps.size()) return false;
    return engine::TextureCache::getInstance().hasTexture(project->cellMaps[size_t(cell.map)].texture);
}

std::string TitleWnd::maintenanceTextOf(bool ok, const char* body) {
    if (!ok || !body) return {};
    rapidjson::Document document;
    // A failed fetch, text that cannot be parsed, a missing field and an empty text all end as an
    // empty string. reqGetCDNNotice takes that as no maintenance, so an unreachable notice does
    // not hold up the title.
    if (!JsonUtil::ParseBounded(body, &document) || !document.IsObject()) return {};
    // Both ends const, so that the comparison has one reading.
    const rapidjson::Document& read = document;
    auto it = read.FindMember("maintenanceText");
    if (it == read.MemberEnd() || !it->value.IsString()) return {};
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

void TitleWnd::reqGetCDNNotice() {
    engine::RefPtr<TitleWnd> self(this);
    // The captured reference keeps the window alive until the answer comes.
    http()->requestRawInternal(HttpInfo::MAINTANCE_URL.c_str(), nullptr, [self](bool ok, const char* body) {
        const std::string text = maintenanceTextOf(ok, body);
        if (text.empty()) {
            self->reqGetServerUrl();
            return;
        }
        // Shown again after each closing, until the file no longer reports maintenance.
        CommonDialog* dialog = CommonDialog::createWithType(CommonDialog::TYPE_CLOSE);
        if (!dialog) return;
        dialog->setTitle(MAINTENANCE_TITLE);
        dialog->setMessage(text);
        BaseDialog::openDialog(dialog, [self](EResultCode) { self->reqGetCDNNotice(); });
    });
}

// Reached from a notice without maintenance text and from the return to the foreground while
// getUpdateApp() is 2.
void TitleWnd::reqGetServerUrl() {
    engine::RefPtr<TitleWnd> self(this);
    callFuncAfterDelay(0.1f, [self] {
        manager()->reqGetServerUrl([self](HttpData* data) { self->onCompletedReqGetServerUrl(data); });
    });
}

void TitleWnd::onCompletedReqGetServerUrl(HttpData*) {
    // Only the lowest bit counts: 5 shows the second age mark and the help button, 4 shows the
    // first mark and keeps help hidden.
    const bool second = (http()->controlParam & 1) != 0;
    player_->setPartVisible(PART_AGE_1, !second);
    player_->setPartVisible(PART_AGE_2, second);
    player_->setPartVisible(PART_HELP, second);
    if (second) movePartY(player_, PART_HELP, 0);
    // The chain ends here for now. The prompt stays down and taps stay blocked until the
    // foreground listener asks again.
    if (manager()->getUpdateApp() == 2) return;
    engine::RefPtr<TitleWnd> self(this);
    http()->reqGetRecommendBannerList([self](HttpData* data) { self->onGetRecommendBannerList(data); });
}

void TitleWnd::onGetRecommendBannerList(HttpData* data) {
    lastAnswerAt_ = data->_arrivedAt;
    // The list comes from NoticeInfo, not from the answer passed in. With no banners only the
    // button stays hidden; the prompt still comes up and the game can start.
    if (!NoticeInfo::getInstance()->getValidRecommendBannerList().empty())
        player_->setPartVisible(PART_RECOMMEND, true);
    showPrompt(true);
    if (UiAnime* prompt = player_->playerOfPart(PART_TAPSTART)) {
        // Restarts the prompt's own current motion, whose full name is the pack and motion names
        // joined by a slash.
        prompt->playRange(prompt->getPackName() + "/" + prompt->getMotionName(), 0, 59, 0);
    }
    tapState_ = TAP_WAITING;
}

bool TitleWnd::isInStartArea(const engine::Vec2& location) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // On a visible area of 720 by 1280 the height is 1280 - 100 - 80 = 1100, so taps with y from
    // 100 to 1200 count.
    const engine::Rect area(0, TAP_BOTTOM_MARGIN, visible.width, visible.height - TAP_BOTTOM_MARGIN - TAP_TOP_MARGIN);
    return area.containsPoint(location);
}

bool TitleWnd::onTouchBegan(engine::Touch*, engine::Event*) {
    return tapState_ == TAP_WAITING;
}

void TitleWnd::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The state is tested again because it can change between press and release. The place of the
    // release decides, not that of the press.
    if (tapState_ != TAP_WAITING || !isInStartArea(touch->getLocation())) return;
    // Set before gameStart because the GOTO_LOADING_GAMESTATE listener acts only in this state; it
    // also turns away a second tap.
    tapState_ = TAP_STARTING;
    gameStart();
}

void TitleWnd::gameStart() {
    showPrompt(false);
    loadData();
    // A start that did not lead away lets the player tap again.
    callFuncAfterDelay(START_RETRY_SECONDS, [this] {
        // From here on a late GOTO_LOADING_GAMESTATE is ignored until the player taps again.
        tapState_ = TAP_WAITING;
        showPrompt(true);
    });
}

void TitleWnd::loadData() {
    if (http()->isLoginHxsdk()) {
        manager()->goToGameStartLoading();
    } else {
        // Without a login the tap only asks for one. Loading then follows from
        // GOTO_LOADING_GAMESTATE while the start still counts, or from another tap once the login
        // is there.
        manager()->reqLoginHxsdk();
    }
}

void TitleWnd::onAndroidBackKeyReleased() {
    BaseWnd::confirmAndApplicationEnd();
}
