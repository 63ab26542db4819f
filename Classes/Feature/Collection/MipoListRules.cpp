// Page arithmetic and list orders of the collection window, without any node.
#include "Feature/Collection/MipoListRules.h"

#include <algorithm>
#include <cstdint>

#include "Data/Info/PlayerMipoData.h"
#include "Data/Mast/MipoMast.h"

namespace mplist {

// Turns entry counts, knob positions and drags into pages and orders the two lists, with results
// that depend only on the arguments; delivery, scores and masters come in as functions. The knob
// and counter functions count pages from 1, flipDirection from 0, so a caller converts between
// them. Entries are rounded up to whole spreads, in 64 bits so that the sum cannot overflow.
int pageCount(int entries) {
    if (entries <= 0) return 0;
    return static_cast<int>((static_cast<int64_t>(entries) + PAGE_SIZE - 1) / PAGE_SIZE);
}

float knobPosition(int page, int pages) {
    if (pages < 2) return 0;
    // With 5 spreads the stops are 149 apart: page 1 at 0, page 3 at 298, page 5 at 596.
    return static_cast<float>(page - 1) * SLIDER_LENGTH / static_cast<float>(pages - 1);
}

int flipDirection(float startX, float nowX, int page, int pages) {
    const float d = startX - nowX;
    // A drag to the left gives a positive distance: from 300 to 150 is 150, the next spread.
    // Exactly 100 turns nothing.
    if (d > FLIP_DISTANCE && page < pages - 1) return 1;
    if (d < -FLIP_DISTANCE && page > 0) return -1;
    return 0;
}

int pageShownDuringFlip(int lowPage, int highPage, int currentPage) {
    return (highPage == currentPage ? lowPage : highPage) + 1;
}

const PagingLabels& pagingLabels(int openKind) {
    static const PagingLabels LABELS[] = {
        {"open", "opened", "close", "closed"},
        {"return_in", "return_in_end", "return_out", "return_out_end"},
        {"forward_in", "forward_in_end", "forward_out", "forward_out_end"},
    };
    return LABELS[openKind >= 0 && openKind < 3 ? openKind : 0];
}

int sliderPage(float fraction, int pages) {
    if (pages < 1) return 0;
    // Taken apart because the step below would divide by zero.
    if (pages == 1) return 1;
    const float step = SLIDER_LENGTH / static_cast<float>(pages - 1);
    // The half rounds to the nearest stop and the one makes pages count from 1: with 5 pages, 0.3
    // is 178.8 / 149 = 1.2, plus 1.5 is 2.7, so page 2.
    return static_cast<int>(fraction * SLIDER_LENGTH / step + 0.5f + 1.0f);
}

void sortMipo(std::vector<MipoMast*>& list, int kind, const DeliveredFn& delivered, const ScoreFn& score) {
    if (kind < 0 || kind > 3) return;
    auto before = [&](const MipoMast* x, const MipoMast* y) {
        const bool dx = delivered(x->mipoId), dy = delivered(y->mipoId);
        if (dx != dy) return dx;
        if (kind == 1 || kind == 2) {
            const int sx = score(x->mipoId), sy = score(y->mipoId);
            // Equal scores fall through to the display order.
            if (sx != sy) return kind == 1 ? sx > sy : sx < sy;
        } else if (kind == 3 && x->mipoGroupId != y->mipoGroupId) {
            return x->mipoGroupId < y->mipoGroupId;
        }
        return x->dispOrder < y->dispOrder;
    };
    std::sort(list.begin(), list.end(), before);
}

void sortBg(std::vector<MipoBackgroundData*>& list, int kind, const DeliveredFn& delivered, const MastFn& mast) {
    if (kind == 1) {
        std::sort(list.begin(), list.end(), [](const MipoBackgroundData* x, const MipoBackgroundData* y) {
            return x->getGetDate() > y->getGetDate();
        });
        return;
    }
    if (kind != 0) return;
    std::sort(list.begin(), list.end(), [&](const MipoBackgroundData* x, const MipoBackgroundData* y) {
        const int ix = x->getMipoId(), iy = y->getMipoId();
        // The default room leads, and is not before itself.
        if (ix == 0 || iy == 0) return ix == 0 && iy != 0;
        const bool dx = delivered(ix), dy = delivered(iy);
        if (dx != dy) return dx;
        return mast(ix).dispOrder < mast(iy).dispOrder;
    });
}

}  // namespace mplist
