// The stage window's set-up, tear-down and accessors: the screen layout for the stage's board, the background,
// the footer by the stage's turn mode, the pause and help buttons, the skill gauge, the listeners of the play
// events and the board itself.
#include "Game/Stage/MainWnd.h"

#include <algorithm>
#include <cstdio>

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Data/Mast/StageMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Game/Mipo/Board/DeleteMipoGroupInfo.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Board/MipoMatrix.h"
#include "Game/Mipo/Score/PuzzleScoreAnimeManager.h"
#include "Game/Stage/GimmickTutorialDialog.h"
#include "Game/Stage/PuzzleHeaderUI.h"
#include "UI/GaugeSprite.h"
#include "UI/MapHeaderUI.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

// Builds the stage window around one layout player, which carries the background, the footer, the
// buttons and the board. init reads the board id and turn mode from the stage master first,
// because the layout motion, the footer and the cell positions are chosen by them. The board is
// made near the end, and until then isMatrixIdle answers false, which keeps the pause and help
// buttons from acting. Later calls arrive through listeners and callbacks that use the players and
// layers stored by init. The drawing order of board and header can be raised for a while and put
// back.
constexpr const char* DATA = "ui_puzzle";
constexpr const char* LAYOUT_PREFIX = "layout_ch+bg/ch_";
constexpr const char* ARROW_PREFIX_R = "layout_arrow/arrow_r_";
constexpr const char* FOOTER_PART = "layout_footer:layout_footer_1";
constexpr const char* LIGHT_PART = "eff_light:eff_light_skill_1";
// The ruby balance that comes with an offer stands just under the stage's header, whose score it would hide.
constexpr float MINI_HEADER_DROP = 140;

struct CodeName {
    int code;
    const char* name;
};

// In order of board id, starting from 1; boardSuffix takes one off to index it.
constexpr const char* BOARD_SUFFIX[] = {"25", "34", "43", "52", "61"};
// Clockwise from the top, for directions 1 to 6.
constexpr const char* DIRECTION_NAME[] = {"up", "up_right", "down_right", "down", "down_left", "up_left"};
constexpr CodeName GARDEN_DROP[] = {
    {11, "drop_a_1"}, {21, "drop_a_2"}, {31, "drop_a_3"}, {13, "drop_b_1"},  {23, "drop_b_2"},  {33, "drop_b_3"},
    {12, "drop_c_1"}, {22, "drop_c_2"}, {32, "drop_c_3"}, {101, "drop_f_1"}, {102, "drop_f_2"},
};

GameData* game() {
    return GameManager::getInstance()->getGameData();
}

// A part of the window's layout drawn at this node's place in the drawing order instead of its own, from where
// the layout puts it: the header's art rises with the header over an offer's veil. The part stays hidden in the
// layout meanwhile, so it is drawn once, and shows again there when this node goes.
class RaisedPart : public engine::Node {
public:
    // Gives null when the layout lacks the part. The part is hidden only once the node exists, so
    // a failed creation leaves the layout drawing it as before.
    static RaisedPart* create(UiAnime* layout, const std::string& part) {
        if (!layout || !layout->hasPart(part)) return nullptr;
        RaisedPart* raised = engine::readied(new RaisedPart(layout, part), &RaisedPart::init);
        if (raised) layout->setPartVisible(part, false);
        return raised;
    }

    // Gives the part back to the layout. The RefPtr member keeps the layout alive until this has
    // run.
    ~RaisedPart() override { layout->setPartVisible(part, true); }

    // Ignores the transform handed in and draws with that of the part's own parent, so the art
    // stays where the layout has it, wherever this node hangs. The part is shown just for this one
    // visit and hidden again, or the layout would draw it a second time in its own pass.
    void visit(engine::Renderer& renderer, const engine::AffineTransform&, uint8_t) override {
        engine::AnimePartSprite* sprite = isVisible() ? layout->getPart(part) : nullptr;
        engine::Node* parent = sprite ? sprite->getParent() : nullptr;
        if (!parent || !shownAlong(parent)) return;
        // The part is not reached through its parent here, so the parent's fade has to be passed
        // on by hand; a parent that does not cascade opacity counts as fully opaque, 255.
        const uint8_t opacity = parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
        sprite->setVisible(true);
        sprite->visit(renderer, parent->getNodeToWorldTransform(), opacity);
        sprite->setVisible(false);
    }

private:
    RaisedPart(UiAnime* layout, std::string part) : layout(layout), part(std::move(part)) {}

