// The shared message box's building on entry: title, wrapped message lines and its close or OK and cancel
// buttons, with the shortcuts that open a message over the running scene or an error that leads to the title.
#include "UI/CommonDialog.h"

#include <cstdio>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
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
    bool small = lines_.size() <= 3;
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
    texts->addChildNode("systemfont_title", makeLabel(title_, 30, {150, 80, 20}), 0);
    // A box asked without a title shows no blank title bar.
    texts->setPartVisible("title_bar", !title_.empty());
    for (size_t i = 0; i < lines_.size() && i < MAX_LINES; ++i) {
        char part[32];
        std::snprintf(part, sizeof part, "systemfont_%d", int(i) + 7);
        texts->addChildNode(part, makeLabel(lines_[i], LINE_FONT_SIZE, text_look::INK), 0);
    }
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
