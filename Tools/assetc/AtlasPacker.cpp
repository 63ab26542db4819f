// The atlas packer. Free space is kept as maximal rectangles; each placement splits the ones it overlaps and
// drops those contained in others.
#include "Tools/assetc/AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <stdexcept>
#include <string>

namespace assetc {
namespace {

// Finds the smallest bin that holds a set of rectangles, then cuts it down to the part in use.
// packAtlas grows the sizes by the border, tries bins from small to large through packInto, and
// shrinks the places back in the first one that works. packInto takes the rectangles big first and
// puts each in the free rectangle it fits most tightly, after which `place` updates the free list.
// Free rectangles may overlap each other, so `place` has to test the used area against the whole
// list, not just the one that was chosen.
bool contains(const IntRect& outer, const IntRect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap and a free
// rectangle beside a placed one stays whole.
bool overlaps(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Each free rectangle hit by `used` is replaced by up to four strips, each as long as the free
// rectangle allows. With 30 x 20 used at the corner of a free 100 x 100, {30, 0, 70, 100} remains
// on the right and {0, 20, 100, 80} below; they share a corner region, so either can take a large
// cell later.
void place(std::vector<IntRect>& free, const IntRect& used) {
    std::vector<IntRect> next;
    for (const auto& f : free) {
        if (!overlaps(f, used)) {
            next.push_back(f);
            continue;
        }
        if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
        if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
        if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
        if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    free.clear();
    for (size_t i = 0; i < next.size(); ++i) {
        bool inside = false;
        for (size_t j = 0; j < next.size() && !inside; ++j) {
            if (i == j) continue;
            // Of two equal rectangles keep the first.
            inside = contains(next[j], next[i]) && (next[j] != next[i] || j < i);
        }
        if (!inside) free.push_back(next[i]);
    }
}

}  // namespace

// On false, `places` is left partly filled and must not be used. On true it is in input order,
// although the placing went by size.
bool packInto(int binW, int binH, const std::vector<IntRect>& sizes, std::vector<IntRect>& places) {
    // Clears what an earlier attempt left, since packAtlas passes the same vector for one bin
    // after another.
    places.assign(sizes.size(), {});
    std::vector<size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Big first: long sides, then areas, then input order so that the result never depends on the sort.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        int la = std::max(sizes[a].w, sizes[a].h), lb = std::max(sizes[b].w, sizes[b].h);
        if (la != lb) return la > lb;
        return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
    });
    std::vector<IntRect> free{{0, 0, binW, binH}};
    for (size_t index : order) {
        const IntRect& s = sizes[index];
        int bestShort = INT_MAX, bestLong = INT_MAX;
        IntRect best{};
        for (const auto& f : free) {
            if (s.w > f.w || s.h > f.h) continue;
            // The smaller leftover decides and the larger breaks ties. A 30 x 20 cell leaves 70
            // and 5 in a free 100 x 25, but 10 and 20 in a free 40 x 40, so it goes into the
            // first.
            int leftW = f.w - s.w, leftH = f.h - s.h;
            int shortSide = std::min(leftW, leftH), longSide = std::max(leftW, leftH);
            if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
                bestShort = shortSide;
                bestLong = longSide;
                best = {f.x, f.y, s.w, s.h};
            }
        }
        // Still INT_MAX means that no free rectangle was large enough, as a real fit leaves less
        // than that.
        if (bestShort == INT_MAX) return false;
        places[index] = best;
        // A size without area gets a place but takes no room, so the free list stays as it is.
        if (s.w > 0 && s.h > 0) place(free, best);
    }
    return true;
}

AtlasLayout packAtlas(const std::vector<IntRect>& sizes, int border, int maxSide) {
    std::vector<IntRect> grown;
    long long area = 0;
    for (const auto& s : sizes) {
        grown.push_back({0, 0, s.w + 2 * border, s.h + 2 * border});
        // Summed in 64 bits, with the border included: a 10 x 6 cell with border 1 counts as 12 x
        // 8, or 96.
        area += static_cast<long long>(grown.back().w) * grown.back().h;
    }
    std::vector<std::pair<int, int>> candidates;
    for (int w = 16; w <= maxSide; w *= 2)
        for (int h = 16; h <= maxSide; h *= 2) candidates.emplace_back(w, h);
    // Equal areas are ordered by squareness, then wider first: 32 x 32 comes before 64 x 16, and
    // that before 16 x 64. The first bin that packs wins, so this order decides the result.
    std::stable_sort(candidates.begin(), candidates.end(), [](auto a, auto b) {
        long long areaA = 1LL * a.first * a.second, areaB = 1LL * b.first * b.second;
        if (areaA != areaB) return areaA < areaB;
        return std::abs(a.first - a.second) < std::abs(b.first - b.second) ||
               (std::abs(a.first - a.second) == std::abs(b.first - b.second) && a.first > b.first);
    });
    AtlasLayout layout;
    for (auto [w, h] : candidates) {
        // A bin with less area than the cells cannot hold them, which spares a packing attempt.
        if (1LL * w * h < area) continue;
        if (!packInto(w, h, grown, layout.places)) continue;
        // The texture ends where its cells do: the rest of the bin would be decoded and sent up as blank pixels.
        layout.width = 0;
        layout.height = 0;
        for (auto& p : layout.places) {
            layout.width = std::max(layout.width, p.x + p.w);
            layout.height = std::max(layout.height, p.y + p.h);
            // The extents above are taken before the border comes off, so the far border stays
            // inside the texture. A single 10 x 6 cell with border 1 gives a 12 x 8 texture and
            // the place {1, 1, 10, 6}.
            p = {p.x + border, p.y + border, p.w - 2 * border, p.h - 2 * border};
        }
        return layout;
    }
    throw std::runtime_error("the cells do not fit in an atlas of " + std::to_string(maxSide) + " x " +
                             std::to_string(maxSide));
}

}  // namespace assetc
