#include "Engine/Render/GlyphAtlas.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "Engine/Base/Log.h"
#include "Engine/Render/LettersAhead.h"
#include "Engine/Render/TexturePixels.h"

namespace engine {

namespace lettersahead {
namespace {

// The letters asked for ahead, in order, and how many the atlas has drawn.
struct Queue {
    std::deque<std::tuple<FontStyle, int, char32_t>> letters;
    size_t drawn = 0;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace
}  // namespace lettersahead

namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 2;  // clear pixels around each letter, so smooth sampling takes nothing from its neighbours
// What a page holds where it has no letter: white, clear.
const Color4B kBlank(255, 255, 255, 0);

// A letter's picture cut to its inked box, (left, top) within what the font renders; empty for a blank.
struct Ink {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint8_t> alpha;  // row by row
};

Ink inkOf(TTF_Font* font, char32_t letter) {
    Ink ink;
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, letter, SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (!argb) return ink;
    auto alphaAt = [&](int x, int y) { return static_cast<const uint8_t*>(argb->pixels)[y * argb->pitch + x * 4 + 3]; };
    int left = argb->w, right = -1, top = argb->h, bottom = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (!alphaAt(x, y)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right >= left) {
        ink = Ink{left, top, right - left + 1, bottom - top + 1, {}};
        ink.alpha.reserve(size_t(ink.width) * size_t(ink.height));
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) ink.alpha.push_back(alphaAt(x, y));
        }
    }
    SDL_FreeSurface(argb);
    return ink;
}

// Writes the letter's ink into RGBA pixels `width` wide, its top-left corner at (x, y).
void putInk(const Ink& ink, uint8_t* pixels, int width, int x, int y) {
    for (int row = 0; row < ink.height; ++row) {
        uint8_t* to = pixels + (size_t(y + row) * size_t(width) + size_t(x)) * 4;
        for (int col = 0; col < ink.width; ++col, to += 4) {
            to[0] = to[1] = to[2] = 255;
            to[3] = ink.alpha[size_t(row) * size_t(ink.width) + size_t(col)];
        }
    }
}

bool ttfReady() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() == 0) return true;
    warn("[GlyphAtlas] cannot start the font renderer: %s", TTF_GetError());
    return false;
}

// A collection holds several faces; the game's texts are traditional Chinese, so its face is preferred.
long preferredFace(const std::string& path) {
    TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
    if (!probe) return 0;
    long faces = TTF_FontFaces(probe);
    TTF_CloseFont(probe);
    for (long i = 0; i < faces; ++i) {
        TTF_Font* font = TTF_OpenFontIndex(path.c_str(), 12, i);
        if (!font) continue;
        const char* family = TTF_FontFaceFamilyName(font);
        bool traditional = family && std::strstr(family, " TC") && !std::strstr(family, "Mono");
        TTF_CloseFont(font);
        if (traditional) return i;
    }
    return 0;
}

// One open font a file. A font of many letters keeps a few MB of tables for each time it is opened, so the
// sizes, weights and outlines that labels ask for take turns on the one font rather than each opening it.
struct SharedFont {
    TTF_Font* font = nullptr;
    const void* setFor = nullptr;  // the face whose size, weight and outline the font has now
    ~SharedFont() {
        if (font) TTF_CloseFont(font);
    }
};

std::map<std::string, std::weak_ptr<SharedFont>>& openFonts() {
    static std::map<std::string, std::weak_ptr<SharedFont>> fonts;
    return fonts;
}

}  // namespace

struct GlyphAtlas::Face {
    std::shared_ptr<SharedFont> shared;
    int size = 1, style = TTF_STYLE_NORMAL, outline = 0;
    ~Face() {
        if (shared && shared->setFor == this) shared->setFor = nullptr;
    }
    // The shared font, set to this face's size, weight and outline.
    TTF_Font* font() {
        if (shared->setFor != this) {
            TTF_SetFontSize(shared->font, size);
            TTF_SetFontStyle(shared->font, style);
            TTF_SetFontOutline(shared->font, outline);
            shared->setFor = this;
        }
        return shared->font;
    }
};

GlyphAtlas& GlyphAtlas::getInstance() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::~GlyphAtlas() {
    clear();
}