    // The part is drawn only while everything it stands in is.
    static bool shownAlong(const engine::Node* node) {
        for (; node; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }

    engine::RefPtr<UiAnime> layout;
    std::string part;
};

// The master of the stage in play, from the rule the stage start built.
const StageMast* stageMast() {
    // The rule's master wins; the current stage's master is the fallback. The result can still be
    // null, and the callers test for it.
    if (const StageMast* mast = game()->rule.getStageMast()) return mast;
    return StageInfo::getInstance()->getStageMast(StageInfo::getInstance()->getCurrentStageId());
}

// A footer motion drawn for the side the board flows to now.
std::string footerMotion(const char* prefix) {
    // The side is read at each call, so a motion name must be built anew after the board turns and
    // not kept.
    std::string motion = prefix;
    motion += MainWnd::sideLetter(GameManager::getInstance()->turnedAround);
    return motion;
}

bool isRankingFest() {
    return EventInfo::getInstance()->isRankingFest(game()->getLastEventId());
}

// On a screen taller than the design the header keeps to the top edge and the footer row to the bottom one,
// while the board stays in the middle.
void fitToScreen(UiAnime* layout) {
    UIManager::adjustPositionTop(layout, "layout_header");
    for (const char* part : {FOOTER_PART, "button_puzzle_stop:button_p_1", "eff_light:eff_light_skill_1"})
        UIManager::adjustPositionBottom(layout, part);
}

}  // namespace

MainWnd* MainWnd::create() {
    return engine::readied(new MainWnd(), &MainWnd::init);
}

// Id 3 gives "43". An id outside 1 to 5 gives an empty string, which leaves a motion name with its
// bare prefix.
std::string MainWnd::boardSuffix(int id) {
    return id >= 1 && id <= 5 ? BOARD_SUFFIX[id - 1] : "";
}

// Material 21 gives "drop_a_2". An unknown id gives an empty string, which onGardenDrop takes as
// nothing to show.
std::string MainWnd::gardenDropMotion(int materialId) {
    for (const CodeName& row : GARDEN_DROP)
        if (row.code == materialId) return row.name;
    return "";
}

// Direction 2 gives "up_right"; anything outside 1 to 6, 0 included, gives an empty string.
std::string MainWnd::directionName(int direction) {
    return direction >= 1 && direction <= 6 ? DIRECTION_NAME[direction - 1] : "";
}

// The order of the steps matters: makeLayout creates the layoutPlayer that the later steps use,
// makeFooter sets the footerPlayer that makeSkillGauge needs, and effectLayer has to exist before
// listenPlayEvents hands it to the score animations.
bool MainWnd::init() {
    if (!BaseWnd::init()) return false;
    itemSaleFlg = GameInfo::getInstance()->getOpenSaleEventData(6) != nullptr;
    // With no master, boardId and turnMode keep the values they had before.
    if (const StageMast* mast = stageMast()) {
        boardId = mast->boardId;
        turnMode = mast->turnMode;
    }
    listenShopButtons();

    effectLayer = engine::Node::create();
    addChild(effectLayer, Z_EFFECT_LAYER);
    textLayer = engine::Node::create();
    addChild(textLayer, Z_EFFECT_LAYER);

    makeLayout();
    hideCharacterDummies();
    header = PuzzleHeaderUI::createWithPlayer(layoutPlayer);
    if (header) addChild(header, Z_HEADER);
    makeBackground();
    makeFooter();
    fitToScreen(layoutPlayer);
    makeButtons();
    makeSkillGauge();
    listenPlayEvents();
    makeMatrix();
    listeners.addGetGardeningMaterialDropEventListener([this](int x, int y) { onGardenDrop(x, y); });
    return true;
}

void MainWnd::listenShopButtons() {
    UiServices::get().screens.listenShopButtons(this, getEventManager());
}

