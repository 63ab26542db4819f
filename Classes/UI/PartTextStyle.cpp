// The text style read from a part's user data or set by hand, and laid onto the label the part holds.
#include "UI/PartTextStyle.h"

#include <cstdlib>
#include <cstring>

#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/TextLook.h"

namespace {

// The text after the first ":" that follows the key, or false when there is none.
bool valueAfter(const std::string& item, size_t keyAt, std::string& value) {
    // Searching from the key skips a colon that stands before it. The value is the whole rest of
    // the item, spaces included, and stays untouched when there is no colon.
    size_t colon = item.find(':', keyAt);
    if (colon == std::string::npos) return false;
    value = item.substr(colon + 1);
    return true;
}

// The position in the list is the stored alignment value, so the word order matters. The match is
// exact: " left" with a leading space gives -1.
int wordIndex(const std::string& value, std::initializer_list<const char*> words) {
    int i = 0;
    for (const char* word : words) {
        if (value == word) return i;
        ++i;
    }
    return -1;
}

}  // namespace

// Assigning a fresh object brings back every default declared in the class, so a new style field
// needs no line here. The binding would be wiped with the rest and is therefore saved around it.
void PartTextStyle::resetValues() {
    UiAnime* bound = player;
    std::string part = partName;
    *this = PartTextStyle();
    player = bound;
    partName = part;
}

void PartTextStyle::clear() {
    resetValues();
    // Must follow resetValues, which puts the bound player back.
    player = nullptr;
}

bool PartTextStyle::initPivotX(UiAnime* target, const std::string& part) {
    // The binding is stored before the checks, so it stays even when the result is false. initData
    // does the same.
    player = target;
    partName = part;
    if (!target || !target->hasPart(part)) return false;
    // The pivot is read on frame 0, so the player is moved there and put back afterwards. The
    // update of zero time after each setFrame lets the parts take on that frame without advancing
    // it.
    int frame = target->getFrame();
    target->setFrame(0);
    target->update(0);
    float pivot = target->getPart(part)->getPivot().x;
    target->setFrame(frame);
    target->update(0);
    // Only the edges count as left or right: 0 gives left, 1 gives right, and 0.25 is still
    // centre.
    halign = pivot <= 0 ? 0 : pivot >= 1 ? 2 : 1;
    return true;
}

bool PartTextStyle::initData(UiAnime* target, const std::string& part) {
    player = target;
    partName = part;
    if (!target || !target->getMotion() || !target->hasPart(part)) return false;
    int index = target->getPartIndex(part);
    // The first entry for this part on frame 0 decides; later ones are not looked at.
    for (const engine::AnimeUserData& data : target->getMotion()->userData) {
        if (data.frame == 0 && data.part == index) return initData(data);
    }
    return false;
}

