// What the collection window opens over itself (piece and room details, the garden, the level-up chain),
// the game events it answers, the end of a drag when the app leaves the foreground, and its tutorial hooks.
#include "Core/GameManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/MipoMast.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Feature/Collection/MplistBgDetailDialog.h"
#include "Feature/Collection/MplistDetailDialogs.h"
#include "Feature/Garden/GardenMainDialog.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiServices.h"

namespace {

// Opens the collection window's dialogs and decides what follows when each one closes. A result
// code is turned into a step of 1 or -1, and that step picks the neighbouring piece or room, whose
// dialog is opened in turn, so paging is a chain of new dialogs. The event listeners feed the same
// openers and reload the window when the data behind it changes. Tutorial steps run through the
// hooks at the end, and closing certain dialogs replays the step that is current by then.
void playCurrentStep(BaseWnd* wnd) {
    UiServices& services = UiServices::get();
    if (services.isTutorialPlaying()) wnd->playTutorial(services.tutorial.currentId());
}

}  // namespace

// Walks mipoList from the piece's place and skips undelivered ones. With ids 3, 8, 5, 9 and 5
// undelivered, step 1 from 8 gives 9, and step -1 from 3 leaves the list and gives 0. A step of 0
// must not be passed, as the second loop would then never move on.
int MipoListWnd::neighbourDeliveredMipo(int mipoId, int step) const {
    MipoInfo* info = GameManager::getInstance()->getMipoInfo();
    const int size = static_cast<int>(mipoList.size());
    int at = -1;
    for (int i = 0; i < size; ++i) {
        if (mipoList[i]->mipoId == mipoId) {
            at = i;
            if (step > 0) break;
        }
    }
    if (at < 0) return 0;
    for (int i = at + step; i >= 0 && i < size; i += step) {
        if (info->isDelivered(mipoList[i]->mipoId)) return mipoList[i]->mipoId;
    }
    return 0;
}

// Ownership picks the dialog class, and it is checked anew for each page because a delivered
// neighbour need not be owned. The neighbour is looked up when the dialog closes, so it follows
// the list order of that moment.
void MipoListWnd::openMipoDetailDialog(int mipoId, int openKind) {
    const bool owned = GameManager::getInstance()->getMyPlayerData()->getPlayerMipoData(mipoId) != nullptr;
    BaseWnd* dialog = owned ? static_cast<BaseWnd*>(MplistDetailDialog::createWithMipoId(mipoId, openKind))
                            : MplistUnGainedDetailDialog::createWithMipoId(mipoId, openKind);
    if (!dialog) return;
    // The counted reference keeps the window alive until the dialog's callback has run.
    engine::RefPtr<MipoListWnd> self(this);
    openDialog(
        dialog,
        [self, mipoId](EResultCode code) {
            const int step = code == RESULT_NEXT_PAGE ? 1 : code == RESULT_CLOSE ? -1 : 0;
            if (!step) return;
            if (const int next = self->neighbourDeliveredMipo(mipoId, step))
                self->openMipoDetailDialog(next, step > 0 ? 2 : 1);
        },
        getZOrderForOpenShopDialog(), getDstForOpenShopDialog());
}

// Pages by an index remembered at opening, not by id. A room that is not in bgList leaves it at
// -1, so its dialog opens but cannot page.
void MipoListWnd::openBgDetailDialog(int mipoId, int openKind) {
    int at = -1;
    for (size_t i = 0; i < bgList.size(); ++i)
        if (bgList[i]->getMipoId() == mipoId) at = static_cast<int>(i);
    MplistBgDetailDialog* dialog = MplistBgDetailDialog::createWithMipoId(mipoId, openKind);
    if (!dialog) return;
    engine::RefPtr<MipoListWnd> self(this);
    openDialogToFront(dialog, [self, at](EResultCode code) {
        const int step = code == RESULT_NEXT_PAGE ? 1 : code == RESULT_CLOSE ? -1 : 0;
        const int next = at + step;
        // The list may have changed under the dialog; no wrap-around at either end.
        if (!step || at < 0 || next < 0 || next >= static_cast<int>(self->bgList.size())) return;
        self->openBgDetailDialog(self->bgList[next]->getMipoId(), step > 0 ? 2 : 1);
    });
}