void MainWnd::makeLayout() {
    // The data is added before the window's player and the layout player are created from it by
    // name.
    engine::AnimeDataStore::getInstance().addData("ui/ui_puzzle.ssbp");
    initPlayer(DATA, "anm_layout_fade", "layout_fade");
    layoutPlayer = UiAnime::create(DATA);
    std::string motion = LAYOUT_PREFIX;
    motion += boardSuffix(boardId);
    layoutPlayer->play(motion, 0);
    player_->addChildNode("layout", layoutPlayer);
    // The point display belongs to point events only, so it is hidden in other stages.
    if (!EventInfo::getInstance()->isPointEvent(game()->getLastEventId()))
        layoutPlayer->setPartVisible("layout_puzzle_eventpoint", false);
}

void MainWnd::hideCharacterDummies() {
    CommonUtil::HideParts(layoutPlayer, "ui_puzzle_ch_dummy_1-%d", 1, 1);
    CommonUtil::HideParts(layoutPlayer, "ui_puzzle_ch_dummy_2-%d", 1, 2);
    CommonUtil::HideParts(layoutPlayer, "ui_puzzle_ch_dummy_3-%d", 1, 3);
    CommonUtil::HideParts(layoutPlayer, "ui_puzzle_ch_dummy_4_%d", 1, 3);
    // The fourth dummy of this group is spelled with a hyphen where the first three have an
    // underscore, so it takes a call of its own.
    CommonUtil::HideParts(layoutPlayer, "ui_puzzle_ch_dummy_4-%d", 4, 4);
    std::string pattern;
    for (int n = 5; n <= 14; ++n) {
        // The doubled percent sign survives the first formatting: n = 6 gives
        // "ui_puzzle_ch_dummy_6-%d", whose number HideParts then fills in. Even groups pass 4 as
        // the last argument, odd ones 5.
        pattern = printed("ui_puzzle_ch_dummy_%d-%%d", n);
        CommonUtil::HideParts(layoutPlayer, pattern, 1, n % 2 == 0 ? 4 : 5);
    }
    CommonUtil::HideParts(layoutPlayer, "ui_puzzle_ch_dummy_15-%d", 1, 3);
    CommonUtil::HideParts(layoutPlayer, "ui_puzzle_ch_dummy_16-%d", 1, 2);
    CommonUtil::HideParts(layoutPlayer, "ui_puzzle_ch_dummy_17-%d", 1, 1);
}

// On an event map the key is the event id, or for a ranking fest the extraId of its master if
// there is one. Elsewhere it is the map id padded to three digits: map 7 gives "007", and a
// missing master gives "000".
std::string MainWnd::backgroundKey() const {
    if (game()->isEventMap()) {
        const std::string& eventId = game()->getLastEventId();
        if (isRankingFest())
            if (const EventMast* mast = EventInfo::getInstance()->getEventMast(eventId)) return mast->extraId;
        return eventId;
    }
    return printed("%03d", stageMast() ? stageMast()->mapId : 0);
}

void MainWnd::makeBackground() {
    const std::string key = backgroundKey();
    // The sheet is held before the frame is looked up, since the frame comes from it.
    sheets.hold(ResourcesManager::getPuzzleBgSheet(key));
    ResourcesManager::getInstance()->loadCarpetTexture(key);
    const std::string frame = "ui_puzzle_bg_" + key + ".png";
    // With no such frame the layout's own background part is left untouched.
    if (!engine::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) return;
    // The part keeps this name whatever the key is; only the picture put in it changes.
    layoutPlayer->changeNullPart("ui_puzzle_bg_001");
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(frame);
    // The picture is drawn for the design height; a taller screen gets it enlarged to its own height.
    const float height = background->getContentSize().height;
    // Enlarges but never shrinks: a picture 1000 high on a display 1250 high is scaled by 1.25, on
    // one 900 high by 1. The test on height avoids a division by zero.
    if (height > 0) background->setScale(std::max(1.0f, UIManager::getDisplayWindowSize().height / height));
    layoutPlayer->addChildNode("ui_puzzle_bg_001", background);
}

