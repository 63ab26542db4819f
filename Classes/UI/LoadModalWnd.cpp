// The busy overlay's nested open and close around its one loading dialog, and the wait dialog's countdown from
// 5 to its own close.
#include "UI/LoadModalWnd.h"

#include "Engine/Anime/AnimeDataStore.h"
#include "UI/ClearTextureCacheScene.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"

namespace {
LoadingDialog* current = nullptr;  // held by the dialog layer
// Kept apart from the dialog's own reference count so that onExit gives back just what the nested
// opens took. A fresh open sets it back to 0.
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
    // An earlier dialog that leaves late must not clear the state of a newer one.
    if (current == this) {
        current = nullptr;
        // The references go back through autorelease, not release, so that the dialog outlives the
        // rest of its own onExit.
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
    // Set only once both the dialog and the layer exist, so a failed open leaves the overlay state
    // as it was.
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
    // The local pointer is needed because leaving the scene runs onExit, which already clears
    // current.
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
    if (engine::AnimePlayer* digits = time->getNestedPlayer("num_set_wait"))
        CommonUtil::SetNumberCellCenter(digits, n, NumberSprite::TYPE_7);
}

void WaitDialog::onEnter() {
    NoTutorialBaseDialog::onEnter();
    // The digits are set before the first run of the time part, so the dialog starts on the 5 from
    // init().
    setSecond(second_);
    UiAnime* time = player_ && player_->hasPart("anm_wait_time") ? player_->playerOfPart("anm_wait_time") : nullptr;
    if (time) time->setEndCallback([this](engine::AnimePlayer*) { countDown(); });
}

// Runs at each end of the time part. From 5 the ends show 4, 3, 2, 1 and 0, and the fifth end
// closes the dialog with RESULT_OK.
void WaitDialog::countDown() {
    // The step that reaches 0 also restarts the time part, so its end may call in once more; this
    // keeps the count from going below 0.
    if (second_ <= 0) {
        close(RESULT_OK);
        return;
    }
    --second_;
    setSecond(second_);
    for (const char* part : {"anm_wait_loop", "anm_wait_time"}) {
        if (!player_->hasPart(part)) continue;
        UiAnime* nested = player_->playerOfPart(part);
        // Each part plays its current motion again for one run, and the end of the time part's run
        // drives the next count.
        nested->play(nested->getPackName() + "/" + nested->getMotionName(), 1);
    }
    if (second_ <= 0) close(RESULT_OK);
}

// Returns null when there is no dialog or no dialog layer; the callback is then never called, so
// the caller must not wait for it.
WaitDialog* WaitDialog::showMessageDialog(ResultCallback callback) {
    WaitDialog* dialog = create();
    engine::Node* layer = BaseDialog::getDialogLayer();
    if (!dialog || !layer) return nullptr;
    layer->addChild(dialog);
    dialog->open(std::move(callback));
    return dialog;
}
