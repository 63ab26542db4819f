// The shared message box's building on entry: title, wrapped message lines and its close or OK and cancel
// buttons, with the shortcuts that open a message over the running scene or an error that leads to the title.
#include "UI/CommonDialog.h"

#include <algorithm>

#include "Core/Printed.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
#include "UI/UiListBaseDialog.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

struct ButtonRow {
    const char* part;
    EResultCode code;
};
constexpr ButtonRow OK_CANCEL_BUTTONS[] = {{"button_common:cancel", RESULT_CANCEL}, {"button_common:ok", RESULT_OK}};
constexpr ButtonRow CLOSE_BUTTONS[] = {{"button_common:close", RESULT_OK}};
constexpr int TITLE_FONT_SIZE = 34;
constexpr size_t SMALL_LINES = 3;
constexpr float LINE_STEP = 44;  // the layout's line parts are this far apart

engine::Label* makeLabel(const std::string& text, float size, engine::Color3B color) {
    return CommonUtil::MakeLabel(text, {0.5f, 0.5f}, size, color);
}

}  // namespace

CommonDialog* CommonDialog::createWithType(TYPE type) {
    return engine::readied(new CommonDialog(), &CommonDialog::initWithType, type);
}

CommonDialog* CommonDialog::createWithMessage(const std::string& message, const std::string& title, const TYPE& type) {
    return engine::readied(new CommonDialog(), &CommonDialog::initWithMessage, message, title, type);
}

bool CommonDialog::initWithType(TYPE type) {
    if (!BaseDialog::init()) return false;
    type_ = type;
    return true;
}

bool CommonDialog::initWithMessage(const std::string& message, const std::string& title, TYPE type) {
    if (!BaseDialog::init()) return false;
    type_ = type;
    title_ = title;
    message_ = message;
    return true;
}

void CommonDialog::onEnter() {
    NoTutorialBaseDialog::onEnter();
    if (getPlayer()) return;  // built on the first entry only
    lines_ = CommonUtil::SplitText(message_, LINE_FONT_SIZE, LINE_WIDTH);
    bool small = lines_.size() <= SMALL_LINES;
    bool okCancel = type_ != TYPE_CLOSE;
    std::string motion = std::string(small ? "dlg_system_xs_" : "dlg_system_s_") + (okCancel ? "2" : "1");
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp");
    initPlayer("ui_menu_main", "anm_dlg_system", motion);

    // Not in the window's button list, so switching a window's buttons off leaves the box working.
    for (const ButtonRow& row : okCancel
                                    ? std::vector<ButtonRow>(std::begin(OK_CANCEL_BUTTONS), std::end(OK_CANCEL_BUTTONS))
                                    : std::vector<ButtonRow>(std::begin(CLOSE_BUTTONS), std::end(CLOSE_BUTTONS))) {
        EResultCode code = row.code;
        player_->makeButton(
            row.part, [this, code](UiPart*) { close(code); }, true, false);
    }

    UiAnime* texts = player_->playerOfPart(std::string("dlg_system:") + (small ? "dlg_system_xs_1" : "dlg_system_s_1"));
    if (!texts) return;
    // White in the ink's outline on the pink ribbon, as every dialog writes its title.
    texts->addChildNode("systemfont_title", text_look::onPlate(makeLabel(title_, TITLE_FONT_SIZE, {}), 4), 0);
    // A box asked without a title shows no blank title bar.
    texts->setPartVisible("title_bar", !title_.empty());
    for (size_t i = 0; i < lines_.size() && i < MAX_LINES; ++i) {
        const std::string part = printed("systemfont_%d", int(i) + 7);
        texts->addChildNode(part, makeLabel(lines_[i], LINE_FONT_SIZE, text_look::INK), 0);
    }
    // The panel holds three lines (six in the tall one); a shorter message leaves no blank lines under it, the
    // buttons coming up with the panel's bottom.
    const size_t room = small ? SMALL_LINES : MAX_LINES;
    const size_t shown = std::clamp<size_t>(lines_.size(), 1, room);
    fitPanelToSpare(float(room - shown) * LINE_STEP, player_,
                    {{texts, {"panel"}, {}, {}},
                     {player_, {}, {"button_common:close", "button_common:ok", "button_common:cancel"}, {}}});
}

CommonDialog* CommonDialog::showMessageDialog(const std::string& message, const std::string& title, TYPE type,
                                              ResultCallback callback) {
    CommonDialog* dialog = createWithType(type);
    engine::Node* layer = getDialogLayer();
    if (!dialog || !layer) return nullptr;
    dialog->setTitle(title);
    dialog->setMessage(message);
    layer->addChild(dialog);
    dialog->open(std::move(callback));
    return dialog;
}

CommonDialog* CommonDialog::showErrorMessage(const std::string& message, const std::string& title) {
    return showMessageDialog(message, title, TYPE_CLOSE, [](EResultCode) { UiServices::get().goToTitle(); });
}