void GlyphAtlas::clear() {
    // A page someone still draws keeps its pixels, as its letters are forgotten.
    for (const auto& page : pages_) {
        if (page->texture->getReferenceCount() == 1) continue;
        texturepixels::pixelsOf(*page->texture);
        texturepixels::forget(page->texture);
    }
    glyphs_.clear();
    lettersahead::queue().letters.clear();
    faces_.clear();
    pages_.clear();
    failedFonts_.clear();
}

void GlyphAtlas::sweep() {
    std::vector<const Texture2D*> dropped;
    size_t kept = pages_.size();
    // Oldest first; the last page, which letters still go onto, stays.
    for (size_t i = 0; i + 1 < pages_.size() && kept > kKeptPages; ++i) {
        if (pages_[i]->texture->getReferenceCount() > 1) continue;
        dropped.push_back(pages_[i]->texture.get());
        --kept;
    }
    if (dropped.empty()) return;
    // Their letters go with them, so that none is left pointing at a freed page.
    const auto isDropped = [&dropped](const Texture2D* page) {
        return std::find(dropped.begin(), dropped.end(), page) != dropped.end();
    };
    std::erase_if(glyphs_, [&isDropped](const auto& entry) { return isDropped(entry.second.page); });
    std::erase_if(pages_, [&isDropped](const auto& page) { return isDropped(page->texture.get()); });
}

GlyphAtlas::Face* GlyphAtlas::face(const FontStyle& style, int outline) {
    auto key = std::make_pair(style, outline);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second.get();
    if (failedFonts_.count(style.path) || !ttfReady()) return nullptr;
    static std::map<std::string, long> faceOfFile;
    if (!faceOfFile.count(style.path)) faceOfFile[style.path] = preferredFace(style.path);
    std::shared_ptr<SharedFont> shared = openFonts()[style.path].lock();
    if (!shared) {
        TTF_Font* font = TTF_OpenFontIndex(style.path.c_str(), std::max(1, style.size), faceOfFile[style.path]);
        if (!font) {
            warn("[GlyphAtlas] cannot open the font %s: %s", style.path.c_str(), TTF_GetError());
            failedFonts_[style.path] = true;
            return nullptr;
        }
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        shared = std::make_shared<SharedFont>();
        shared->font = font;
        openFonts()[style.path] = shared;
    }
    auto made = std::make_unique<Face>();
    made->shared = shared;
    made->size = std::max(1, style.size);
    made->style = (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0);
    made->outline = std::max(0, outline);
    Face* result = made.get();
    faces_[key] = std::move(made);
    return result;
}

bool GlyphAtlas::hasFont(const FontStyle& style) {
    return face(style, 0) != nullptr;
}

FontMetrics GlyphAtlas::getMetrics(const FontStyle& style) {
    FontMetrics metrics;
    if (Face* f = face(style, 0)) {
        TTF_Font* font = f->font();
        metrics.lineSkip = float(TTF_FontLineSkip(font));
        metrics.ascent = float(TTF_FontAscent(font));
        metrics.descent = float(TTF_FontDescent(font));
    }
    return metrics;
}

float GlyphAtlas::getKerning(const FontStyle& style, char32_t left, char32_t right) {
    Face* f = face(style, 0);
    return f ? float(TTF_GetFontKerningSizeGlyphs32(f->font(), left, right)) : 0.f;
}

bool GlyphAtlas::place(int width, int height, Page** page, int* x, int* y) {
    int w = width + kPadding, h = height + kPadding;
    if (w > kPageSize || h > kPageSize) return false;
    if (!pages_.empty()) {
        Page& last = *pages_.back();
        if (last.shelfX + w > kPageSize) {
            last.shelfY += last.shelfHeight;
            last.shelfX = kPadding;
            last.shelfHeight = 0;
        }
        if (last.shelfY + h <= kPageSize) {
            *page = &last;
            *x = last.shelfX;
            *y = last.shelfY;
            last.shelfX += w;
            last.shelfHeight = std::max(last.shelfHeight, h);
            return true;
        }
    }
    // The page before takes no more letters: its pixels go once they are on the GPU. Else they go when it is next
    // uploaded.
    if (!pages_.empty()) {
        Texture2D& full = *pages_.back()->texture;
        const Texture2D::Upload& upload = full.upload();
        if (upload.owner && upload.version == full.getVersion()) texturepixels::letGo(full);
    }
    auto fresh = std::make_unique<Page>();
    fresh->texture = Texture2D::createWithImage(Image::createBlank(kPageSize, kPageSize, kBlank));
    fresh->texture->setPath("glyphs");
    texturepixels::markRedrawn(fresh->texture, redrawOf(fresh->texture));
    fresh->shelfX = kPadding + w;
    fresh->shelfY = kPadding;
    fresh->shelfHeight = h;
    *page = fresh.get();
    *x = kPadding;
    *y = kPadding;
    pages_.push_back(std::move(fresh));
    return true;
}

