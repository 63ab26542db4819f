// A dialog's making from its subclass's answers, its buttons with their close codes, its opening sound, and its
// opening inside a window or on the scene's dialog layer, guarded against a repeated tap.
#include "UI/BaseDialog.h"

#include "Core/GameManager.h"
#include "Data/Info/MapInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/MapMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Render/Label.h"
#include "UI/LoadModalWnd.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

// Builds a dialog by asking virtual getters for its animation data, buttons and texts, then opens
// it with a sound. initWithCode loads the project, creates the player and only then attaches
// buttons and labels, since both need the player's parts. Each button closes the window with the
// code from its row. The static helpers open a window on the running scene's dialog layer, and
// openWithPreventRepeatTap locks taps around a delayed action.
bool BaseDialog::init() {
    return initWithCode(0);
}

UiAnime* BaseDialog::playerOfRow(const char* layout) {
    if (!player_) return nullptr;
    if (!layout) return player_;
    // An unknown layout gives null, which the button and text steps treat as a row to skip.
    if (!player_->hasPart(layout)) return nullptr;
    return player_->playerOfPart(layout);
}

bool BaseDialog::initWithCode(ECreateCode code) {
    if (!BaseWnd::initWithCode(code)) return false;
    ssbpPath_ = getSsbpPath();
    dataKey_ = getDataKey();
    packName_ = getSsaeName();
    motionName_ = getMotionName();
    // The project has to be added before the isLoaded check below, which would otherwise turn down
    // a dialog that brings its own data.
    if (!ssbpPath_.empty()) engine::AnimeDataStore::getInstance().addData(ssbpPath_);
    // An empty key is a valid answer: the dialog succeeds without player, buttons or texts from
    // these getters.
    if (dataKey_.empty()) return true;
    // Without its project the dialog would open with no buttons to leave it by.
    if (!engine::AnimeDataStore::getInstance().isLoaded(dataKey_)) return false;

    std::vector<ButtonResult> buttons;
    // The button rows are asked for before initPlayer runs and the text rows after it, so an
    // override of getButtonSettings cannot count on the player made here.
    getButtonSettings(buttons);
    initPlayer(dataKey_, packName_, motionName_);
    for (const ButtonResult& row : buttons) makeButtonWithResultCode(playerOfRow(row.layout), row.button, row.code);

    std::vector<TextArea> texts;
    getTextAreaSettings(texts);
    for (const TextArea& row : texts) {
        UiAnime* player = playerOfRow(row.layout);
        if (!player || !player->hasPart(row.part)) continue;
        player->addChildNode(row.part, CommonUtil::MakeLabel(row.text, {0, 0.5f}, 18, text_look::INK));
    }
    return true;
}

void BaseDialog::updateMaxFriendCountUpVisible(UiAnime* player, const std::string& part) {
    if (!player) return;
    GameManager* game = GameManager::getInstance();
    const int mapId = game->getMyPlayerData()->lastUnlockedNormalMapId;
    const MapMast* now = game->getMapInfo()->getMapMast(mapId);
    const MapMast* next = game->getMapInfo()->getMapMast(mapId + 1);
    // With map 4 last unlocked, maps 4 and 5 are compared: limits of 50 and 52 show the part,
    // equal limits hide it. If either map has no entry, as after the last one, it is hidden too.
    player->setPartVisible(part, now && next && next->maxGameFriendCount > now->maxGameFriendCount);
}

void BaseDialog::makeButtonWithResultCode(UiAnime* player, const std::string& part, EResultCode code) {
    if (!player || !player->hasPart(part)) return;
    UiPart* button = player->makeButton(
        part, [this, code](UiPart*) { closeIfTapable(code); }, true, false);
    if (button) buttons_.push_back(button);
}

void BaseDialog::playDialogSE(bool open) {
    UiServices::get().playSE(int(open ? UiSE::Open : UiSE::Close));
}

void BaseDialog::open(ResultCallback callback) {
    BaseWnd::open(std::move(callback));
    playDialogSE(true);
}

void BaseDialog::reOpen() {
    BaseWnd::reOpen();
    playDialogSE(true);
}

void BaseDialog::reOpen(const std::string& start, const std::string& end) {
    BaseWnd::reOpen(start, end);
    playDialogSE(true);
}

engine::Node* BaseDialog::getDialogLayer() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    // The first child of the scene that keeps a dialog layer by name, as every scene layer does.
    for (engine::Node* child : scene->getChildren()) {
        if (engine::Node* layer = child->getChildByName(DIALOG_LAYER_NAME)) return layer;
    }
    // A scene whose children hold no such layer serves as the parent itself, so null comes back
    // only when no scene is running.
    return scene;
}

void BaseDialog::openDialog(BaseWnd* dialog, ResultCallback callback, int z) {
    engine::Node* layer = getDialogLayer();
    // With no dialog or no layer nothing opens, and the callback is dropped without being called.
    if (!dialog || !layer) return;
    CommonUtil::AdjustDialogYforIPhoneX(layer, dialog);
    layer->addChild(dialog, z);
    dialog->open(std::move(callback));
}

void BaseDialog::openWithPreventRepeatTap(std::function<void()> action) {
    // The first tap clears the flag, so a repeat returns here until the two-second delay sets it
    // again.
    if (!isTapable()) return;
    setTapable(false);
    LoadModalWnd::open();
    CommonUtil::Delay(
        this,
        [this] {
            LoadModalWnd::close();
            setTapable(true);
        },
        2.0f);
    // Both delays start together, so the action runs at 0.2 s and the overlay closes at 2 s, about
    // 1.8 s later, whether or not the action's work has finished.
    CommonUtil::Delay(this, std::move(action), 0.2f);
}
