#include "UI/LoadModalWnd.h"

#include <cstdio>

#include "App/ClearTextureCacheScene.h"
#include "Engine/Anime/AnimeDataStore.h"

namespace {
LoadingDialog* current = nullptr;  // held by the dialog layer
int nestedReferences = 0;          // the references the nested opens added
}  // namespace

// --- Busy overlay ------------------------------------------------------------------------------------

LoadingDialog* LoadingDialog::create() {
    return engine::createWithInit<LoadingDialog>();
}

std::string LoadingDialog::getSsbpPath() {
    // The overlay stays up across scene changes, so its data is never freed by the transition.
    ClearTextureCacheScene::addSsbpDataRetain("ui/ui_loading.ssbp", true);
    return "ui/ui_loading.ssbp";
}

void LoadingDialog::onExit() {
    if (current == this) {
        current = nullptr;
        for (; nestedReferences > 0; --nestedReferences) autorelease();
    }
    NoTutorialBaseDialog::onExit();
}

void LoadModalWnd::open() {
    if (current && current->getReferenceCount() != 0) {
        current->retain();
        ++nestedReferences;
        return;
    }
    LoadingDialog* dialog = LoadingDialog::create();
    engine::Node* layer = BaseDialog::getDialogLayer();
    if (!dialog || !layer) return;
    current = dialog;
    nestedReferences = 0;
    layer->addChild(dialog);
    dialog->open(nullptr);
}

void LoadModalWnd::close() {
    if (!current) return;
    if (current->getReferenceCount() > 2) {
        current->release();
        --nestedReferences;
        return;
    }
    LoadingDialog* dialog = current;
    dialog->removeFromParent();
    current = nullptr;
}

bool LoadModalWnd::isShow() {
    return current != nullptr;
}

LoadingDialog* LoadModalWnd::getCurrent() {
    return current;
}

// --- Wait dialog -------------------------------------------------------------------------------------

WaitDialog* WaitDialog::create() {
    return engine::createWithInit<WaitDialog>();
}

bool WaitDialog::init() {
    if (!NoTutorialBaseDialog::init()) return false;
    second_ = 5;
    return true;
}

void WaitDialog::setSecond(int n) {
    UiAnime* time = player_ && player_->hasPart("anm_wait_time") ? player_->playerOfPart("anm_wait_time") : nullptr;
    if (!time) return;
    // TODO(CommonUtil): CommonUtil::SetNumberCellCenter(player, value, NumberSprite::TYPE 7); until the number
    // cells land, the single digit of the count is put on the part directly.
    char cell[16];
    std::snprintf(cell, sizeof cell, "num_w_%d", n < 0 ? 0 : n % 10);
    time->setPartCell("num_set_wait", "ui_common_num", cell);
}

void WaitDialog::onEnter() {
    NoTutorialBaseDialog::onEnter();
    setSecond(second_);
    UiAnime* time = player_ && player_->hasPart("anm_wait_time") ? player_->playerOfPart("anm_wait_time") : nullptr;
    if (time) time->setEndCallback([this](engine::AnimePlayer*) { countDown(); });
}

void WaitDialog::countDown() {
    if (second_ <= 0) {
        close(RESULT_OK);
        return;
    }
    --second_;
    setSecond(second_);
    for (const char* part : {"anm_wait_loop", "anm_wait_time"}) {
        if (!player_->hasPart(part)) continue;
        UiAnime* nested = player_->playerOfPart(part);
        nested->play(nested->getPackName() + "/" + nested->getMotionName(), 1);
    }
    if (second_ <= 0) close(RESULT_OK);
}

WaitDialog* WaitDialog::showMessageDialog(ResultCallback callback) {
    WaitDialog* dialog = create();
    engine::Node* layer = BaseDialog::getDialogLayer();
    if (!dialog || !layer) return nullptr;
    layer->addChild(dialog);
    dialog->open(std::move(callback));
    return dialog;
}
