/*
 * A one-line text field that takes typed text while it is being edited. A touch released inside
 * makes the box the TextInput target; text then arrives through insertText, setComposition and
 * deleteBackward, and confirm or a touch outside ends the editing. Committed text (text_) is kept
 * apart from what the input method is still composing (composition_), and refresh rebuilds the
 * label and caret from both, so a change of state has to be followed by it.
 */
#include "Engine/UI/EditBox.h"

#include <cctype>

#include "Engine/Base/TransformedRect.h"
#include "Engine/Core/EventDispatcher.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Touch.h"
#include "Engine/Render/ClippingNode.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Utf8.h"

namespace engine {

namespace {

constexpr float kPadding = 4;
constexpr const char* kBlink = "editbox_caret";

bool keeps(EditBoxInputMode mode, char32_t c) {
    if (c == U'\n' || c == U'\r' || c == U'\t') return false;  // one line
    switch (mode) {
        case EditBoxInputMode::NUMERIC:
            return c >= U'0' && c <= U'9';
        case EditBoxInputMode::DECIMAL:
            return (c >= U'0' && c <= U'9') || c == U'.';
        case EditBoxInputMode::PHONE_NUMBER:
            return (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' || c == U'(' || c == U')' || c == U' ';
        case EditBoxInputMode::EMAIL_ADDRESS:
        case EditBoxInputMode::URL:
            return c != U' ';
        case EditBoxInputMode::ASCII:
            // The range test comes first because std::isalnum is only defined for values that fit
            // an unsigned char.
            return c < 0x80 && std::isalnum(int(c));
        default:
            return true;
    }
}

}  // namespace

EditBox::~EditBox() {
    // TextInput was given this pointer in openKeyboard, so it is withdrawn before the box is gone.
    TextInput::release(this);
}

EditBox* EditBox::create(const Size& size, const std::string& background) {
    Scale9Sprite* sprite = background.empty() ? nullptr : Scale9Sprite::create(background);
    return create(size, sprite);
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    EditBox* box = createWithInit<EditBox>();
    box->initWithSize(size, background);
    return box;
}

bool EditBox::initWithSize(const Size& size, Scale9Sprite* background) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    fontFile_ = placeholderFontFile_ = Label::GAME_FONT;
    if (background) {
        background_ = background;
        background_->setAnchorPoint(Vec2(0, 0));
        background_->setPosition(0, 0);
        addChild(background_, -1);
    }
    clip_ = ClippingRectangleNode::create();
    addChild(clip_);
    label_ = Label::createWithTTF("", fontFile_, float(fontSize_));
    // Anchored at its left middle, so that the x worked out in refresh is the left edge of the
    // text.
    label_->setAnchorPoint(Vec2(0, 0.5f));
    clip_->addChild(label_);
    caret_ = LayerColor::create(fontColor_, 2, 1);
    caret_->setVisible(false);
    clip_->addChild(caret_, 1);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* touch, Event*) {
        bool inside = isVisible() && contains(touch->getLocation());
        // A touch outside ends the editing but is not claimed, so other listeners can still take
        // it.
        if (!inside && editing_) closeKeyboard();
        return inside && enabled_;
    };
    listener_->onTouchEnded = [this](Touch* touch, Event*) {
        // A finger that slid off the box before lifting opens nothing.
        if (contains(touch->getLocation())) openKeyboard();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    // Comes last because it runs layoutChildren, which needs the clip, label and caret made above.
    setContentSize(size);
    return true;
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (label_) layoutChildren();
}

void EditBox::onExit() {
    // Leaving the screen ends the editing quietly: the delegate may be going away with it.
    if (editing_) {
        editing_ = false;
        composition_.clear();
        TextInput::release(this);
        unschedule(kBlink);
        refresh();
    }
    Node::onExit();
}

void EditBox::setText(const std::string& text) {
    // Filtering before cutting keeps refused characters from using up the limit: "1a2" in NUMERIC
    // mode with a limit of 2 gives "12", not "1".
    std::string kept = filtered(text);
    if (maxLength_ > 0) kept = utf8::prefix(kept, size_t(maxLength_));
    // The delegate is not told of text set by code, only of typed changes.
    text_ = kept;
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setFont(const std::string& fontFile, int size) {
    fontFile_ = fontFile;
    fontSize_ = size;
    // The caret's height follows the font size, so a refresh alone would not do.
    layoutChildren();
}
void EditBox::setFontSize(int size) {
    setFont(fontFile_, size);
}
void EditBox::setFontColor(const Color3B& color) {
    setFontColor(Color4B(color, 255));
}
void EditBox::setFontColor(const Color4B& color) {
    fontColor_ = color;
    refresh();
}
void EditBox::setPlaceholderFont(const std::string& fontFile, int size) {
    placeholderFontFile_ = fontFile;
    placeholderFontSize_ = size;
    refresh();
}
void EditBox::setPlaceholderFontSize(int size) {
    setPlaceholderFont(placeholderFontFile_, size);
}
void EditBox::setPlaceholderFontColor(const Color3B& color) {
    setPlaceholderFontColor(Color4B(color, 255));
}
void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderColor_ = color;
    refresh();
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length;
    // A limit of zero or less means none. Setting the text to itself cuts it to the new limit.
    if (maxLength_ > 0 && utf8::length(text_) > size_t(maxLength_)) setText(text_);
}

void EditBox::setInputFlag(EditBoxInputFlag flag) {
    // Text already entered keeps its case, as the case flags act in filtered on incoming text;
    // PASSWORD shows at once, being applied in refresh.
    inputFlag_ = flag;
    refresh();
}

void EditBox::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) closeKeyboard();
}