// Turn mode 1 plays the auto footer, 0 the switch footer and other values the normal one. Only the
// first two set charaPart, so only they get a footerCharaPlayer.
void MainWnd::makeFooter() {
    footerPlayer = layoutPlayer->playerOfPart(FOOTER_PART);
    footerPlayer->setPartVisible("ch_set_skillbutton:active_3", false);
    playSkillBarEffect(false);
    const char* charaPart = nullptr;
    if (turnMode == 1) {
        footerPlayer->playRange("layout_footer/layout_footer_auto", 0, 0, 0);
        charaPart = "set_turn_auto:auto_stop_l";
        UiAnime* stop = footerPlayer->playerOfPart(charaPart);
        // These parts are drawn by footerCharaPlayer, added at the same place below; left visible,
        // the still ones would show along with it.
        for (const char* part : {"ui_turn_auto", "ui_turn_img_a_1", "ui_turn_img_a_2"})
            stop->setPartVisible(part, false);
    } else if (turnMode == 0) {
        footerPlayer->playRange("layout_footer/layout_footer_switch", 0, 0, 0);
        charaPart = "set_turn_switch:switch_stop_l";
        UiAnime* stop = footerPlayer->playerOfPart(charaPart);
        stop->setPartVisible("button_turn:button_turn_1", false);
        CommonUtil::HideParts(stop, "ui_turn_img_b_%d", 1, 4);
    } else {
        footerPlayer->playRange("layout_footer/layout_footer_normal", 0, 59, 0);
    }
    if (charaPart) {
        footerCharaPlayer = UiAnime::create(DATA);
        footerPlayer->addChildNode(charaPart, footerCharaPlayer);
        playFooterPobbinkaWait();
    }
    // The turn mode is tested again because footerCharaPlayer exists only in modes 1 and 0. The
    // guide arrow is played in every mode.
    listeners.addListener("event_FotterPobbinkaStop", [this](engine::EventCustom*) {
        if (turnMode == 1) {
            footerCharaPlayer->playRange(footerMotion("set_turn_auto/auto_stop_"), 0, -1, 1);
        } else if (turnMode == 0) {
            // The button is taken off before the motion changes and made again on the new one, so
            // that repeated stops do not pile up buttons.
            footerCharaPlayer->removeButtonAll();
            footerCharaPlayer->playRange(footerMotion("set_turn_switch/switch_stop_"), 0, -1, 1);
            footerCharaPlayer->makeButton("button_turn:button_turn_1", nullptr);
        }
        playBoardGuideArrow();
    });
}

void MainWnd::makeButtons() {
    UiPart* pause = layoutPlayer->makeButton("button_puzzle_stop:button_p_1", [this](UiPart*) {
        // A tap while pieces are still being dealt with is dropped, not kept for later.
        if (isTapable() && isMatrixIdle()) openPauseDialog();
    });
    if (pause) buttons_.push_back(pause);
    const bool hasHelp = !GimmickInfo::getInstance()->getGimmickTutorialList().empty();
    if (hasHelp) {
        UiPart* help = layoutPlayer->makeButton("button_puzzle_info", [this](UiPart*) {
            if (!isTapable() || !isMatrixIdle()) return;
            // The index is created before the board is paused, so a failure here leaves the
            // board's status as it was.
            GimmickTutorialIndexDialog* index = GimmickTutorialIndexDialog::create();
            if (!index) return;
            matrix->setStatus(MipoMatrix::STATUS_PAUSED);
            openDialog(
                index,
                [this](EResultCode) {
                    // Closing the help hands the board back to the player; without this it would
                    // stay paused.
                    if (matrix) matrix->setStatus(MipoMatrix::STATUS_WAIT_TAP);
                },
                Z_DIALOG);
        });
        if (help) buttons_.push_back(help);
    } else {
        layoutPlayer->setPartVisible("button_puzzle_info", false);
    }
    UiAnime* arrow = UiAnime::create(DATA);
    std::string arrowMotion = ARROW_PREFIX_R;
    arrowMotion += boardSuffix(boardId);
    arrow->play(arrowMotion, 0);
    arrow->setName("arrow");
    layoutPlayer->addChild(arrow, 1);

    listeners.addListener("event_UpdateItem", [this](engine::EventCustom*) {
        // The map's keys count from 1 and updateItem from 0: slot 1 refreshes item 0.
        for (auto& [slot, badge] : itemButtons) updateItem(slot - 1, false);
    });
    updatePuzzleItemButton();
}

