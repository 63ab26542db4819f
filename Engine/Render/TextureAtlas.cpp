#include "Engine/Render/TextureAtlas.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/TexturePixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

namespace engine {

namespace {

// Never destroyed, so that pages released while the process ends still find it.
std::vector<AtlasPage*>& pages() {
    static auto* live = new std::vector<AtlasPage*>();
    return *live;
}

// Pages grow in steps of this many rows or columns, so that a few loads do not each reallocate the page.
constexpr int kGrowStep = 256;

// The most rows a page of `side` may have.
int mostRowsOf(int side) {
    return std::min(side, AtlasPage::kMostRows);
}

// The width a page of `side` starts at.
int widthAtStartOf(int side) {
    return std::min(side, kGrowStep);
}

// The rows a page `side` wide takes to hold pictures up to row `height`.
int rowsFor(int height, int side) {
    return std::min(mostRowsOf(side), (height + kGrowStep - 1) / kGrowStep * kGrowStep);
}

}  // namespace

AtlasPage* AtlasPage::create(int side) {
    return engine::readied(new AtlasPage(), &AtlasPage::initWithSide, side);
}

bool AtlasPage::initWithSide(int side) {
    if (side <= 2 * kPadding) return false;
    side_ = side;
    width_ = widthAtStart_ = widthAtStartOf(side);
    rows_ = rowsAtStart_ = std::min(side, kGrowStep);
    // Its pixels are on the GPU alone.
    texture_ = Texture2D::createWithImage(Image::createBlank(side, 0));
    texture_->setPath("atlas page");
    pages().push_back(this);
    return true;
}

AtlasPage::~AtlasPage() {
    auto& live = pages();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

const std::vector<AtlasPage*>& AtlasPage::livePages() {
    return pages();
}

namespace {

// The leftmost x within the first `room` columns of the shelf where `width` fits between the pictures, or -1.
int gapOn(const std::vector<std::pair<int, int>>& taken, int width, int room) {
    int x = 0;
    for (const auto& [left, w] : taken) {
        if (left - x >= width) return x;
        x = left + w;
    }
    return room - x >= width ? x : -1;
}

}  // namespace

bool AtlasPage::fit(int width, int height, int* room, int* x, int* y) {
    // Of the widths from the page's own up to its side, the one that leaves the page the least room once the slot
    // is on it, the narrowest of equals; each is tried on the shelves as they are, and they are put back. Shelves
    // stack no higher than the page is wide while it may widen, so that it grows both ways and keeps rows for
    // taller pictures than it has yet.
    const auto mostFor = [this](int wide) {
        const int most = mostRowsOf(side_);
        return wide >= side_ || top_ == 0 ? most : std::min(most, std::max(wide, getRows()));
    };
    const std::vector<Shelf> shelves = shelves_;
    const int top = top_;
    const int64_t now = int64_t(*room) * getRows();
    int best = 0;
    int64_t bestRoom = 0;
    for (int wide = *room;;
         wide = std::min(side_, (std::max(wide + 1, width) + kGrowStep - 1) / kGrowStep * kGrowStep)) {
        if (best > 0 && int64_t(wide) * getRows() >= bestRoom) break;  // wider only takes more
        int slotX = 0, slotY = 0;
        if (findRoom(width, height, wide, mostFor(wide), &slotX, &slotY)) {
            const int64_t taken = int64_t(wide) * std::max(getRows(), rowsFor(slotY + height, side_));
            if (best == 0 || taken < bestRoom) {
                best = wide;
                bestRoom = taken;
            }
            shelves_ = shelves;
            top_ = top;
            if (taken <= now) break;  // the page as it is
        }
        if (wide >= side_) break;
    }
    if (best == 0) return false;
    *room = best;
    return findRoom(width, height, best, mostFor(best), x, y);
}

bool AtlasPage::findRoom(int width, int height, int room, int most, int* x, int* y) {
    // The lowest shelf that is tall enough and has a gap that wide.
    size_t best = shelves_.size();
    int bestX = -1;
    for (size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& shelf = shelves_[i];
        if (shelf.height < height || (best < shelves_.size() && shelf.height >= shelves_[best].height)) continue;
        int gap = gapOn(shelf.taken, width, room);
        if (gap >= 0) {
            best = i;
            bestX = gap;
        }
    }
    // Else empty shelves in a row, joined, for a taller picture than any of them.
    for (size_t i = 0; best == shelves_.size() && i < shelves_.size() && width <= room; ++i) {
        size_t end = i;
        int rows = 0;
        while (end < shelves_.size() && shelves_[end].taken.empty() && rows < height) rows += shelves_[end++].height;
        if (rows >= height) {
            shelves_.erase(shelves_.begin() + long(i) + 1, shelves_.begin() + long(end));
            shelves_[i].height = rows;
            best = i;
            bestX = 0;
        }
    }
    // Else a new shelf on top.
    if (best == shelves_.size()) {
        if (top_ + height > most || width > room) return false;
        shelves_.push_back(Shelf{top_, height, {}});
        top_ += height;
        bestX = 0;
    }
    Shelf& shelf = shelves_[best];
    // An empty shelf taller than the picture keeps the rest as a shelf of its own.
    if (shelf.taken.empty() && shelf.height > height) {
        Shelf rest{shelf.y + height, shelf.height - height, {}};
        shelf.height = height;
        shelves_.insert(shelves_.begin() + long(best) + 1, rest);
    }
    Shelf& chosen = shelves_[best];
    auto at = std::lower_bound(chosen.taken.begin(), chosen.taken.end(), std::make_pair(bestX, 0));
    chosen.taken.insert(at, {bestX, width});
    *x = bestX;
    *y = chosen.y;
    return true;
}

void AtlasPage::resize(int width, int rows, std::vector<Move> moves) {
    Edit edit;
    edit.widthBefore = width_;
    edit.rowsBefore = rows_;
    width_ = width;
    rows_ = rows;
    edit.width = width;
    edit.rows = rows;
    edit.moves = std::move(moves);
    addEdit(std::move(edit));
}

void AtlasPage::addEdit(Edit edit) {
    editBytes_ += edit.pixels.size();
    edits_.push_back(std::move(edit));
    // Edits that no draw takes up, as in a run drawn only now and then, are held no longer than the page's room
    // would be: past it they go, and the back end makes its copy afresh from the pictures.
    if (editBytes_ <= size_t(side_) * size_t(side_) * 4) return;
    std::vector<Edit>().swap(edits_);
    editBytes_ = 0;
    fromStart_ = false;
    Texture2D::Upload& upload = texture_->upload();
    if (upload.owner) upload.owner->forgetTexture(*texture_);
}

void AtlasPage::caughtUp() {
    std::vector<Edit>().swap(edits_);
    editBytes_ = 0;
    fromStart_ = false;
    widthAtStart_ = getWidth();
    rowsAtStart_ = getRows();
}

void AtlasPage::caughtUpTo(size_t edits, int rowsOfNext) {
    if (edits >= edits_.size()) {
        caughtUp();
        return;
    }
    for (size_t i = 0; i < edits; ++i) editBytes_ -= edits_[i].pixels.size();
    edits_.erase(edits_.begin(), edits_.begin() + long(edits));
    edits_.front().rowsUp = rowsOfNext;
    // The edits left no longer start from an empty copy: a copy made afresh is filled from the pictures.
    fromStart_ = false;
}

void AtlasPage::grownBy(size_t from, int* width, int* rows) const {
    for (size_t i = from; i < edits_.size(); ++i) {
        const Edit& edit = edits_[i];
        if (edit.rows == 0) continue;
        if (!edit.moves.empty() || edit.rows < edit.rowsBefore || edit.width < edit.widthBefore) return;
        *width = std::max(*width, edit.width);
        *rows = std::max(*rows, edit.rows);
    }
}

void AtlasPage::shrinkTo(int height) {
    // One step of slack stays, and only two steps or more go, so that a stage and a screen taking turns do not
    // send the page back and forth each time.
    const int rows = std::min(mostRowsOf(side_), rowsFor(std::max(height, 1), side_) + kGrowStep);
    if (getRows() - rows < 2 * kGrowStep) return;
    resize(getWidth(), rows);
}

namespace {

// Copies a picture of w x h pixels, rows `srcStride` bytes apart, into the slot whose top-left corner is (x, y)
// of a page; the picture starts kPadding in, and its outer rows and columns are repeated into the padding.
void copyPadded(const uint8_t* src, size_t srcStride, int w, int h, uint8_t* dst, size_t pageStride, int x, int y) {
    constexpr int kPadding = AtlasPage::kPadding;
    for (int row = -kPadding; row < h + kPadding; ++row) {
        const uint8_t* from = src + size_t(std::clamp(row, 0, h - 1)) * srcStride;
        uint8_t* to = dst + size_t(y + kPadding + row) * pageStride + size_t(x) * 4;
        for (size_t i = 0; i < size_t(kPadding); ++i) std::memcpy(to + i * 4, from, 4);
        std::memcpy(to + size_t(kPadding) * 4, from, size_t(w) * 4);
        for (size_t i = 0; i < size_t(kPadding); ++i)
            std::memcpy(to + (size_t(kPadding + w) + i) * 4, from + size_t(w - 1) * 4, 4);
    }
}

// The slot edit of `image` with its corner at (x, y).
AtlasPage::Edit slotOf(const Image& image, int x, int y) {
    constexpr int kPadding = AtlasPage::kPadding;
    AtlasPage::Edit edit;
    edit.x = x;
    edit.y = y;
    edit.w = image.getWidth() + 2 * kPadding;
    edit.h = image.getHeight() + 2 * kPadding;
    edit.pixels.resize(size_t(edit.w) * size_t(edit.h) * 4);
    copyPadded(image.getData().data(), size_t(image.getWidth()) * 4, image.getWidth(), image.getHeight(),
               edit.pixels.data(), size_t(edit.w) * 4, 0, 0);
    return edit;
}

bool hasPixels(const Image& image) {
    return image.getWidth() > 0 && image.getHeight() > 0 &&
           image.getData().size() == size_t(image.getWidth()) * size_t(image.getHeight()) * 4;
}

}  // namespace

bool AtlasPage::place(const Image& image, int* x, int* y) {
    if (!hasPixels(image)) return false;
    const int w = image.getWidth(), h = image.getHeight();
    int slotX = 0, slotY = 0, room = getWidth();
    if (!fit(w + 2 * kPadding, h + 2 * kPadding, &room, &slotX, &slotY)) return false;
    const int rows = std::max(getRows(), rowsFor(slotY + h + 2 * kPadding, side_));
    if (room != getWidth() || rows != getRows()) resize(room, rows);
    // Only the new picture's slot goes up, whether or not the page grew.
    addEdit(slotOf(image, slotX, slotY));
    ++pictures_;
    *x = slotX + kPadding;
    *y = slotY + kPadding;
    return true;
}

void AtlasPage::giveBack(int x, int y, int width, int height) {
    if (moving_) return;  // the picture is being moved to its new rectangle
    if (pictures_ > 0) --pictures_;
    const int slotX = x - kPadding, slotY = y - kPadding;
    placed_.erase(
        std::remove_if(placed_.begin(), placed_.end(),
                       [slotX, slotY](const Placed& picture) { return picture.x == slotX && picture.y == slotY; }),
        placed_.end());
    for (Shelf& shelf : shelves_) {
        if (shelf.y != slotY) continue;
        auto& taken = shelf.taken;
        taken.erase(std::remove_if(taken.begin(), taken.end(),
                                   [slotX](const std::pair<int, int>& picture) { return picture.first == slotX; }),
                    taken.end());
        break;
    }
    // Empty shelves at the top give their rows back, for pictures of any height.
    while (!shelves_.empty() && shelves_.back().taken.empty()) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
    // An empty page starts over, so that a later set of pictures packs as tightly as the first.
    if (pictures_ == 0) {
        shelves_.clear();
        top_ = 0;
    }
    // Nor does the page keep the rows that a busy moment grew it to once its top pictures have gone.
    shrinkTo(top_);
}

bool AtlasPage::placeTexture(Texture2D* texture, int side) {
    const Image* image = texture ? texture->getImage() : nullptr;
    // Only pictures that leave room for several on a page; larger ones keep their own texture.
    if (!image || !hasPixels(*image) || side <= 0 || image->getWidth() + 2 * kPadding > side / 2 ||
        image->getHeight() + 2 * kPadding > std::min(side / 2, mostRowsOf(side)) || !texture->isAntiAlias())
        return false;
    int x = 0, y = 0;
    for (AtlasPage* page : pages()) {
        if (page->side_ == side && page->place(*image, &x, &y)) {
            texture->placeOnPage(page, x, y);
            page->placed_.push_back(Placed{texture, x - kPadding, y - kPadding});
            return true;
        }
    }
    AtlasPage* page = create(side);
    if (!page || !page->place(*image, &x, &y)) return false;
    texture->placeOnPage(page, x, y);
    page->placed_.push_back(Placed{texture, x - kPadding, y - kPadding});
    return true;
}

bool AtlasPage::repack() {
    // Only a page whose every picture can be moved; one placed by hand keeps its place and the page its rows.
    if (pictures_ == 0 || placed_.size() != size_t(pictures_)) return false;
    // Tallest first, then widest, so that each shelf is as high as its first picture and the rest fill it.
    std::vector<size_t> order(placed_.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const Texture2D &first = *placed_[a].texture, &second = *placed_[b].texture;
        if (first.getPixelsHigh() != second.getPixelsHigh()) return first.getPixelsHigh() > second.getPixelsHigh();
        return first.getPixelsWide() > second.getPixelsWide();
    });
    std::vector<Shelf> before = std::move(shelves_);
    const int beforeTop = top_, beforeRows = rows_;
    shelves_.clear();
    top_ = 0;
    // The packing grows from a page's first size, as the page itself did, its rows counted as it goes.
    int room = widthAtStartOf(side_);
    rows_ = 0;
    std::vector<std::pair<int, int>> slots(placed_.size());
    bool fits = true;
    for (size_t i = 0; i < order.size() && fits; ++i) {
        const Texture2D& texture = *placed_[order[i]].texture;
        const int height = texture.getPixelsHigh() + 2 * kPadding;
        fits =
            fit(texture.getPixelsWide() + 2 * kPadding, height, &room, &slots[order[i]].first, &slots[order[i]].second);
        if (fits) rows_ = std::max(rows_, rowsFor(slots[order[i]].second + height, side_));
    }
    rows_ = beforeRows;
    if (!fits || int64_t(room) * rowsFor(top_, side_) >= int64_t(getWidth()) * getRows()) {
        shelves_ = std::move(before);
        top_ = beforeTop;
        return false;
    }
    // The back end moves each slot, padding and all, from the page as it was to the page made anew, so one
    // written over a neighbour's old place loses nothing.
    std::vector<Move> moves;
    moves.reserve(placed_.size());
    moving_ = true;
    for (size_t i = 0; i < placed_.size(); ++i) {
        Placed& picture = placed_[i];
        moves.push_back(Move{picture.x, picture.y, slots[i].first, slots[i].second,
                             picture.texture->getPixelsWide() + 2 * kPadding,
                             picture.texture->getPixelsHigh() + 2 * kPadding});
        picture.x = slots[i].first;
        picture.y = slots[i].second;
        picture.texture->placeOnPage(this, picture.x + kPadding, picture.y + kPadding);
    }
    moving_ = false;
    resize(room, rowsFor(top_, side_), std::move(moves));
    return true;
}

void AtlasPage::eachPicture(const std::function<void(const Edit&)>& put) const {
    for (const Placed& picture : placed_) {
        const Image* image = texturepixels::pixelsOf(*picture.texture);
        if (!image || !hasPixels(*image)) continue;  // its file went or changed, as pixelsOf says: the slot stays clear
        put(slotOf(*image, picture.x, picture.y));
        texturepixels::letGo(*picture.texture);
    }
}

void AtlasPage::repackLivePages() {
    for (AtlasPage* page : pages()) page->repack();
}

}  // namespace engine