std::string EditBox::filtered(const std::string& text) const {
    std::string out;
    for (char32_t c : utf8::decode(text)) {
        if (!keeps(inputMode_, c)) continue;
        // Only ASCII letters change case; larger code points could be out of range for
        // std::toupper and std::tolower.
        if (c < 0x80 && inputFlag_ == EditBoxInputFlag::INITIAL_CAPS_ALL_CHARACTERS) c = char32_t(std::toupper(int(c)));
        if (c < 0x80 && inputFlag_ == EditBoxInputFlag::LOWERCASE_ALL_CHARACTERS) c = char32_t(std::tolower(int(c)));
        out += utf8::encode(c);
    }
    return out;
}

void EditBox::openKeyboard() {
    if (!enabled_ || editing_) return;
    editing_ = true;
    TextInput::setTarget(this, worldRect());
    caret_->setVisible(true);
    // The blink is scheduled by name so that closeKeyboard and onExit can stop it.
    schedule([this](float) { caret_->setVisible(!caret_->isVisible()); }, 0.5f, kBlink);
    refresh();
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    // The delegate may drop the last other reference to the box, so one is held until the call
    // returns.
    RefPtr<EditBox> keep(this);
    // Cleared before refresh, which hides the caret only once editing_ is false.
    editing_ = false;
    composition_.clear();
    TextInput::release(this);
    unschedule(kBlink);
    refresh();
    if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::insertText(const std::string& text) {
    if (!editing_) return;
    composition_.clear();
    std::string added = filtered(text);
    if (maxLength_ > 0) {
        size_t have = utf8::length(text_);
        // The comparison keeps the unsigned subtraction from wrapping. With a limit of 5 and 3
        // letters held, "abcd" adds "ab".
        added = have >= size_t(maxLength_) ? std::string() : utf8::prefix(added, size_t(maxLength_) - have);
    }
    if (added.empty()) {
        // Nothing was added, but the composition cleared above must still leave the label.
        refresh();
        return;
    }
    text_ += added;
    refresh();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::setComposition(const std::string& text) {
    if (!editing_) return;
    // Neither filtered nor limited here; both happen when insertText commits the text.
    composition_ = text;
    refresh();
}

void EditBox::deleteBackward() {
    if (!editing_ || text_.empty()) return;
    text_ = utf8::dropLast(text_);
    refresh();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::confirm() {
    if (!editing_) return;
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxReturn(this);
    // If the delegate already closed the keyboard, this returns at once and the end of editing is
    // reported only once.
    closeKeyboard();
}

void EditBox::layoutChildren() {
    const Size& size = getContentSize();
    if (background_) background_->setPreferredSize(size);
    clip_->setClippingRegion(Rect(0, 0, size.width, size.height));
    // A box of no width, as the game makes for names, shows its whole text from its left edge on.
    clip_->setClippingEnabled(size.width > 0);
    caret_->changeWidthAndHeight(2, float(fontSize_) * 1.1f);
    refresh();
}

void EditBox::refresh() {
    // Setters called before the label exists only store their values.
    if (!label_) return;
    const Size& size = getContentSize();
    bool showPlaceholder = text_.empty() && composition_.empty();
    std::string shown = text_;
    if (inputFlag_ == EditBoxInputFlag::PASSWORD) {
        shown.clear();
        // One dot per letter, not per byte, so the label's letter positions match those of the
        // text.
        for (size_t i = utf8::length(text_); i > 0; --i) shown += "\u25cf";
    }
    shown += composition_;
    // One label serves both placeholder and text, so font, size and colour are chosen anew each
    // time.
    label_->setFontFile(showPlaceholder ? placeholderFontFile_ : fontFile_);
    label_->setFontSize(float(showPlaceholder ? placeholderFontSize_ : fontSize_));
    label_->setString(showPlaceholder ? placeholder_ : shown);
    Color4B color = showPlaceholder ? placeholderColor_ : fontColor_;
    label_->setTextColor(color);
    // The composed part is greyed until the input method commits it.
    if (!composition_.empty()) {
        // With 5 letters shown, 2 of them composed, greying starts at index 3.
        int from = int(utf8::length(shown) - utf8::length(composition_));
        for (int i = from; i < label_->getStringLength(); ++i) label_->setLetterColor(i, Color3B{150, 150, 150});
    }
    // The placeholder counts as no width, which puts the caret at its start.
    float textWidth = showPlaceholder ? 0 : label_->getContentSize().width;
    // A long text scrolls so that its end, where the caret is, stays in the box; a box of no width clips
    // nothing, so its text never scrolls.
    float x = size.width > 0 ? std::min(kPadding, size.width - kPadding - textWidth - 2) : kPadding;
    // In a box 100 wide, text 30 wide starts at 4; text 150 wide starts at -56, putting the caret
    // at 94 with its own width of 2 and the padding after it.
    label_->setPosition(x, size.height / 2);
    caret_->setColor(Color3B{fontColor_.r, fontColor_.g, fontColor_.b});
    caret_->setPosition(x + textWidth, (size.height - caret_->getContentSize().height) / 2);
    // Only hides the caret: showing it is left to openKeyboard and the blink, so typing does not
    // disturb the rhythm.
    if (!editing_) caret_->setVisible(false);
}

Rect EditBox::worldRect() const {
    return transformRect(Rect(Vec2::zero(), getContentSize()), getNodeToWorldTransform());
}

bool EditBox::contains(const Vec2& world) const {
    // Tested in the box's own space, so a rotated or scaled box is hit where it is drawn; the
    // edges count as inside.
    Vec2 local = convertToNodeSpace(world);
    const Size& size = getContentSize();
    return local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
}

}  // namespace engine