bool PartTextStyle::initData(const engine::AnimeUserData& data) {
    // Values set by hand before this call are lost, cascadeOpacity among them, even when the data
    // has no text. Adjustments belong after it.
    resetValues();
    if (!data.hasText) return false;
    // Our layouts write the rectangle as x, y, width and height.
    if (data.hasRect) dimensions = engine::Size(float(data.rect[2]), float(data.rect[3]));
    size_t start = 0;
    // The bound includes the end, so empty text or a trailing comma yields one last empty item,
    // which matches no key. The loop leaves through the break once no comma follows.
    while (start <= data.text.size()) {
        size_t comma = data.text.find(',', start);
        std::string item = data.text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Line breaks are taken out so that a key or value split over two lines still reads as
        // one. Spaces stay: atoi skips leading ones, but the alignment words do not match with
        // them.
        for (size_t at; (at = item.find('\n')) != std::string::npos;) item.erase(at, 1);
        std::string value;
        // Reads value when called, so it must be used after valueAfter has filled it. Text that is
        // no number gives 0.
        auto number = [&] { return std::atoi(value.c_str()); };
        // A key is looked for anywhere in the item and the first hit in this chain wins, so a new
        // key must not contain an older one or be contained in it.
        if (size_t at = item.find("fontSize"); at != std::string::npos) {
            if (valueAfter(item, at, value)) fontSize = number();
        } else if (size_t at = item.find("fontColor"); at != std::string::npos) {
            if (valueAfter(item, at, value)) fontColor = UIManager::getColor(number());
        } else if (size_t at = item.find("shadowSize"); at != std::string::npos) {
            if (valueAfter(item, at, value)) shadowSize = number();
        } else if (size_t at = item.find("shadowColor"); at != std::string::npos) {
            if (valueAfter(item, at, value)) shadowColor = UIManager::getColor(number());
        } else if (size_t at = item.find("outlineSize"); at != std::string::npos) {
            if (valueAfter(item, at, value)) outlineSize = number();
        } else if (size_t at = item.find("outlineColor"); at != std::string::npos) {
            if (valueAfter(item, at, value)) outlineColor = UIManager::getColor(number());
        } else if (size_t at = item.find("valign"); at != std::string::npos) {
            if (valueAfter(item, at, value)) {
                // An unknown word leaves the alignment as it was.
                if (int v = wordIndex(value, {"top", "center", "bottom"}); v >= 0) valign = v;
            }
        } else if (size_t at = item.find("halign"); at != std::string::npos) {
            if (valueAfter(item, at, value)) {
                if (int h = wordIndex(value, {"left", "center", "right"}); h >= 0) halign = h;
            }
        } else if (item.find("italic") != std::string::npos) {
            // The word alone is enough; no value is read after it.
            italic = true;
        } else if (item.find("bold") != std::string::npos) {
            bold = true;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

engine::Label* PartTextStyle::setTTFText(UiAnime* target, const std::string& part, const std::string& text) {
    if (!target) return nullptr;
    static constexpr engine::TextHAlignment H[] = {engine::TextHAlignment::LEFT, engine::TextHAlignment::CENTER,
                                                   engine::TextHAlignment::RIGHT};
    static constexpr engine::TextVAlignment V[] = {engine::TextVAlignment::TOP, engine::TextVAlignment::CENTER,
                                                   engine::TextVAlignment::BOTTOM};
    // An alignment outside 0 to 2 falls back to centre instead of reading past the tables.
    engine::Label* label =
        target->setTTFText(part, text, engine::Label::GAME_FONT, float(fontSize), fontColor,
                           H[halign >= 0 && halign <= 2 ? halign : 1], V[valign >= 0 && valign <= 2 ? valign : 1]);
    if (!label) return nullptr;
    label->setCascadeOpacityEnabled(cascadeOpacity);
    // With both sides zero the label's dimensions are left alone. One non-zero side is enough to
    // pass both on.
    if (dimensions.width != 0 || dimensions.height != 0) label->setDimensions(dimensions.width, dimensions.height);
    if (shadowSize >= 1) {
        // The offset is the same distance on both axes with y negated: size 2 gives 2 and -2.
        label->enableShadow(engine::Color4B(shadowColor, 255), engine::Size(float(shadowSize), float(-shadowSize)), 0);
    }
    // The face before the ring, so that the ring's letters are drawn once, in the face shown.
    if (italic) label->enableItalics();
    if (bold) label->enableBold();
    if (outlineSize >= 1) label->enableOutline(engine::Color4B(outlineColor, 255), outlineSize);
    return label;
}

// Size, alignment and shadow keep their values, so the font size still has to come from elsewhere.
void PartTextStyle::whiteOnPlate(int outline) {
    fontColor = engine::Color3B::white();
    bold = true;
    outlineSize = outline;
    outlineColor = text_look::INK;
}

// The part is the one this style is bound to, even when another player is passed in. 0 shows as
// "0", -1 as "-".
engine::Label* PartTextStyle::setActionVal(UiAnime* target, int value) {
    return setTTFText(target, partName, value < 0 ? std::string("-") : std::to_string(value));
}
