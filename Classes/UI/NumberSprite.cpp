// The digit sprite's drawing: a cell per character of a number, fraction, time or decimal, laid out leftwards
// and aligned to the node, with the sign cells and the two-layer look of each character.
#include "UI/NumberSprite.h"

#include <cstdlib>

#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"

namespace {

// The look of one number type. A character is two cells, named by the back and the front prefix
// plus the same suffix: the digit 7 of the first style is "ui_num_b_7" under "ui_num_w_7". The
// advances say how far the next character moves left, and signAdvance is indexed by the sign.
struct DigitStyle {
    const char* back;
    const char* front;
    float suffixFontSize;
    int digitAdvance;
    int digitHeight;
    int digitOffsetX;
    std::array<int, NumberSprite::SIGN_COUNT> signAdvance;
    engine::Vec2 commaOffset;
};

// Signs other than the colon and the thousands separator take no room of their own.
const DigitStyle STYLES[] = {
    {"ui_num_b_", "ui_num_w_", 56, 52, 72, 0, {52, 16, 0, 0, 0, 0, 0, 0, 0}, {30, -4}},
    {"ui_num_b2_", "ui_num_w_", 56, 52, 72, 0, {52, 16, 0, 0, 0, 0, 0, 0, 0}, {30, -4}},
    {"ui_num_b2_", "ui_num_w_", 56, 48, 72, 0, {52, 24, 0, 0, 0, 0, 0, 0, 0}, {24, -2}},
};

// The order has to match the sign indices and the signAdvance columns. The strings are parts of
// cell names, so the spelling "coron" must stay.
const char* const SIGN_NAMES[NumberSprite::SIGN_COUNT] = {"coron", "comma", "dot", "mins", "mult",
                                                          "perc",  "plus",  "sec", "slash"};

const DigitStyle& styleOf(NumberSprite::TYPE type) {
    int index = int(type);
    // A type outside 0 to 2 draws in the first style and does not read past the table.
    return STYLES[index >= 0 && index < 3 ? index : 0];
}

const char* const FRONT_NAME = "frontSprite";

}  // namespace

NumberSprite* NumberSprite::create() {
    return engine::createWithInit<NumberSprite>();
}

bool NumberSprite::init() {
    return initWithNumType(TYPE_0);
}

bool NumberSprite::initWithNumType(TYPE type) {
    if (!Node::init()) return false;
    numType_ = type;
    // The characters all hang in this container, so alignment moves one node and the positions
    // within it stay the same.
    container_ = engine::Node::create();
    container_->setAnchorPoint(containerAnchor_);
    addChild(container_);
    scheduleUpdate();
    return true;
}

NumberSprite::~NumberSprite() {
    unscheduleUpdate();
}

void NumberSprite::setAlignment(int horizontal, int vertical) {
    if (horizontal == hAlign_ && vertical == vAlign_) return;
    hAlign_ = horizontal;
    vAlign_ = vertical;
    applyAlignment();
}

// Characters are laid out leftwards from x = 0, so the container is moved right to make up for it.
// Two digits of the first style are 104 wide: left alignment puts the container at 104, centre at
// 52 and right at 0. Vertically, a height of 72 gives -36 for centre and -72 for top.
void NumberSprite::applyAlignment() {
    engine::Vec2 position;
    switch (hAlign_) {
        case H_LEFT:
            containerAnchor_.x = 0;
            position.x = float(width_);
            break;
        case H_CENTER:
            containerAnchor_.x = 0.5f;
            position.x = width_ * 0.5f;
            break;
        default:
            containerAnchor_.x = 1;
            break;
    }
    switch (vAlign_) {
        case V_CENTER:
            containerAnchor_.y = 0.5f;
            position.y = -height_ * 0.5f;
            break;
        case V_TOP:
            containerAnchor_.y = 1;
            position.y = float(-height_);
            break;
        default:
            containerAnchor_.y = 0;
            break;
    }
    container_->setAnchorPoint(containerAnchor_);
    container_->setPosition(position);
}

void NumberSprite::changeTexture(engine::Sprite* sprite, const std::string& cell) {
    engine::AnimePlayer::showCell(sprite, DATA_KEY, CELL_MAP, cell);
}

engine::Sprite* NumberSprite::createSprite(const std::string& suffix, TYPE type) {
    const DigitStyle& style = styleOf(type);
    engine::Sprite* back = engine::AnimePlayer::createCellSprite(DATA_KEY, CELL_MAP, style.back + suffix);
    // Without a back cell there is no character at all; without a front cell the back stands
    // alone.
    if (!back) return nullptr;
    if (engine::Sprite* front = engine::AnimePlayer::createCellSprite(DATA_KEY, CELL_MAP, style.front + suffix)) {
        front->setAnchorPoint({0, 0});
        front->setPosition(0, 0);
        // The front is a child of the back, so moving, hiding or fading the character takes both
        // layers. changeSprite finds it again by this name.
        back->addChild(front, 0, FRONT_NAME);
    }
    return back;
}

