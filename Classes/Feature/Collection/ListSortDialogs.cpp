// The order pickers of the piece book and the room book: their four options, the one in force on the top button
// and highlighted, not pickable, in the list.
#include "Feature/Collection/ListSortDialogs.h"

#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Engine/Base/Readied.h"
#include "Util/TextLook.h"

namespace {

// Builds an order picker and hands the pick back through the dialog itself. Both create functions
// go through createSorter to initWithSortId, which fills the top button and then the list, taking
// the texts' key from optionKey and the list's part from getMotionName of the concrete class. A
// pick writes sortId and closes with RESULT_OK, so the opener reads the choice from the dialog.
constexpr float FONT_SIZE = 23;

std::string optionText(const char* key, int option) {
    const std::string name = printed(key, option);
    return getLocalizedString(name);
}

template <class Dialog>
Dialog* createSorter(int sortId) {
    return engine::readied(new Dialog(), &Dialog::initWithSortId, sortId);
}

}  // namespace

bool ListSortDialog::initWithSortId(int chosen) {
    if (!BaseDialog::init()) return false;
    // Set before the texts and buttons are made: the top label shows it and the loop compares each
    // option with it.
    sortId = chosen;
    if (UiPart* top = player_->makeButton("button_sort", [this](UiPart*) { closeIfTapable(RESULT_CANCEL); }))
        buttons_.push_back(top);
    if (UiAnime* label = player_->playerOfPart("button_sort"))
        label->setSystemText("ui_systemfont_sort", optionText(optionKey(), sortId), FONT_SIZE, text_look::INK);

    // Without the list part the dialog still opens, with the top button alone.
    if (!player_->hasPart(getMotionName())) return true;
    UiAnime* list = player_->playerOfPart(getMotionName());
    if (!list) return true;
    for (int option = 0; option < OPTION_COUNT; ++option) {
        // Options count from 0 and parts from 1: option 3 is on button_sort_list_4.
        const std::string part = "button_sort_list_" + std::to_string(option + 1);
        UiPart* button = list->makeButton(part, [this, option](UiPart*) {
            // Checked before sortId is written, so a tap that comes while the dialog takes none
            // cannot change the result.
            if (!isTapable()) return;
            sortId = option;
            closeIfTapable(RESULT_OK);
        });
        if (button) buttons_.push_back(button);
        if (UiAnime* face = list->playerOfPart(part)) {
            engine::Label* label = face->setSystemText("ui_systemfont_sort", optionText(optionKey(), option), FONT_SIZE,
                                                       option == sortId ? text_look::ACCENT : text_look::INK,
                                                       engine::TextHAlignment::LEFT);
            if (label && option == sortId) label->enableBold();
        }
        if (option == sortId) list->enabledButton(part, false);
    }
    return true;
}

MipoListSortDialog* MipoListSortDialog::createWithSortId(int sortId) {
    return createSorter<MipoListSortDialog>(sortId);
}

BgListSortDialog* BgListSortDialog::createWithSortId(int sortId) {
    return createSorter<BgListSortDialog>(sortId);
}
