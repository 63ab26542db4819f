// A number drawn from the digit and sign cells of the main menu project, one two-layer sprite per
// character, laid out leftwards from this node's origin and aligned to it. It is the "number" child that
// the player's number operations put on a part.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Engine/Base/Types.h"
#include "Engine/Core/Node.h"
#include "Util/NumberDigits.h"

namespace engine {
class AnimePartSprite;
class Sprite;
}  // namespace engine

class NumberSprite : public engine::Node {
public:
    // The digit styles, named in this class as well.
    using TYPE = NumberDigits::TYPE;
    using enum NumberDigits::TYPE;
    enum SIGN_TYPE_INDEX : int32_t {
        SIGN_COLON = 0,
        SIGN_COMMA,
        SIGN_DOT,
        SIGN_MINUS,
        SIGN_MULT,
        SIGN_PERCENT,
        SIGN_PLUS,
        SIGN_SEC,
        SIGN_SLASH,
        SIGN_COUNT,
    };
    enum Option : uint32_t {
        OPT_COLON = 0x001,
        OPT_COMMA = 0x002,
        OPT_MINUS = 0x008,
        OPT_MULT = 0x010,
        OPT_PERCENT = 0x020,
        OPT_PLUS = 0x040,
        OPT_SEC = 0x080,
        OPT_SLASH = 0x100,
        OPT_THOUSANDS = 0x200,
    };
    enum HAlign { H_LEFT = 0, H_CENTER = 1, H_RIGHT = 2 };
    enum VAlign { V_TOP = 0, V_CENTER = 1, V_BOTTOM = 2 };

    static constexpr const char* DATA_KEY = "ui_menu_main";
    static constexpr const char* CELL_MAP = "ui_num";
    static constexpr int SUFFIX_TAG = 1;
    static constexpr int FIRST_SPRITE_TAG = 2;

    static NumberSprite* create();
    bool init() override;
    virtual bool initWithNumType(TYPE type);
    ~NumberSprite() override;

    void setAlignment(int horizontal, int vertical);
    void applyAlignment();
    void setNumber(int number, int decimalValue, const std::string& suffix, const engine::Color3B& color);
    void setNumberDenom(int numerator, int denominator, const engine::Color3B& color);
    void setMillisec(int64_t milliseconds);
    void setDecimal(bool on);
    void setDecimalWithNumType(TYPE type);
    // Also on the digit container and every character in it.
    void setCascadeOpacityEnabled(bool enabled);
    // Fades with the part sprite this number sits on.
    void update(float dt) override;

    void setNumType(TYPE type) { numType_ = type; }
    void setOptionFlags(uint32_t flags) { options_ = flags; }
    void setMinDigits(int digits) { minDigits_ = digits; }
    void setSpareValue(int value) { spare_ = value; }
    int getSpareValue() const { return spare_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    int getSpriteCount() const { return spriteCount_; }
    engine::Node* getContainer() const { return container_; }

    NumberSprite() = default;

private:
    struct Layout {
        int x = 0;
        int count = 0;
    };
    void setSprite(Layout& at, int& value, TYPE type);
    void setSignSprite(Layout& at, SIGN_TYPE_INDEX sign, TYPE type);
    void placeDigits(Layout& at, int value, TYPE type, int minDigits, bool thousands);
    void place(Layout& at, const std::string& suffix, TYPE type, int x);
    engine::Sprite* createSprite(const std::string& suffix, TYPE type);
    void changeSprite(engine::Sprite* sprite, const std::string& suffix, TYPE type);
    static void changeTexture(engine::Sprite* sprite, const std::string& cell);
    void finish(const Layout& at);

    bool decimal_ = false;
    uint32_t options_ = 0;
    engine::Node* container_ = nullptr;
    engine::AnimePartSprite* owner_ = nullptr;
    TYPE numType_ = TYPE_0;
    TYPE decimalType_ = TYPE_0;
    int width_ = 0;
    int height_ = 0;
    int spriteCount_ = 0;
    int hAlign_ = H_RIGHT;
    int vAlign_ = V_BOTTOM;
    engine::Vec2 containerAnchor_{1.0f, 0.5f};
    int minDigits_ = 0;
    int spare_ = 0;
};