void NumberSprite::changeSprite(engine::Sprite* sprite, const std::string& suffix, TYPE type) {
    const DigitStyle& style = styleOf(type);
    changeTexture(sprite, style.back + suffix);
    if (auto* front = sprite->getChildByName<engine::Sprite>(FRONT_NAME)) changeTexture(front, style.front + suffix);
}

// Puts the next character at x. Sprites are reused by position, not by meaning: the tag is the
// running count, so one that held a digit last time may now become a sign. New sprites are made
// only when the text grows longer than before.
void NumberSprite::place(Layout& at, const std::string& suffix, TYPE type, int x) {
    int tag = at.count + FIRST_SPRITE_TAG;
    auto* sprite = container_->getChildByTag<engine::Sprite>(tag);
    if (sprite) {
        changeSprite(sprite, suffix, type);
    } else if ((sprite = createSprite(suffix, type))) {
        sprite->setTag(tag);
        container_->addChild(sprite);
    }
    if (sprite) {
        // The anchor is the lower right corner, so x is the character's right edge and its body
        // reaches left.
        sprite->setAnchorPoint({1, 0});
        sprite->setVisible(true);
    }
    at.count += 1;
    if (sprite) sprite->setPosition(float(x), 0);
}

// Draws the last digit and takes it off the caller's value: 305 draws 5 and leaves 30. Calling it
// again therefore goes on with the next digit to the left.
void NumberSprite::setSprite(Layout& at, int& value, TYPE type) {
    const DigitStyle& style = styleOf(type);
    int digit = value % 10;
    value /= 10;
    place(at, std::to_string(digit), type, at.x + style.digitOffsetX);
    at.x -= style.digitAdvance;
    width_ += style.digitAdvance;
    height_ = style.digitHeight;
}

void NumberSprite::setSignSprite(Layout& at, SIGN_TYPE_INDEX sign, TYPE type) {
    const DigitStyle& style = styleOf(type);
    // Taken before place, which raises the count; afterwards the same expression would name the
    // next character.
    int tag = at.count + FIRST_SPRITE_TAG;
    place(at, SIGN_NAMES[sign], type, at.x);
    if (sign == SIGN_COMMA) {
        if (engine::Node* sprite = container_->getChildByTag(tag)) {
            // The comma hangs off its place by the style's offset, where other signs stay at x.
            sprite->setPosition(at.x + style.commaOffset.x, style.commaOffset.y);
        }
    }
    at.x -= style.signAdvance[sign];
    width_ += style.signAdvance[sign];
}

// Draws at least one digit, so 0 shows as "0", and fills with zeros up to minDigits: 5 with a
// minimum of 4 gives 0005.
void NumberSprite::placeDigits(Layout& at, int value, TYPE type, int minDigits, bool thousands) {
    int placed = 0;
    for (;;) {
        setSprite(at, value, type);
        ++placed;
        if (value == 0 && placed >= minDigits) break;
        // Reached only when more digits follow, so 123 gets no comma in front, while 1234 is drawn
        // as 4, 3, 2, comma, 1.
        if (thousands && placed % 3 == 0) setSignSprite(at, SIGN_COMMA, type);
    }
}

void NumberSprite::finish(const Layout& at) {
    if (at.count != spriteCount_) {
        spriteCount_ = at.count;
        applyAlignment();
    }
    // Characters left over from a longer text are hidden, not removed, so they can serve again.
    // Going from 100 to 9 hides two. The scan ends at the first tag that has no child.
    for (int tag = at.count + FIRST_SPRITE_TAG;; ++tag) {
        engine::Node* surplus = container_->getChildByTag(tag);
        if (!surplus) break;
        surplus->setVisible(false);
    }
}

