#include "Engine/Render/TextureAtlas.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/TexturePixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <tuple>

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
    free_.assign(1, Slot{0, 0, side, mostRowsOf(side)});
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

// The width a page of `side` takes to hold pictures up to column `right`.
int widthFor(int right, int side) {
    return std::min(side, (right + kGrowStep - 1) / kGrowStep * kGrowStep);
}

bool overlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace

bool AtlasPage::fit(int width, int height, int* wide, int* rows, int* x, int* y) {
    if (freeStale_) freeAgain();
    // Of the empty rectangles' corners, the one that leaves the page the least room (width x rows) once the slot
    // is there; of equals, the squarer page, so that it grows both ways; then the rectangle, as much of it as is
    // on the page, that the slot fills closest along one side, so that the large ones stay whole.
    const int wideNow = *wide, rowsNow = *rows;
    bool found = false;
    std::tuple<int64_t, int, int, int, int> best;
    for (const Slot& empty : free_) {
        if (empty.w < width || empty.h < height) continue;
        const int w = std::max(wideNow, widthFor(empty.x + width, side_));
        const int r = std::max(rowsNow, rowsFor(empty.y + height, side_));
        const int left = std::min(std::min(w, empty.x + empty.w) - empty.x - width,
                                  std::min(r, empty.y + empty.h) - empty.y - height);
        const auto here = std::make_tuple(int64_t(w) * r, std::max(w, r), left, empty.y, empty.x);
        if (found && here >= best) continue;
        found = true;
        best = here;
        *wide = w;
        *rows = r;
        *x = empty.x;
        *y = empty.y;
    }
    return found;
}

void AtlasPage::take(const Slot& slot) {
    taken_.push_back(slot);
    // Each empty rectangle the slot falls on gives way to the parts of it on the slot's four sides, each as
    // large as it goes; a part within another empty rectangle adds nothing.
    std::vector<Slot> parts;
    for (size_t i = 0; i < free_.size();) {
        const Slot empty = free_[i];
        if (!overlap(empty.x, empty.y, empty.w, empty.h, slot.x, slot.y, slot.w, slot.h)) {
            ++i;
            continue;
        }
        if (slot.x > empty.x) parts.push_back(Slot{empty.x, empty.y, slot.x - empty.x, empty.h});
        if (slot.x + slot.w < empty.x + empty.w)
            parts.push_back(Slot{slot.x + slot.w, empty.y, empty.x + empty.w - slot.x - slot.w, empty.h});
        if (slot.y > empty.y) parts.push_back(Slot{empty.x, empty.y, empty.w, slot.y - empty.y});
        if (slot.y + slot.h < empty.y + empty.h)
            parts.push_back(Slot{empty.x, slot.y + slot.h, empty.w, empty.y + empty.h - slot.y - slot.h});
        free_[i] = free_.back();
        free_.pop_back();
    }
    const auto within = [](const Slot& inner, const Slot& outer) {
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    };
    // The rectangles the slot left alone are largest already, and none of them lies within a part of one.
    const size_t untouched = free_.size();
    for (size_t i = 0; i < parts.size(); ++i) {
        bool inside = false;
        for (size_t j = 0; j < untouched && !inside; ++j) inside = within(parts[i], free_[j]);
        // Of two equal parts, the first stays.
        for (size_t j = 0; j < parts.size() && !inside; ++j)
            inside = j != i && within(parts[i], parts[j]) && (j < i || !within(parts[j], parts[i]));
        if (!inside) free_.push_back(parts[i]);
    }
}

void AtlasPage::freeAgain() {
    std::vector<Slot> slots = std::move(taken_);
    taken_.clear();
    free_.assign(1, Slot{0, 0, side_, mostRowsOf(side_)});
    for (const Slot& slot : slots) take(slot);
    freeStale_ = false;
}