void MainWnd::makeSkillGauge() {
    footerPlayer->changeNullPart("ui_puzzle_skillguage_1");
    // A player without any mipo gets neither gauge nor active button: makeFooter has already
    // hidden "active_3", and skillGauge is not created.
    if (GameManager::getInstance()->getMyPlayerData()->myMipoData.getMyMipoIdList().empty()) {
        footerPlayer->setPartVisible("ui_puzzle_skillguage_base_1", false);
        return;
    }
    footerPlayer->setPartVisible("ch_set_skillbutton:active_3", true);
    playSkillButton(SKILL_BUTTON_WAIT, nullptr);
    skillGauge = GaugeSprite::createWithCell(DATA, DATA, "ui_puzzle_skillguage", "ui_puzzle_skillguage");
    // A gauge that could not be made leaves the button in place, so code using skillGauge has to
    // allow for null.
    if (!skillGauge) return;
    skillGauge->setGauge(0);
    footerPlayer->addChildNode("ui_puzzle_skillguage_1", skillGauge);
}

void MainWnd::listenPlayEvents() {
    listeners.addChargeSkillEventListener([this](int mipoId, engine::Vec2 pos) { playSkillCharge(mipoId, pos); });
    listeners.addListener("event_UseBigwave", [this](engine::EventCustom*) {
        playEffect(
            "ef_puzzle_item", "ef_use_item_over_rainbow_2/over_rainbowdouble_2",
            [this](engine::AnimePlayer*) { clearEffectPlayer(); }, 1, 0, -1);
    });
    listeners.addDeleteMissionEventListener([this](int gimmickId, int, int, engine::Vec2 pos) {
        // Both ends of the key range are included; other gimmicks play no point effect here.
        if (gimmickId >= GIMMICK_BALLOON_KEY_FIRST && gimmickId <= GIMMICK_BALLOON_KEY_LAST)
            playEventPointGet(gimmickId, pos);
    });
    stopEventPoint(true);
    listeners.addListener("event_EnterForeground", [this](engine::EventCustom*) {
        // Pictures come back from the background on their own; only the board's pieces keep state to drop.
        if (matrix) matrix->releaseAllShaderProgramState();
    });
    PuzzleScoreAnimeManager::getInstance()->setPlayAnimeLayer(effectLayer);
    listeners.addListener("event_TapEnd", [this](engine::EventCustom*) { updateSkillBadge(); });
}

void MainWnd::makeMatrix() {
    // Cells stand where the stage's board size puts them.
    MipoCellIndex::setBoardId(boardId);
    matrix = MipoMatrix::createWithOnGameEndCallback([this](EResultCode code) { onGameEnd(code); });
    matrix->setMipoTappedAtUsingItemCallback([this](MipoBase* o) { matrixMipoTappedAtUsingItemCallback(o); });
    matrix->setMipoTappedAtUsingSkillCallback([this](MipoBase* o) { matrixMipoTappedAtUsingSkillCallback(o); });
    matrix->setName("Matrix");
    // The board hangs in the layout, not directly in the window, so its z order counts among the
    // layout's children.
    layoutPlayer->addChild(matrix, Z_MATRIX);
}

void MainWnd::onGardenDrop(int x, int y) {
    // The answer comes later. This reference keeps the window alive until then, and the getParent
    // test below drops the drop effect if the window has left the scene meanwhile.
    engine::RefPtr<MainWnd> self(this);
    GameManager::getInstance()->reqGetDropGardeningMaterial([this, self, x, y](HttpData*) {
        const int id = game()->getDropGardeningMaterialId();
        const int count = game()->getDropGardeningMaterialCount();
        const std::string motion = gardenDropMotion(id);
        // The count only decides whether there is a drop at all; one effect is played for a count
        // of 1 or of 5.
        if (id <= 0 || count <= 0 || motion.empty() || !getParent()) return;
        UiAnime* drop = UiAnime::create(DATA);
        drop->setPosition(engine::Vec2(float(x), float(y)));
        effectLayer->addChild(drop, 100);
        drop->play("anm_eff_garden_drop/" + motion, 1);
        AudioManager::getInstance()->playSE(AudioManager::SE_153);
    });
}

