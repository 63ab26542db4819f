// The collection window's rules over plain data: how many spreads a book has, where the page slider's knob
// stands for a page and which page a knob position picks, and the orders of the piece and room lists.
#pragma once

#include <functional>
#include <vector>

class MipoBackgroundData;
class MipoMast;

namespace mplist {

// The page slider's track, in design pixels.
constexpr float SLIDER_LENGTH = 596;
// Pictures on one spread of a book.
constexpr int PAGE_SIZE = 8;

// Spreads for that many entries: 16 give 2, 17 give 3, none give 0.
int pageCount(int entries);
// The knob's x for page n (from 1) of a book of that many spreads; 0 for a book of one spread or none.
float knobPosition(int page, int pageCount);
// The nearest page (from 1) to a knob at that fraction of the track; a book of one spread always gives 1.
int sliderPage(float fraction, int pageCount);

// A drag longer than this (screen points, either way) turns one page.
constexpr float FLIP_DISTANCE = 100;
// What a swipe from startX to nowX asks of a book on `page` (from 0) of `pages`: +1 the next spread, -1 the
// previous one, 0 none.
int flipDirection(float startX, float nowX, int page, int pages);
// The spread (from 1) the counter shows while the flip between spreads low and high plays: the one being left.
int pageShownDuringFlip(int lowPage, int highPage, int currentPage);

// The open and close labels of a dialog that pages through the collection's entries, by how it was entered:
// 0 plainly, 1 from the previous entry, 2 from the next one (anything else counts as 0).
struct PagingLabels {
    const char *openStart, *openEnd, *closeStart, *closeEnd;
};
const PagingLabels& pagingLabels(int openKind);

using DeliveredFn = std::function<bool(int mipoId)>;
using ScoreFn = std::function<int(int mipoId)>;
using MastFn = std::function<const MipoMast&(int mipoId)>;

// Kinds 0 to 3: delivered pieces first, then by display order, score down, score up or group; others keep
// the list as it stands.
void sortMipo(std::vector<MipoMast*>& list, int kind, const DeliveredFn& delivered, const ScoreFn& score);
// Kind 0: the default room, then rooms of delivered pieces, then by their pieces' display order; kind 1:
// newest room first. A room whose piece has no master throws std::out_of_range through the look-up.
void sortBg(std::vector<MipoBackgroundData*>& list, int kind, const DeliveredFn& delivered, const MastFn& mast);

}  // namespace mplist