int AtlasPage::top() const {
    int top = 0;
    for (const Slot& slot : taken_) top = std::max(top, slot.y + slot.h);
    return top;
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
    if (editBytes_ <= size_t(side_) * size_t(mostRowsOf(side_)) * 4) return;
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

namespace {

// `piece` cut to the rectangle `w` x `h` at (x, y) where it goes; false when none of it is left.
bool cutTo(AtlasPage::Piece* piece, int x, int y, int w, int h) {
    const int left = std::max(piece->toX, x), top = std::max(piece->toY, y);
    const int right = std::min(piece->toX + piece->w, x + w), bottom = std::min(piece->toY + piece->h, y + h);
    if (right <= left || bottom <= top) return false;
    piece->fromX += left - piece->toX;
    piece->fromY += top - piece->toY;
    piece->toX = left;
    piece->toY = top;
    piece->w = right - left;
    piece->h = bottom - top;
    return true;
}

}  // namespace

AtlasPage::Remake AtlasPage::remakeFrom(size_t from, int copyWidth, int copyRows, bool held) const {
    Remake remake;
    remake.from = remake.through = from;
    size_t first = from;
    while (first < edits_.size() && edits_[first].rows == 0) ++first;
    if (first == edits_.size()) {
        if (!held) {
            remake.width = copyWidth;
            remake.rows = copyRows;
        }
        return remake;
    }
    const int widthAtFrom = edits_[first].widthBefore, rowsAtFrom = edits_[first].rowsBefore;
    int width = widthAtFrom, rows = rowsAtFrom;
    std::vector<Piece> pieces;
    if (held)
        pieces.push_back(Piece{Piece::kOldCopy, 0, 0, std::min(copyWidth, width), std::min(copyRows, rows), 0, 0});
    size_t taken = 0;     // the pieces up to the last change of size
    size_t moved = from;  // the edits before this one were moved by a re-pack
    for (size_t i = from; i < edits_.size(); ++i) {
        const Edit& edit = edits_[i];
        if (edit.rows == 0) {
            Piece slot{i, 0, edit.rowsUp, edit.w, edit.h - edit.rowsUp, edit.x, edit.y + edit.rowsUp};
            if (cutTo(&slot, 0, 0, width, rows)) pieces.push_back(slot);
            continue;
        }
        if (!edit.moves.empty()) {
            // What lies in a moved slot goes with it, in the order it went on; all else on the page goes.
            moved = i + 1;
            std::vector<Piece> movedPieces;
            for (const Move& move : edit.moves) {
                for (Piece piece : pieces) {
                    if (!cutTo(&piece, move.fromX, move.fromY, move.w, move.h)) continue;
                    piece.toX += move.toX - move.fromX;
                    piece.toY += move.toY - move.fromY;
                    movedPieces.push_back(piece);
                }
            }
            pieces = std::move(movedPieces);
        }
        width = edit.width;
        rows = edit.rows;
        pieces.erase(std::remove_if(pieces.begin(), pieces.end(),
                                    [width, rows](Piece& piece) { return !cutTo(&piece, 0, 0, width, rows); }),
                     pieces.end());
        taken = pieces.size();
        remake.through = i + 1;
    }
    pieces.resize(taken);  // the slots after the last change go on the copy as they come
    if (moved > from || width < widthAtFrom || rows < rowsAtFrom) {
        if (held && moved == from && width == copyWidth && rows == copyRows) return Remake{0, 0, from, from, {}, {}};
        remake.width = width;
        remake.rows = rows;
    } else {
        if (held && copyWidth >= width && copyRows >= rows) return Remake{0, 0, from, from, {}, {}};
        remake.width = std::max(width, copyWidth);
        remake.rows = std::max(rows, copyRows);
    }
    // The slots that no re-pack moves after them and that the page as it ends holds whole go up as they come, in
    // the frames' shares, rather than with the copy.
    for (size_t i = moved; i < remake.through; ++i) {
        const Edit& edit = edits_[i];
        if (edit.rows == 0 && edit.x + edit.w <= width && edit.y + edit.h <= rows) remake.left.push_back(i);
    }
    const auto isLeft = [&remake](const Piece& piece) {
        return piece.edit != Piece::kOldCopy && std::binary_search(remake.left.begin(), remake.left.end(), piece.edit);
    };
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(), isLeft), pieces.end());
    // A piece that a later one covers whole is not worth sending.
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const bool covered = std::any_of(pieces.begin() + long(i) + 1, pieces.end(), [&piece](const Piece& later) {
            return later.toX <= piece.toX && later.toY <= piece.toY && later.toX + later.w >= piece.toX + piece.w &&
                   later.toY + later.h >= piece.toY + piece.h;
        });
        if (!covered) remake.pieces.push_back(piece);
    }
    return remake;
}

