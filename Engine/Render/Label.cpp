/*
 * Lays out text as one quad per letter and draws the quads in batches from the glyph atlas pages.
 * Setters that change the text, font, box or outline call relayout, which rebuilds letters and
 * lines from scratch; letter colour, visibility and the shadow are only read at draw time. Layout
 * works in the label's own space with y up, while glyph offsets and page rects run down, so the
 * signs flip where the two meet. The font path is cached and must be cleared whenever the font
 * file or the bold setting changes.
 */
#include "Engine/Render/Label.h"

#include <algorithm>
#include <cmath>

#include "Engine/Base/MissLog.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/LettersAhead.h"
#include "Engine/Render/Utf8.h"

namespace engine {

namespace {

// For a room of 100 and 40 used, the start is 0, 30 or 60. Content larger than the room gives a
// negative start, so centred text of 140 begins at -20 and sticks out evenly on both sides.
float alignedStart(float room, float used, int where) {
    return where == 0 ? 0 : where == 1 ? (room - used) / 2 : room - used;
}

}  // namespace

Label* Label::create() {
    return createWithInit<Label>();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    Label* label = create();
    label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // fontName plays no part: the label gets the game font whichever name is asked for.
    return createWithTTF(text, GAME_FONT, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                        TextHAlignment hAlignment, TextVAlignment vAlignment) {
    text_ = text;
    fontFile_ = fontFile;
    // Forces relayout to look the font up again; a path left from an earlier font would be kept.
    fontPath_.clear();
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // The same text needs no new layout, but letters hidden or coloured one by one go back to
    // visible and white. Empty text has no letters and takes the full path below.
    if (text == text_ && !letters_.empty()) {
        setAllLettersVisible(true);
        for (Letter& letter : letters_) letter.color = Color3B::white();
        return;
    }
    text_ = text;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    fontPath_.clear();
    relayout();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Zero leaves that side free to follow the text; negative values are treated as zero.
    dimensions_ = Size(std::max(0.f, width), std::max(0.f, height));
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    setAlignment(alignment, vAlignment_);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::setLineHeight(float height) {
    // Zero stands for the font's own line distance, see getLineHeight.
    lineHeight_ = std::max(0.f, height);
    relayout();
}

float Label::getLineHeight() const {
    if (lineHeight_ > 0) return lineHeight_;
    if (fontPath_.empty()) return 0;
    return GlyphAtlas::getInstance().getMetrics(style()).lineSkip;
}

void Label::enableOutline(const Color4B& color, int size) {
    outlineColor_ = color;
    outlineSize_ = std::max(0, size);
    // Ring quads are filled only during layout and only while the outline size is not 0, so a new
    // size needs a new layout.
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blur) {
    // No layout is needed: the shadow reuses the letters' quads, shifted when drawn.
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::enableBold() {
    if (bold_) return;
    bold_ = true;
    // Bold may live in a font file of its own, so the path has to be found again. Italics keep the
    // path, as they are only a flag in the style.
    fontPath_.clear();
    relayout();
}

void Label::enableItalics() {
    italic_ = true;
    relayout();
}

void Label::disableEffect() {
    outlineSize_ = 0;
    shadow_ = false;
    // Only bold affects which file is used, so the path is dropped only when bold was on. This
    // must be tested before the flag is reset.
    if (bold_) fontPath_.clear();
    bold_ = false;
    italic_ = false;
    relayout();
}

void Label::setLetterVisible(int index, bool visible) {
    // The index counts code points of the whole text, line feeds and blanks included: in "a\nb"
    // the b is 2. Other indexes are ignored.
    if (index >= 0 && index < int(letters_.size())) letters_[index].visible = visible;
}

void Label::setAllLettersVisible(bool visible) {
    for (Letter& letter : letters_) letter.visible = visible;
}

void Label::setLetterColor(int index, const Color3B& color) {
    if (index >= 0 && index < int(letters_.size())) letters_[index].color = color;
}

Color3B Label::getLetterColor(int index) const {
    return index >= 0 && index < int(letters_.size()) ? letters_[index].color : Color3B::white();
}

namespace {

FontStyle styleOf(const std::string& path, float fontSize, bool emboldened, bool italic) {
    FontStyle s;
    s.path = path;
    // Atlas letters are kept by whole point sizes, so 23.6 and 24 share them; sizes that round to
    // 0 or less become 1.
    s.size = std::max(1, int(std::lround(fontSize)));
    s.bold = emboldened;
    s.italic = italic;
    return s;
}

// The game font's bold weight is drawn from its own face; any other font, or a package without that face,
// is emboldened by the renderer. Empty when the font is missing.
std::string fontPathFor(const std::string& fontFile, bool bold, bool* boldFace) {
    FileUtils& files = FileUtils::getInstance();
    *boldFace = false;
    // When the bold file is not found this falls through to the regular one with boldFace false,
    // which tells style to ask for emboldening.
    if (bold && fontFile == Label::GAME_FONT) {
        std::string path = files.fullPathForFilename(Label::GAME_FONT_BOLD);
        *boldFace = !path.empty();
        if (*boldFace) return path;
    }
    return files.fullPathForFilename(fontFile);
}

}  // namespace

FontStyle Label::style() const {
    // Asks for emboldening only if the file is not already a bold face, or the letters would be
    // thickened twice.
    return styleOf(fontPath_, fontSize_, bold_ && !boldFace_, italic_);
}

void Label::resolveFont() {
    // Looks up once and keeps the result. A font that was not found leaves the path empty, so each
    // later layout tries and records the miss again.
    if (!fontPath_.empty()) return;
    fontPath_ = fontPathFor(fontFile_, bold_, &boldFace_);
    if (fontPath_.empty()) MissLog::record("font", fontFile_);
}

void lettersahead::prepareText(const std::string& text, const std::string& fontFile, float fontSize, bool bold,
                               int outline) {
    bool boldFace = false;
    const std::string path = fontPathFor(fontFile, bold, &boldFace);
    if (path.empty()) return;  // the label itself says so
    // Built with the same two helpers the label uses, so the letters prepared here are the ones
    // its layout will ask for. Italics are not covered.
    const FontStyle font = styleOf(path, fontSize, bold && !boldFace, false);
    const std::vector<char32_t> codes = utf8::decode(text);
    const std::u32string letters(codes.begin(), codes.end());
    prepare(font, letters);
    // An outlined label draws the plain letter over its ring, so both kinds are needed.
    if (outline > 0) prepare(font, letters, outline);
}

// Runs in four steps: resolve the font, measure an advance for each letter, break the text into
// lines, then place quads. Without a usable font the letters still exist, so their count and
// indexes hold, but nothing is placed and a side with no fixed size becomes 0.
void Label::relayout() {
    letters_.clear();
    lines_.clear();
    resolveFont();
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    FontStyle font = style();
    bool haveFont = !fontPath_.empty() && atlas.hasFont(font);

    std::vector<char32_t> codes = utf8::decode(text_);
    std::vector<float> advance(codes.size(), 0);
    letters_.resize(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        letters_[i].code = codes[i];
        // Line feeds keep an advance of 0 and take no part in kerning.
        if (!haveFont || codes[i] == U'\n') continue;
        if (const Glyph* glyph = atlas.getGlyph(font, codes[i])) advance[i] = glyph->advance;
        if (i > 0 && codes[i - 1] != U'\n') advance[i] += atlas.getKerning(font, codes[i - 1], codes[i]);
    }

    // Lines: break at line feeds, and where a fixed width runs out: after the last blank of the
    // line when it has one, else before the letter that does not fit (CJK text has no blanks).
    float maxWidth = dimensions_.width;
    // The current line runs from begin up to i; lastBlank is the latest blank in it, or -1. Both
    // must be reset together with width whenever a line is closed.
    int begin = 0, lastBlank = -1;
    float width = 0;
    auto widthOf = [&](int from, int to) {
        float w = 0;
        for (int k = from; k < to; ++k) w += advance[k];
        return w;
    };
    for (int i = 0; i < int(codes.size()); ++i) {
        char32_t c = codes[i];
        if (c == U'\n') {
            lines_.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastBlank = -1;
            continue;
        }
        // The test i > begin puts at least one letter on each line, so a box narrower than a
        // letter cannot loop or make empty lines. The 0.01 absorbs float rounding when text fits
        // exactly.
        if (maxWidth > 0 && i > begin && width + advance[i] > maxWidth + 0.01f) {
            // A blank that does not fit ends the line and is swallowed, so the next line does not
            // start with it.
            if (c == U' ') {
                lines_.push_back({begin, i, width});
                begin = i + 1;
                width = 0;
                lastBlank = -1;
                continue;
            }
            // With advances of 10 and a width of 35, "ab cd" overflows at c: the line closes as
            // letters 0 to 2 with width 20, the blank is dropped and the next line begins at c. A
            // blank right at begin does not count, as breaking there would leave an empty line.
            if (lastBlank > begin) {
                lines_.push_back({begin, lastBlank, widthOf(begin, lastBlank)});
                begin = lastBlank + 1;
                width = widthOf(begin, i);
            } else {
                lines_.push_back({begin, i, width});
                begin = i;
                width = 0;
            }
            lastBlank = -1;
        }
        if (c == U' ') lastBlank = i;
        width += advance[i];
    }
    // Closes the last line, even an empty one: "a\n" has two lines, while empty text has none and
    // so no height.
    if (!codes.empty()) lines_.push_back({begin, int(codes.size()), width});

    float lineHeight = haveFont ? getLineHeight() : 0;
    float widest = 0;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    if (!haveFont) widest = 0;
    float textHeight = lineHeight * float(lines_.size());
    Size box(dimensions_.width > 0 ? dimensions_.width : widest,
             dimensions_.height > 0 ? dimensions_.height : textHeight);
    setContentSize(box);
    if (!haveFont) return;

    float fontSkip = atlas.getMetrics(font).lineSkip;
    // The first line's top edge, measured up from the bottom of the box: box 100, text 40 and
    // alignment 1 give 100 - 30 = 70.
    float top = box.height - alignedStart(box.height, textHeight, int(vAlignment_));
    for (size_t k = 0; k < lines_.size(); ++k) {
        const Line& line = lines_[k];
        float x = alignedStart(box.width, line.width, int(hAlignment_));
        // A taller line keeps its letters in its middle.
        float lineTop = top - float(k) * lineHeight - (lineHeight - fontSkip) / 2;
        // Line feeds and blanks dropped at a break lie in no line, so they are not marked as
        // placed, and drawing skips them.
        for (int i = line.begin; i < line.end; ++i) {
            Letter& letter = letters_[i];
            letter.placed = true;
            for (int ring = 0; ring < 2; ++ring) {
                if (ring && outlineSize_ == 0) break;
                const Glyph* glyph = atlas.getGlyph(font, letter.code, ring ? outlineSize_ : 0);
                // A blank has no page and gets no quad, but the pen still moves on by its advance
                // below.
                if (!glyph || !glyph->page) continue;
                Quad& quad = ring ? letter.ring : letter.plain;
                quad.page = glyph->page;
                float left = x + glyph->offset.x, upper = lineTop - glyph->offset.y;
                quad.content =
                    Rect(left, upper - glyph->rect.size.height, glyph->rect.size.width, glyph->rect.size.height);
                // Turns the pixel rect into texture coordinates from 0 to 1; uv0 is the picture's
                // top-left corner and uv1 its bottom-right.
                float pw = float(glyph->page->getPixelsWide()), ph = float(glyph->page->getPixelsHigh());
                quad.uv0 = Vec2(glyph->rect.getMinX() / pw, glyph->rect.getMinY() / ph);
                quad.uv1 = Vec2(glyph->rect.getMaxX() / pw, glyph->rect.getMaxY() / ph);
            }
            x += advance[i];
        }
    }
}

// Adds one quad to the pending batch, first sending the batch off if the quad lies on another
// page. The caller must draw what is left after its last call.
void Label::emit(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices, Texture2D*& page, Renderer& renderer,
                 const Quad& quad, Vec2 shift, Color4B color, const AffineTransform& world) {
    if (!quad.page || color.a == 0) return;
    // Indices are 16 bit, so a batch has to end before vertex 65535. At 60000 one more quad still
    // goes in, making 60004, and the next call flushes.
    if ((quad.page != page || vertices.size() > 60000) && !vertices.empty()) {
        renderer.drawTriangles(page, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
        vertices.clear();
        indices.clear();
    }
    page = quad.page;
    uint16_t base = uint16_t(vertices.size());
    const Rect& r = quad.content;
    // The shift is added before the world transform, so a shadow turns and scales with its label.
    // The lower corners take uv1.y because the texture's rows run downwards.
    vertices.push_back({world.apply(Vec2(r.getMinX(), r.getMinY()) + shift), color, {quad.uv0.x, quad.uv1.y}});
    vertices.push_back({world.apply(Vec2(r.getMaxX(), r.getMinY()) + shift), color, {quad.uv1.x, quad.uv1.y}});
    vertices.push_back({world.apply(Vec2(r.getMinX(), r.getMaxY()) + shift), color, {quad.uv0.x, quad.uv0.y}});
    vertices.push_back({world.apply(Vec2(r.getMaxX(), r.getMaxY()) + shift), color, {quad.uv1.x, quad.uv0.y}});
    for (uint16_t i : {0, 1, 2, 2, 1, 3}) indices.push_back(uint16_t(base + i));
}

// Bounds what is really inked, in the label's own space: blanks and hidden letters are left out,
// and so is the shadow. Asking for the ring without an outline falls back to the plain letters; no
// ink gives an empty rect.
Rect Label::getInkBox(bool ring) const {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (const Letter& letter : letters_) {
        if (!letter.placed || !letter.visible) continue;
        const Quad& quad = ring && outlineSize_ ? letter.ring : letter.plain;
        if (!quad.page) continue;
        const Rect& r = quad.content;
        // The first quad sets the bounds outright; otherwise the starting zeros would pull the box
        // towards the origin.
        x0 = any ? std::min(x0, r.getMinX()) : r.getMinX();
        y0 = any ? std::min(y0, r.getMinY()) : r.getMinY();
        x1 = any ? std::max(x1, r.getMaxX()) : r.getMaxX();
        y1 = any ? std::max(y1, r.getMaxY()) : r.getMaxY();
        any = true;
    }
    return any ? Rect(x0, y0, x1 - x0, y1 - y0) : Rect();
}

void Label::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    if (letters_.empty() || opacity == 0) return;
    // An alpha of 200 at opacity 128 becomes 100, rounded down.
    auto scaled = [opacity](Color4B c) { return Color4B(c.r, c.g, c.b, uint8_t(c.a * opacity / 255)); };
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
    Texture2D* page = nullptr;
    // Shadows under rings under letters, so no letter's shadow covers its neighbour.
    if (shadow_) {
        Vec2 shift(shadowOffset_.width, shadowOffset_.height);
        for (const Letter& letter : letters_) {
            if (!letter.placed || !letter.visible) continue;
            emit(vertices, indices, page, renderer, outlineSize_ ? letter.ring : letter.plain, shift,
                 scaled(shadowColor_), world);
        }
    }
    if (outlineSize_) {
        for (const Letter& letter : letters_) {
            if (letter.placed && letter.visible) {
                emit(vertices, indices, page, renderer, letter.ring, Vec2(), scaled(outlineColor_), world);
            }
        }
    }
    const Color3B& tint = getDisplayedColor();
    for (const Letter& letter : letters_) {
        if (!letter.placed || !letter.visible) continue;
        // Text colour, node tint and letter colour multiply, with 255 leaving a channel unchanged:
        // 255 with a tint of 128 and a letter value of 128 gives 64.
        Color4B fill(uint8_t(textColor_.r * tint.r / 255 * letter.color.r / 255),
                     uint8_t(textColor_.g * tint.g / 255 * letter.color.g / 255),
                     uint8_t(textColor_.b * tint.b / 255 * letter.color.b / 255), textColor_.a);
        emit(vertices, indices, page, renderer, letter.plain, Vec2(), scaled(fill), world);
    }
    // The three passes share one batch, so a label whose quads all lie on one page usually takes a
    // single draw call, made here.
    if (!vertices.empty()) {
        renderer.drawTriangles(page, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
    }
}

}  // namespace engine
