// The player's number operations: a digit sprite named "number" on a part, in place of its cell.
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"

namespace {

// Each setter finds or creates one digit sprite under the part, sets its type and format, and
// hands over the value last. The sprite stays on the part as a named child, so a repeated call
// updates the same sprite and getNumberSprite can look it up without creating one. A setter does
// nothing when the part cannot be resolved.
const char* const NUMBER_NAME = "number";

NumberSprite* numberOn(UiAnime* player, const std::string& part, int numType) {
    // "a:b" is part b of the nested player of part a.
    UiPart* sprite = player->spriteOfPart(part);
    if (!sprite || !sprite->getOwner()) return nullptr;
    // Goes through the sprite's owner and its own part name, since for "a:b" the cell belongs to
    // the nested player, not to `player`.
    sprite->getOwner()->setPartNoCell(sprite->getPartName());
    auto* number = sprite->getChildByName<NumberSprite>(NUMBER_NAME);
    if (!number) {
        number = NumberSprite::create();
        sprite->addChild(number, 0, NUMBER_NAME);
    }
    // Both levels need the cascade: the first passes the part's fade to the number, the second
    // passes it on to the number's children.
    sprite->setCascadeOpacityEnabled(true);
    number->setCascadeOpacityEnabled(true);
    number->setNumType(NumberSprite::TYPE(numType));
    return number;
}

void place(NumberSprite* number, int hAlign) {
    number->setAnchorPoint({0.5f, 0.5f});
    number->setAlignment(hAlign, NumberSprite::V_BOTTOM);
}

const engine::Color3B WHITE(255, 255, 255);

}  // namespace

void UiAnime::setNumber(const std::string& part, int value, int numType, int hAlign, unsigned options, int spare,
                        int minDigits) {
    NumberSprite* number = numberOn(this, part, numType);
    if (!number) return;
    // The sprite may be left over from the overload with decimals, so the decimal mode is switched
    // off each time.
    number->setDecimal(false);
    number->setOptionFlags(options);
    number->setSpareValue(spare);
    number->setMinDigits(minDigits);
    place(number, hAlign);
    number->setNumber(value, 0, "", WHITE);
}

void UiAnime::setNumber(const std::string& part, int value, int decimalValue, int numType, int hAlign, unsigned options,
                        int spare, int minDigits) {
    NumberSprite* number = numberOn(this, part, numType);
    if (!number) return;
    number->setDecimalWithNumType(NumberSprite::TYPE(numType));
    number->setOptionFlags(options);
    number->setSpareValue(spare);
    number->setMinDigits(minDigits);
    place(number, hAlign);
    number->setNumber(value, decimalValue, "", WHITE);
}

void UiAnime::setNumberDenom(const std::string& part, int numerator, int denominator, int numType, int hAlign) {
    NumberSprite* number = numberOn(this, part, numType);
    if (!number) return;
    place(number, hAlign);
    number->setNumberDenom(numerator, denominator, WHITE);
}

void UiAnime::setMillisec(const std::string& part, int64_t milliseconds, int numType, int hAlign, unsigned options) {
    NumberSprite* number = numberOn(this, part, numType);
    if (!number) return;
    number->setOptionFlags(options);
    // Clears a spare value that an earlier setNumber on the same part may have left.
    number->setSpareValue(0);
    place(number, hAlign);
    number->setMillisec(milliseconds);
}

// Null both for an unknown part and for one that has not been given a number yet.
NumberSprite* UiAnime::getNumberSprite(const std::string& part) const {
    UiPart* sprite = spriteOfPart(part);
    return sprite ? sprite->getChildByName<NumberSprite>(NUMBER_NAME) : nullptr;
}
