// Letters drawn ahead, one a frame, before the labels that show them are made: a screen that opens with many new
// letters (a dialog's titles and buttons, each plain and ringed) would otherwise draw them all in the frame that
// opens it. Letters held already, or asked for already, are passed over. Main thread only, as the glyph atlas is.
#pragma once

#include <cstddef>
#include <string>

#include "Engine/Render/GlyphAtlas.h"

namespace engine::lettersahead {

// How many letters a frame draws ahead: one ringed letter of the game font takes up to half a millisecond here.
constexpr int kPerFrame = 1;

// The letters of `letters` in `style`, ringed by `outline` points when it is above 0.
void prepare(const FontStyle& style, const std::u32string& letters, int outline = 0);
// The letters that a label of this text, font, size and weight shows, plain and, when `outline` is above 0, ringed.
void prepareText(const std::string& text, const std::string& fontFile, float fontSize, bool bold = false,
                 int outline = 0);
// The letters of the text parts of `pack` in a loaded anime project, and of the packs its instance parts play.
void prepareCaptions(const std::string& dataKey, const std::string& pack);
// Draws up to `count` of the letters asked for; the engine draws kPerFrame a frame.
void draw(int count);
// Letters asked for and not drawn yet.
size_t pendingCount();
// Letters the glyph atlas has drawn since the start, ahead or when a label asked for them.
size_t drawnCount();

}  // namespace engine::lettersahead