texturepixels::Redraw GlyphAtlas::redrawOf(Texture2D* texture) {
    return [this, texture](std::vector<uint8_t>& pixels) {
        if (pixels.size() != size_t(kPageSize) * kPageSize * 4) return false;
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = kBlank.r;
            pixels[i + 1] = kBlank.g;
            pixels[i + 2] = kBlank.b;
            pixels[i + 3] = kBlank.a;
        }
        for (const auto& [key, glyph] : glyphs_) {
            if (glyph.page != texture) continue;
            const auto& [style, outline, letter] = key;
            Face* f = face(style, outline);
            if (!f) return false;
            const Ink ink = inkOf(f->font(), letter);
            if (ink.width != int(glyph.rect.size.width) || ink.height != int(glyph.rect.size.height)) {
                warn("[GlyphAtlas] a letter drew at another size than before; its page cannot be drawn again");
                return false;
            }
            putInk(ink, pixels.data(), kPageSize, int(glyph.rect.origin.x), int(glyph.rect.origin.y));
        }
        return true;
    };
}

const Glyph* GlyphAtlas::getGlyph(const FontStyle& style, char32_t letter, int outline) {
    auto key = std::make_tuple(style, outline, letter);
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return &found->second;
    Face* f = face(style, outline);
    if (!f) return nullptr;

    Glyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    TTF_Font* font = f->font();
    if (TTF_GlyphMetrics32(font, letter, &minX, &maxX, &minY, &maxY, &advance) == 0) glyph.advance = float(advance);
    const Ink ink = inkOf(font, letter);
    ++lettersahead::queue().drawn;
    Page* page = nullptr;
    int px = 0, py = 0;
    if (ink.width > 0 && place(ink.width, ink.height, &page, &px, &py)) {
        // Only the new letter's box goes up, not the page.
        Texture2D& texture = *page->texture;
        auto* pixels = const_cast<Image*>(texture.getImage());
        if (pixels->getData().empty()) {
            // The page's pixels went once they were up; the letter's own go up beside them.
            std::vector<uint8_t> box(size_t(ink.width) * size_t(ink.height) * 4);
            putInk(ink, box.data(), ink.width, 0, 0);
            texturepixels::patch(texture, texturepixels::Region{px, py, ink.width, ink.height}, std::move(box));
        } else {
            putInk(ink, pixels->getData().data(), kPageSize, px, py);
            texturepixels::changedInPlace(texture, px, py, ink.width, ink.height);
            texturepixels::markRedrawn(&texture, redrawOf(&texture));  // the change in place forgot how
        }
        glyph.page = page->texture;
        glyph.rect = Rect(float(px), float(py), float(ink.width), float(ink.height));
        // An outlined letter is drawn that much further up and left, so it rings the plain one.
        glyph.offset = Vec2(float(ink.left - outline), float(ink.top - outline));
    }
    return &(glyphs_[key] = glyph);
}

namespace lettersahead {

void prepare(const FontStyle& style, const std::u32string& letters, int outline) {
    auto& ahead = queue().letters;
    for (char32_t letter : letters) {
        if (letter == U'\n') continue;
        auto key = std::make_tuple(style, outline, letter);
        if (std::find(ahead.begin(), ahead.end(), key) != ahead.end()) continue;
        ahead.push_back(std::move(key));
    }
}

void draw(int count) {
    auto& ahead = queue().letters;
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    while (count > 0 && !ahead.empty()) {
        const auto [style, outline, letter] = ahead.front();
        ahead.pop_front();
        // One held already, as a label asked for it meanwhile, takes none of the frame's letters.
        const size_t before = queue().drawn;
        atlas.getGlyph(style, letter, outline);
        if (queue().drawn > before) --count;
    }
}

size_t pendingCount() {
    return queue().letters.size();
}

size_t drawnCount() {
    return queue().drawn;
}

}  // namespace lettersahead

}  // namespace engine