// openKind 0 opens at the given line and step; any other value marks a page turn, for which both
// are ignored and passed as 0.
void MipoListWnd::openGardenMainDialog(int mipoId, int openKind, int lineNo, int stepNo) {
    GardenMainDialog* dialog = openKind != 0 ? GardenMainDialog::createWithMipoId(mipoId, openKind)
                                             : GardenMainDialog::createWithMipoId(mipoId, lineNo, stepNo);
    if (!dialog) return;
    engine::RefPtr<MipoListWnd> self(this);
    openDialogToFront(dialog, [self, mipoId](EResultCode code) {
        const int step = code == RESULT_NEXT_PAGE ? 1 : code == RESULT_CLOSE ? -1 : 0;
        if (step) {
            if (const int next = self->neighbourDeliveredMipo(mipoId, step))
                self->openGardenMainDialog(next, step > 0 ? 2 : 1, 0, 0);
            return;
        }
        // Reached only when the dialog closes without paging, so a tutorial does not resume
        // between two pages.
        if (UiServices::get().isTutorialPlaying()) self->playTutorial(UiServices::get().tutorial.currentId());
    });
}

// Confirmation and result alternate: closing the result asks again as long as the piece can still
// level up. The reload comes right after the result dialog is opened and does not wait for it to
// close.
void MipoListWnd::openMipoLevelUpConfirmDialog(int mipoId) {
    MplistLevelUpConfirmDialog* confirm = MplistLevelUpConfirmDialog::createWithMipoId(mipoId);
    if (!confirm) return;
    engine::RefPtr<MipoListWnd> self(this);
    openDialogToFront(confirm, [self, mipoId](EResultCode code) {
        if (code != RESULT_OK) return;
        MplistLevelUpDialog* result = MplistLevelUpDialog::createWithMipoId(mipoId);
        if (!result) return;
        self->openDialogToFront(result, [self, mipoId](EResultCode) {
            if (GameManager::getInstance()->getMyPlayerData()->isMipoLevelupAble(mipoId))
                self->openMipoLevelUpConfirmDialog(mipoId);
        });
        self->reloadWnd();
    });
}

void MipoListWnd::registerListeners() {
    events_.addListener(GameEvent::EDIT_MPLST_MY_MIPO, [this](engine::EventCustom*) {
        // The player data takes over the slots at once; formationChanged records that the server
        // has yet to receive them.
        GameManager::getInstance()->getMyPlayerData()->setMyMipoData(myMipoManager.getMyMipoIdList());
        formationChanged = true;
    });
    events_.addMipoLevelUpButtonPushedEventListener([this](int mipoId) {
        if (isTapable()) openMipoLevelUpConfirmDialog(mipoId);
    });
    events_.addListener(GameEvent::UPDATE_COIN, [this](engine::EventCustom*) { reloadWnd(); });
    events_.addListener(GameEvent::CLOSE_DIALOG_MIPO_LEVEL_UP, [this](engine::EventCustom*) { reloadWnd(); });
    events_.addListener(GameEvent::OPEN_BG_DETAIL, [this](engine::EventCustom* event) {
        // While a tutorial plays, room details stay shut until the room tutorial has been
        // completed.
        if (!TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::TUTORIAL_ROOM) &&
            TutorialManager::getInstance()->isPlaying())
            return;
        const engine::Value& value = EventManager::valueOf(event);
        if (!value.isNull()) openBgDetailDialog(value.asInt(), 0);
    });
    events_.addOpenGardenMainEventListener([this](int mipoId, int lineNo, int stepNo) {
        if (!formationChanged) {
            openGardenMainDialog(mipoId, 0, lineNo, stepNo);
            return;
        }
        // An unsent formation goes to the server first and the garden opens from the completion.
        // The flag is cleared before sending, so an edit made while waiting sets it again and is
        // not lost.
        formationChanged = false;
        engine::RefPtr<MipoListWnd> self(this);
        setMyMipoDataToServer(
            [self, mipoId, lineNo, stepNo] { self->openGardenMainDialog(mipoId, 0, lineNo, stepNo); });
    });
    // The room book keeps its pictures in the chosen order, so the rebuilt list is put back into it.
    events_.addListener(GameEvent::UPDATE_BACKGROUND_DATA, [this](engine::EventCustom*) {
        updateBackgroundDataList();
        sortBg(bgSortId);
        // Mode 1 is the room book; with the piece book showing, only the data is refreshed.
        if (bookMode == 1) reloadList();
    });
    events_.addListener(GameEvent::GARDENING_RESULT, [this](engine::EventCustom*) { reloadWnd(); });
    events_.addListener(GameEvent::TUTORIAL_COMPLETED, [this](engine::EventCustom* event) {
        const engine::Value& value = EventManager::valueOf(event);
        if (!value.isNull() && value.asInt() == TutorialManager::GARDEN_TUTORIAL_ID) reloadWnd();
    });
}

