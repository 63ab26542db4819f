// The tutorial's nickname entry: the name box with its default, and the name sent to the server on OK.
#include "Feature/Profile/ProfileSetUserNameDialog.h"

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/UserDefaultKey.h"
#include "Engine/Base/Clock.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "Net/HttpInfo.h"
#include "UI/CommonDialog.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// Takes a nickname along one path: init() builds the box and its hint label, the edit box
// callbacks switch the hint, and the OK button leads to onOk(), where NicknameCheck decides. A
// refused name shows a message and leaves the dialog open for another try. An accepted one locks
// the dialog and is sent, and the answer closes it.
const engine::Vec2 MIDDLE_LEFT(0, 0.5f);
constexpr const char* NAME_PART = "systemfont_nickname";

void refuse(const char* message) {
    CommonDialog::showMessageDialog(getLocalizedString(message), getLocalizedString("LS_TEXT_NICKNAME"),
                                    CommonDialog::TYPE_CLOSE, nullptr);
}

}  // namespace

ProfileSetUserNameDialog* ProfileSetUserNameDialog::create() {
    return engine::createWithInit<ProfileSetUserNameDialog>();
}

// Two digits keep the name at eight letters, which is NicknameCheck::MAX_LETTERS: 7 gives
// Rookie07. A number above 99 would make it longer.
std::string ProfileSetUserNameDialog::defaultName(int number) {
    return printed("Rookie%02d", number);
}

bool ProfileSetUserNameDialog::init() {
    if (!BaseDialog::init()) return false;
    UiAnime* content = player_ ? player_->playerOfPart(LAYOUT) : nullptr;
    if (!content) return true;
    if (content->hasPart(NAME_PART)) {
        // The hint is a label of its own beneath the box, at order 0 against 1, so the delegate
        // callbacks have to hide and show it.
        placeholder_ =
            CommonUtil::MakeLabel(getLocalizedString("LS_MSG_TAP_HERE_TO_ENTER"), MIDDLE_LEFT, 24, text_look::INK);
        content->addChildNode(NAME_PART, placeholder_, 0);
        nameBox_ = engine::EditBox::create({243, 36}, engine::Scale9Sprite::create("dummy.png"));
        nameBox_->setInputMode(engine::EditBoxInputMode::SINGLE_LINE);
        nameBox_->setFont(engine::Label::GAME_FONT, 30);
        nameBox_->setPlaceholderFontSize(30);
        nameBox_->setFontColor(text_look::INK);
        nameBox_->setAnchorPoint(MIDDLE_LEFT);
        nameBox_->setDelegate(this);
        nameBox_->setName("nickname");
        content->addChildNode(NAME_PART, nameBox_, 1);
        if (UserDefaultKey::isTutorialSkipAll()) {
            nameBox_->setText(defaultName(engine::Random::range(0, 99)));
            // No editing has begun at this point, so the hint is hidden by hand; otherwise it
            // would stay behind the filled-in name.
            placeholder_->setVisible(false);
        }
    }
    if (player_->hasPart("button_common:ok_1")) {
        // The lock set by onOk() takes effect here: while the answer is awaited, a second tap does
        // nothing.
        if (UiPart* ok = player_->makeButton("button_common:ok_1", [this](UiPart*) {
                if (isTapable()) onOk();
            }))
            buttons_.push_back(ok);
    }
    // The terms are agreed on the title screen; this dialog's own check box and link stay hidden.
    for (const char* part : {"button_common:check_1", "button_common:check_empty_1", "button_Terms:terms_1"})
        content->setPartVisible(part, false);
    const std::pair<const char*, const char*> notes[] = {
        {"systemfont_attention_1", "LS_MSG_CAUTION_MAX_NICKNAME_SIZE"},
        {"systemfont_attention_2", "LS_MSG_CAUTION_CAN_CHANGE_NICKNAME"}};
    for (const auto& [part, key] : notes) {
        if (content->hasPart(part))
            content->addChildNode(part, CommonUtil::MakeLabel(getLocalizedString(key), MIDDLE_LEFT, 24, text_look::INK),
                                  0);
    }
    return true;
}

void ProfileSetUserNameDialog::editBoxEditingDidBegin(engine::EditBox*) {
    if (placeholder_) placeholder_->setVisible(false);
}

// The hint comes back when the player leaves the box with no text in it; otherwise it stays hidden
// behind what was typed.
void ProfileSetUserNameDialog::editBoxEditingDidEnd(engine::EditBox* box) {
    if (placeholder_ && box->getText().empty()) placeholder_->setVisible(true);
}

// A missing box counts as an empty name and is refused. The trimmed text is what gets sent, so a
// name typed with blanks around it goes out without them.
void ProfileSetUserNameDialog::onOk() {
    const NicknameCheck check = NicknameCheck::of(nameBox_ ? nameBox_->getText() : "");
    if (check.verdict == NicknameCheck::EMPTY) return refuse("LS_MSG_PLEASE_ENTER_NICKNAME");
    if (check.verdict == NicknameCheck::TOO_LONG) return refuse("LS_MSG_MAX_NICKNAME_SIZE");
    // Untapable until the answer, so the name is sent once.
    setTapable(false);
    // The reference captured by the callback keeps the dialog alive until the answer arrives, as
    // close() is called on it then.
    engine::RefPtr<ProfileSetUserNameDialog> self(this);
    HttpInfo::getInstance()->reqSetUserName(
        [self](HttpData*) {
            self->close(RESULT_OK);
            EventManager::dispatch(GameEvent::UPDATE_GIFTBOX_PACK_STATE);
        },
        check.trimmed);
}