void NumberSprite::setNumber(int number, int decimalValue, const std::string& suffix, const engine::Color3B& color) {
    width_ = 0;
    Layout at;
    if (options_ & OPT_PERCENT) setSignSprite(at, SIGN_PERCENT, numType_);
    if (options_ & OPT_SEC) setSignSprite(at, SIGN_SEC, numType_);

    // The label has a tag of its own outside the character count, so finish does not hide it; an
    // empty suffix has to do that here.
    auto* label = container_->getChildByTag<engine::Label>(SUFFIX_TAG);
    if (label) label->setVisible(!suffix.empty());
    if (!suffix.empty()) {
        if (!label) {
            label = engine::Label::createWithSystemFont("", "", styleOf(decimalType_).suffixFontSize, engine::Size(),
                                                        engine::TextHAlignment::LEFT, engine::TextVAlignment::BOTTOM);
            label->setAnchorPoint({1, 0});
            label->setTag(SUFFIX_TAG);
            container_->addChild(label);
        }
        label->setPosition(float(at.x), 0);
        label->setSystemFontSize(styleOf(decimalType_).suffixFontSize);
        label->setTextColor(engine::Color4B(color.r, color.g, color.b, 255));
        label->setString(suffix);
        // Measured only after the font size and the text are set, since both decide the width.
        int labelWidth = int(label->getContentSize().width);
        at.x -= labelWidth;
        width_ += labelWidth;
    }

    // The decimal places show whenever decimals are on, so the player's decimal form shows its value
    // although it passes no suffix.
    if (decimal_) {
        // The value is in thousandths and is cut to two places. 50 becomes 5, and the two calls
        // draw 5 and then 0, which reads .05 with its leading zero.
        int value = std::abs(decimalValue / 10);
        setSprite(at, value, decimalType_);
        setSprite(at, value, decimalType_);
        setSignSprite(at, SIGN_DOT, decimalType_);
    }
    if (options_ & OPT_COLON) setSignSprite(at, SIGN_COLON, numType_);
    if (options_ & OPT_COMMA) setSignSprite(at, SIGN_COMMA, numType_);

    int magnitude = number < 0 ? -number : number;
    placeDigits(at, magnitude, numType_, minDigits_, (options_ & OPT_THOUSANDS) != 0);

    if (number < 0 || (options_ & OPT_MINUS)) setSignSprite(at, SIGN_MINUS, numType_);
    if (options_ & OPT_PLUS) setSignSprite(at, SIGN_PLUS, numType_);
    if (options_ & OPT_MULT) setSignSprite(at, SIGN_MULT, numType_);
    if (options_ & OPT_SLASH) setSignSprite(at, SIGN_SLASH, numType_);
    finish(at);
}

// The denominator goes first because the layout runs leftwards: 3/10 is drawn as 0, 1, slash, 3.
// Neither the minimum digits nor the thousands separator applies here.
void NumberSprite::setNumberDenom(int numerator, int denominator, const engine::Color3B&) {
    // This stays off afterwards, so a later setNumber shows no decimals until they are turned on
    // again.
    decimal_ = false;
    width_ = 0;
    Layout at;
    placeDigits(at, std::abs(denominator), numType_, 0, false);
    if (denominator < 0) setSignSprite(at, SIGN_MINUS, numType_);
    setSignSprite(at, SIGN_SLASH, numType_);
    placeDigits(at, std::abs(numerator), numType_, 0, false);
    if (numerator < 0) setSignSprite(at, SIGN_MINUS, numType_);
    finish(at);
}

void NumberSprite::setMillisec(int64_t milliseconds) {
    width_ = 0;
    Layout at;
    int64_t seconds = milliseconds / 1000;
    int rest = int(milliseconds - seconds * 1000);
    if (options_ & OPT_SEC) setSignSprite(at, SIGN_SEC, numType_);
    // Hundredths: 1050 ms reads 1.05.
    int hundredths = std::abs(rest / 10);
    setSprite(at, hundredths, numType_);
    setSprite(at, hundredths, numType_);
    setSignSprite(at, SIGN_DOT, numType_);
    placeDigits(at, int(seconds < 0 ? -seconds : seconds), numType_, 0, false);
    finish(at);
}

void NumberSprite::setDecimal(bool on) {
    decimal_ = on;
    // Turning decimals on this way also drops a type chosen through setDecimalWithNumType; turning
    // them off keeps it. The suffix font size follows this type too.
    if (on) decimalType_ = TYPE_0;
}

void NumberSprite::setDecimalWithNumType(TYPE type) {
    decimal_ = true;
    decimalType_ = type;
}

void NumberSprite::setCascadeOpacityEnabled(bool enabled) {
    Node::setCascadeOpacityEnabled(enabled);
    // The container exists only after initWithNumType, so an earlier call sets this node alone.
    if (!container_) return;
    container_->setCascadeOpacityEnabled(enabled);
    // Opacity passes down one level at a time, so the container and each character need the flag
    // for a fade to reach the digits.
    for (engine::Node* child : container_->getChildren()) child->setCascadeOpacityEnabled(enabled);
}

void NumberSprite::update(float) {
    // The nearest part sprite above is looked for on each frame until one is found, since the
    // number may be attached long after it was made. From then on the pointer is kept, and the
    // number takes over that part's opacity.
    if (!owner_) {
        for (engine::Node* up = getParent(); up && !owner_; up = up->getParent()) {
            owner_ = dynamic_cast<engine::AnimePartSprite*>(up);
        }
        if (!owner_) return;
    }
    if (getOpacity() != owner_->getOpacity()) {
        setCascadeOpacityEnabled(true);
        setOpacity(owner_->getOpacity());
    }
}