void MipoListWnd::registerAppListeners() {
    // Several of these events can arrive for one interruption. The first ends the drag and clears
    // dragImage, so the following ones return early.
    for (const char* name : {GameEvent::RESIGN_ACTIVE, GameEvent::ENTER_BACKGROUND, GameEvent::ENTER_FOREGROUND})
        events_.addListener(name, [this](engine::EventCustom*) { endMipoDrag(); });
}

void MipoListWnd::endMipoDrag() {
    if (bookMode != 0 || !isTapable() || !dragImage || !mipoDragEnabled) return;
    // No touch comes with these events, so the piece stored when the drag started stands in for
    // the touched one.
    endDragCommon(draggedMipo);
}

// In step 4301 the button is a companion, and its tap opens the detail dialog. The tutorial goes
// on when that dialog closes, so the listener is needed for one time only.
void MipoListWnd::setUpButtonTutorial(int stepId) {
    if (stepId != 4301) return;
    events_.addOneTimeListener(GameEvent::CLOSE_DIALOG_MIPO_DETAIL,
                               [this](engine::EventCustom*) { playCurrentStep(this); });
}

// Step 4201 highlights a part that is not to be pressed, so it has a focus part but no button.
UiPart* MipoListWnd::getButtonForTutorial(int stepId) {
    int focus = 0;
    if (stepId == 4201) return nullptr;
    return getTutorialFocusPart(stepId, focus);
}

// focusAnime is written only for steps that choose a size; otherwise the caller's value stays. A
// null result means there is nothing to focus, as in step 4301 with no companion set.
UiPart* MipoListWnd::getTutorialFocusPart(int stepId, int& focusAnime) {
    switch (stepId) {
        case 1001:
            focusAnime = FOCUS_ANIME_SMALL;
            return player_->spriteOfPart("button_mplist_close");
        case 4201:
            return otomoAreaPlayer ? otomoAreaPlayer->spriteOfPart("set_status_1") : nullptr;
        case 4301: {
            const std::vector<int> ids = myMipoManager.getMyMipoIdList();
            Mipo* first = ids.empty() ? nullptr : myMipoManager.getMyMipo(ids.front());
            if (!first) return nullptr;
            focusAnime = FOCUS_ANIME_MIDDLE;
            return first->getButtonSprite();
        }
        case 4621:
            focusAnime = FOCUS_ANIME_SMALL;
            return player_->spriteOfPart("button_mplist_change");
        case 4631:
            focusAnime = FOCUS_ANIME_SMALL;
            return player_->spriteOfPart("button_mplist_card");
        default:
            return nullptr;
    }
}

void MipoListWnd::buttonTutorialCallback(int stepId) {
    TutorialManager::getInstance()->advanceTutorial();
    // Only this step continues at once. Step 4301 waits for its dialog to close.
    if (stepId == 4621) playTutorial(UiServices::get().tutorial.currentId());
}