void AtlasPage::remadeAs(const Remake& remake) {
    const size_t through = std::min(remake.through, edits_.size());
    if (remake.from >= through) return;
    size_t kept = remake.from, next = 0;
    for (size_t i = remake.from; i < through; ++i) {
        if (next < remake.left.size() && remake.left[next] == i) {
            ++next;
            if (kept != i) edits_[kept] = std::move(edits_[i]);
            ++kept;
        } else {
            editBytes_ -= edits_[i].pixels.size();
        }
    }
    edits_.erase(edits_.begin() + long(kept), edits_.begin() + long(through));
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
    int slotX = 0, slotY = 0, wide = getWidth(), rows = getRows();
    if (!fit(w + 2 * kPadding, h + 2 * kPadding, &wide, &rows, &slotX, &slotY)) return false;
    take(Slot{slotX, slotY, w + 2 * kPadding, h + 2 * kPadding});
    if (wide != getWidth() || rows != getRows()) resize(wide, rows);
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
    const auto slot = std::find_if(taken_.begin(), taken_.end(),
                                   [slotX, slotY](const Slot& taken) { return taken.x == slotX && taken.y == slotY; });
    if (slot != taken_.end()) {
        taken_.erase(slot);
        // Its room joins the empty rectangles around it when the next picture comes.
        freeStale_ = true;
    }
    // An empty page starts over, so that a later set of pictures packs as tightly as the first.
    if (pictures_ == 0) taken_.clear();
    // Nor does the page keep the rows that a busy moment grew it to once its top pictures have gone.
    shrinkTo(top());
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
    // Tallest first, then widest: the large pictures set the page's size and the small ones fill what they leave.
    std::vector<size_t> order(placed_.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const Texture2D &first = *placed_[a].texture, &second = *placed_[b].texture;
        if (first.getPixelsHigh() != second.getPixelsHigh()) return first.getPixelsHigh() > second.getPixelsHigh();
        return first.getPixelsWide() > second.getPixelsWide();
    });
    // Each width the page may have is tried, its rows counted as the pictures go on, and the packing that takes
    // the least room kept: what is known at a sweep places the large pictures first and the small ones in what
    // they leave.
    std::vector<Slot> before = std::move(taken_);
    std::vector<Slot> packed;
    int wide = 0, rows = 0;
    for (int width = widthAtStartOf(side_);; width = widthFor(width + 1, side_)) {
        taken_.clear();
        free_.assign(1, Slot{0, 0, width, mostRowsOf(side_)});
        int w = width, r = 0;
        bool fits = true;
        for (size_t i = 0; i < order.size() && fits; ++i) {
            const Texture2D& texture = *placed_[order[i]].texture;
            Slot slot{0, 0, texture.getPixelsWide() + 2 * kPadding, texture.getPixelsHigh() + 2 * kPadding};
            fits = fit(slot.w, slot.h, &w, &r, &slot.x, &slot.y);
            if (fits) take(slot);
        }
        if (fits && (wide == 0 || int64_t(w) * r < int64_t(wide) * rows)) {
            wide = w;
            rows = r;
            packed = taken_;
        }
        if (width >= side_) break;
    }
    freeStale_ = true;
    if (wide == 0 || int64_t(wide) * rows >= int64_t(getWidth()) * getRows()) {
        taken_ = std::move(before);
        return false;
    }
    // `packed` holds the slots in the order they went on.
    taken_ = std::move(packed);
    std::vector<std::pair<int, int>> slots(placed_.size());
    for (size_t i = 0; i < order.size(); ++i) slots[order[i]] = {taken_[i].x, taken_[i].y};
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
    resize(wide, rows, std::move(moves));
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