MainWnd::~MainWnd() {
    // The counterpart of loadCarpetTexture in makeBackground.
    ResourcesManager::getInstance()->unloadCarpetTexture();
}

// Idle means that the board waits for a tap or is in the tutorial, and that no cell is queued for
// deletion. The status alone is not enough, as cells can still be pending under it. With no board
// the answer is false; with no deletion manager the status decides.
bool MainWnd::isMatrixIdle() const {
    if (!matrix) return false;
    const int status = matrix->getStatus();
    if (status != MipoMatrix::STATUS_WAIT_TAP && status != MipoMatrix::STATUS_TUTORIAL) return false;
    bool pending = false;
    if (DeleteMipoGroupInfoManager* deletions = matrix->getDeleteGroupInfoManager())
        deletions->forEachCell([&pending](MipoCell*) { pending = true; });
    return !pending;
}

bool MainWnd::getAndroidBackKeyDisable() const {
    return !isMatrixIdle();
}

void MainWnd::onAndroidBackKeyReleased() {
    // Does not test for idleness itself; that condition stands in getAndroidBackKeyDisable.
    openPauseDialog();
}

bool MainWnd::checkHasWnd() const {
    // The layout is searched separately because it sits under the window's player, and children
    // such as the board are added to it.
    return checkHasWndInChildren(this) || (layoutPlayer && checkHasWndInChildren(layoutPlayer));
}

engine::Node* MainWnd::getFooterSprite() const {
    return layoutPlayer ? layoutPlayer->spriteOfPart(FOOTER_PART) : nullptr;
}

UiAnime* MainWnd::getHeaderPlayer() const {
    return layoutPlayer ? layoutPlayer->playerOfPart("layout_header") : nullptr;
}

void MainWnd::setMatrixZOrderOnUI() {
    // With the footer at order 5 the board goes to 6. Without a footer the order stays as it is;
    // resetMatrixZOrder undoes the change.
    if (engine::Node* footer = getFooterSprite()) matrix->setLocalZOrder(footer->getLocalZOrder() + 1);
}

void MainWnd::resetMatrixZOrder() {
    matrix->setLocalZOrder(Z_MATRIX);
}

int MainWnd::getZOrderUnderMatrix() const {
    // Follows the board's present order: after setMatrixZOrderOnUI with a footer at 5, the board
    // is at 6 and this gives 5.
    return matrix->getLocalZOrder() - 1;
}

void MainWnd::showMapHeaderMiniUI() {
    // A second call keeps the header already shown instead of stacking another.
    if (miniHeader) return;
    miniHeader = MapHeaderMiniUI::create();
    if (!miniHeader) return;
    // Just below the stage's header, which keeps to the top edge of a tall screen.
    miniHeader->setPositionY(UIManager::getTopPartGap().height - MINI_HEADER_DROP);
    addChild(miniHeader, Z_MINI_HEADER);
}

void MainWnd::removeMapHeaderMiniUI() {
    if (!miniHeader) return;
    miniHeader->removeFromParent();
    // Cleared so that showMapHeaderMiniUI can make a new one.
    miniHeader = nullptr;
}

engine::Node* MainWnd::lightSprite() const {
    return layoutPlayer ? layoutPlayer->spriteOfPart(LIGHT_PART) : nullptr;
}

void MainWnd::setHeaderZOrder(int z) {
    if (!header) return;
    header->setLocalZOrder(z);
    // Over a dialog's veil the header's art, drawn by the layout under every dialog, rises with it.
    const bool raise = z > Z_HEADER;
    // Nothing to do if the art is already in the wanted state. This also covers a RaisedPart that
    // could not be made: the pointer is then null, and lowering returns here before removing
    // anything.
    if (raise == (raisedHeader != nullptr)) return;
    if (raise) {
        raisedHeader = RaisedPart::create(layoutPlayer, "layout_header");
        // Order -1 puts the art behind the header's other children of order 0 and above.
        if (raisedHeader) header->addChild(raisedHeader, -1);
    } else {
        // Once the node is destroyed, its destructor makes the part visible in the layout again.
        raisedHeader->removeFromParent();
        raisedHeader = nullptr;
    }
}
