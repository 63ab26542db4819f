// The orders of the collection's two lists, the sort button's label and the round trip through the sort
// dialogs.
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Collection/ListSortDialogs.h"
#include "Feature/Collection/MipoListRules.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Util/TextLook.h"

namespace {

// Both sorts take this as their release test, so pieces and rooms are judged by the same rule.
bool delivered(int mipoId) {
    return GameManager::getInstance()->getMipoInfo()->isDelivered(mipoId);
}

// Builds the text key from the format and the kind, so kind 3 with the piece format asks for
// LS_TEXT_MIPO_SORT_3. A missing window or button part makes this a quiet no-op.
void writeSortLabel(UiAnime* window, const char* format, int kind) {
    UiAnime* button = window ? window->playerOfPart("button_sort") : nullptr;
    if (!button) return;
    const std::string key = printed(format, kind);
    button->setSystemText("ui_systemfont_sort", getLocalizedString(key), 23, text_look::INK);
}

}  // namespace

// The score comes in through a callback on the player's data, which leaves the sort rule itself
// free of the managers.
void MipoListWnd::sortMipo(int kind) {
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    mplist::sortMipo(mipoList, kind, delivered, [player](int id) { return player->getMipoScore(id); });
}

void MipoListWnd::sortBg(int kind) {
    MipoInfo* info = GameManager::getInstance()->getMipoInfo();
    // The callback returns a reference and so cannot report a missing master as null; it throws
    // instead.
    mplist::sortBg(bgList, kind, delivered, [info](int id) -> const MipoMast& {
        const MipoMast* mast = info->getMipoMast(id);
        if (!mast) throw std::out_of_range("no piece master for room " + std::to_string(id));
        return *mast;
    });
}

// Mode 1 is the room list; every other mode sorts the pieces. The label and the dialog choose by
// the same test, so change them together.
void MipoListWnd::sortList() {
    if (bookMode == 1)
        sortBg(bgSortId);
    else
        sortMipo(mipoSortId);
}

void MipoListWnd::setSortMipoText(int kind) {
    writeSortLabel(player_, "LS_TEXT_MIPO_SORT_%d", kind);
}

void MipoListWnd::setSortBgText(int kind) {
    writeSortLabel(player_, "LS_TEXT_BG_SORT_%d", kind);
}

void MipoListWnd::setSortText() {
    if (bookMode == 1)
        setSortBgText(bgSortId);
    else
        setSortMipoText(mipoSortId);
}

void MipoListWnd::openSortDialog() {
    engine::RefPtr<ListSortDialog> dialog;
    if (bookMode == 1)
        dialog = BgListSortDialog::createWithSortId(bgSortId);
    else
        dialog = MipoListSortDialog::createWithSortId(mipoSortId);
    // No dialog means no change: the sort id, label and list stay as they are.
    if (!dialog) return;
    // Keeps the window alive for as long as the dialog holds the callback.
    engine::RefPtr<MipoListWnd> self(this);
    // The dialog is still alive while its result is handed over; holding it here would keep it for ever.
    ListSortDialog* picker = dialog.get();
    openDialogToFront(picker, [self, picker](EResultCode code) {
        // Any other result leaves the stored order untouched.
        if (code != RESULT_OK) return;
        (self->bookMode == 1 ? self->bgSortId : self->mipoSortId) = picker->sortId;
        // The chosen id is stored before this, because both the label and the sort read it back.
        // The reload comes last so that it meets the list in its new order.
        self->setSortText();
        self->sortList();
        self->reloadList();
    });
}
