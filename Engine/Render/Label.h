// Text in a TrueType font: one line or wrapped to fixed dimensions, aligned both ways, with outline,
// shadow, bold and italic, and a colour and visibility for each letter. Letters come from the shared
// glyph atlas, so a label costs its layout once per change and a few quads per frame.
#pragma once

#include <string>
#include <vector>

#include "Engine/Core/Node.h"
#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/Renderer.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
public:
    // The font the game's texts are set in.
    static constexpr const char* GAME_FONT = "fonts/FangZheng.otf";
    // Its bold weight, a face of its own; a bold label in the game font uses it when it is there.
    static constexpr const char* GAME_FONT_BOLD = "fonts/FangZheng-Bold.otf";

    Label() = default;
    static Label* create();
    // `fontFile` is looked up through the search paths; a missing font draws nothing and measures 0.
    // Zero dimensions size the label to its text; a fixed width wraps it.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);
    // The desktop has no system fonts of the phone's; these use the game font.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(),
                                       TextHAlignment hAlignment = TextHAlignment::LEFT,
                                       TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlignment, TextVAlignment vAlignment);

    // UTF-8. Every letter becomes visible and takes the plain colour again.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Letters (code points), line breaks included.
    int getStringLength() const { return int(letters_.size()); }
    int getStringNumLines() const { return int(lines_.size()); }

    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setSystemFontSize(float size) { setFontSize(size); }

    void setDimensions(float width, float height);
    // Zero when the label is sized to its text.
    const Size& getDimensions() const { return dimensions_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setAlignment(TextHAlignment h, TextVAlignment v);

    // The distance between baselines; 0 takes the font's own.
    void setLineHeight(float height);
    float getLineHeight() const;

    // Multiplied with the node colour.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    // `size` points of ring around each letter.
    void enableOutline(const Color4B& color, int size);
    // Drawn `offset` points away under the text; the blur is not drawn.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 255), const Size& offset = Size(2, -2), int blur = 0);
    void enableBold();
    void enableItalics();
    void disableEffect();
    bool isBold() const { return bold_; }
    int getOutlineSize() const { return outlineSize_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }

    // Letters counted from 0 in the string's order; out of range does nothing.
    void setLetterVisible(int index, bool visible);
    void setAllLettersVisible(bool visible);
    void setLetterColor(int index, const Color3B& color);
    Color3B getLetterColor(int index) const;

    // The box that the visible letters cover, in the label's content space: with `ring`, their outlines
    // too. Empty when nothing is drawn.
    Rect getInkBox(bool ring) const;

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

private:
    struct Quad {
        RefPtr<Texture2D> page;  // held, so that the atlas's sweep keeps the pages of a label still alive
        Rect content;            // in the label's content space, y up
        Vec2 uv0, uv1;           // top-left and bottom-right
    };
    struct Letter {
        char32_t code = 0;
        Quad plain;
        Quad ring;
        bool placed = false;
        bool visible = true;
        Color3B color = Color3B::white();
    };
    struct Line {
        int begin = 0, end = 0;  // letters [begin, end)
        float width = 0;
    };

    void relayout();
    void resolveFont();
    FontStyle style() const;
    void emit(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices, Texture2D*& page, Renderer& renderer,
              const Quad& quad, Vec2 shift, Color4B color, const AffineTransform& world);

    std::string text_;
    std::string fontFile_ = GAME_FONT;
    std::string fontPath_;
    float fontSize_ = 24;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    float lineHeight_ = 0;
    Color4B textColor_{255, 255, 255, 255};
    int outlineSize_ = 0;
    Color4B outlineColor_{0, 0, 0, 255};
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_;
    bool bold_ = false;
    bool boldFace_ = false;  // fontPath_ is the bold face itself, so nothing is emboldened
    bool italic_ = false;

    std::vector<Letter> letters_;
    std::vector<Line> lines_;
};

}  // namespace engine
