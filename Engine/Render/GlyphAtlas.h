// Rendered letters, kept in a few shared atlas pages so that text is drawn once and then only placed:
// every label in every font and size batches into the same texture until a page fills.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Base/Types.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TexturePixels.h"

namespace engine {

struct FontStyle {
    std::string path;  // full path of a TTF, OTF or collection file
    int size = 24;     // points (one pixel a point)
    bool bold = false;
    bool italic = false;
    // The check reads the defaulted comparison's own zero as a null pointer.
    auto operator<=>(const FontStyle&) const = default;  // NOLINT(modernize-use-nullptr)
};

// One letter's picture. `offset` is where its top-left corner lies from the pen position on the
// line's top edge (x right, y down), in points.
struct Glyph {
    Texture2D* page = nullptr;  // null for a letter with no ink (a blank)
    Rect rect;                  // pixels in the page, from its top-left corner
    Vec2 offset;
    float advance = 0;
};

struct FontMetrics {
    float lineSkip = 0;  // the font's own distance between lines
    float ascent = 0;
    float descent = 0;  // negative, below the baseline
};

class GlyphAtlas {
public:
    static GlyphAtlas& getInstance();
    ~GlyphAtlas();

    // False, with one log line per font, when the font file cannot be opened.
    bool hasFont(const FontStyle& style);
    FontMetrics getMetrics(const FontStyle& style);
    // The letter drawn plain (outline 0) or as its outline of that width; null when the font cannot be
    // opened or lacks the letter and has no replacement for it.
    const Glyph* getGlyph(const FontStyle& style, char32_t letter, int outline = 0);
    float getKerning(const FontStyle& style, char32_t left, char32_t right);

    size_t getPageCount() const { return pages_.size(); }
    // What a scene change does once the old scene is gone: past kKeptPages, the pages nothing but the atlas holds go
    // with their letters, oldest first, so that a long run of new names, texts and chats keeps a few pages. A label
    // holds the pages it draws from, so one alive across the change draws as before; the page letters go onto stays.
    void sweep();
    static constexpr size_t kKeptPages = 3;
    // Forgets every letter and font, e.g. after the font files changed.
    void clear();

private:
    struct Face;
    // A page keeps no pixels of its own once they are up: its letters draw them again when asked.
    struct Page {
        RefPtr<Texture2D> texture;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    GlyphAtlas() = default;
    Face* face(const FontStyle& style, int outline);
    bool place(int width, int height, Page** page, int* x, int* y);
    // Draws the letters on `texture` again, as they were first drawn.
    texturepixels::Redraw redrawOf(Texture2D* texture);

    std::map<std::pair<FontStyle, int>, std::unique_ptr<Face>> faces_;
    std::map<std::tuple<FontStyle, int, char32_t>, Glyph> glyphs_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::map<std::string, bool> failedFonts_;
};

}  // namespace engine
