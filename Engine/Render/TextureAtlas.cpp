#include "Engine/Render/TextureAtlas.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/TexturePixels.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace engine {

namespace {

// Never destroyed, so that pages released while the process ends still find it.
std::vector<AtlasPage*>& pages() {
    static auto* live = new std::vector<AtlasPage*>();
    return *live;
}

// Pages grow in steps of this many rows, so that a few loads do not each reallocate the page.
constexpr int kGrowStep = 256;

// The most rows a page `side` wide may have.
int mostRowsOf(int side) {
    return std::min(side, AtlasPage::kMostRows);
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
    image_ = Image::createBlank(side, std::min(side, kGrowStep));
    // Room for the whole page is set aside once: rows not yet used take no memory, and growing or shrinking the
    // page never holds two copies of it at once.
    image_->getData().reserve(size_t(side) * size_t(mostRowsOf(side)) * 4);
    texture_ = Texture2D::createWithImage(image_);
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

// The leftmost x on the shelf where `width` fits between the pictures, or -1.
int gapOn(const std::vector<std::pair<int, int>>& taken, int width, int side) {
    int x = 0;
    for (const auto& [left, w] : taken) {
        if (left - x >= width) return x;
        x = left + w;
    }
    return side - x >= width ? x : -1;
}

}  // namespace

bool AtlasPage::findRoom(int width, int height, int* x, int* y) {
    // The lowest shelf that is tall enough and has a gap that wide.
    size_t best = shelves_.size();
    int bestX = -1;
    for (size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& shelf = shelves_[i];
        if (shelf.height < height || (best < shelves_.size() && shelf.height >= shelves_[best].height)) continue;
        int gap = gapOn(shelf.taken, width, side_);
        if (gap >= 0) {
            best = i;
            bestX = gap;
        }
    }
    // Else empty shelves in a row, joined, for a taller picture than any of them.
    for (size_t i = 0; best == shelves_.size() && i < shelves_.size() && width <= side_; ++i) {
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
        if (top_ + height > mostRowsOf(side_) || width > side_) return false;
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

void AtlasPage::resizeRows(int rows) {
    std::vector<uint8_t> pixels = std::move(image_->getData());
    pixels.resize(size_t(side_) * size_t(rows) * 4, 0);  // within the room set aside: nothing is copied
#ifdef __linux__
    // Rows given up go back to the system; their room stays set aside for a later growth.
    // The whole pages between the end of the rows kept and the end of the room; the call takes a pointer into
    // the data rather than one made from a number.
    const uintptr_t pageSize = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t base = reinterpret_cast<uintptr_t>(pixels.data());
    const uintptr_t from = (base + pixels.size() + pageSize - 1) & ~(pageSize - 1);
    const uintptr_t to = (base + pixels.capacity()) & ~(pageSize - 1);
    if (to > from) madvise(pixels.data() + (from - base), to - from, MADV_DONTNEED);
#endif
    // The page's own picture takes the rows: no new picture is made, since the last pictures may leave while
    // the process ends, when nothing made then would be collected.
    image_->initWithRawData(std::move(pixels), side_, rows);
}

void AtlasPage::growTo(int height) {
    if (height <= image_->getHeight()) return;
    resizeRows(rowsFor(height, side_));
}

void AtlasPage::shrinkTo(int height) {
    // One step of slack stays, and only two steps or more go, so that a stage and a screen taking turns do not
    // send the page back and forth each time.
    const int rows = std::min(mostRowsOf(side_), rowsFor(std::max(height, 1), side_) + kGrowStep);
    if (image_->getHeight() - rows < 2 * kGrowStep) return;
    resizeRows(rows);
    texture_->updateWithImage(image_);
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

}  // namespace

void AtlasPage::copyExtruded(const Image& image, int x, int y) {
    copyPadded(image.getData().data(), size_t(image.getWidth()) * 4, image.getWidth(), image.getHeight(),
               image_->getData().data(), size_t(side_) * 4, x, y);
}

bool AtlasPage::place(const Image& image, int* x, int* y) {
    const int w = image.getWidth(), h = image.getHeight();
    if (w <= 0 || h <= 0) return false;
    int slotX = 0, slotY = 0;
    if (!findRoom(w + 2 * kPadding, h + 2 * kPadding, &slotX, &slotY)) return false;
    const int rowsBefore = image_->getHeight();
    growTo(slotY + h + 2 * kPadding);
    copyExtruded(image, slotX, slotY);
    // A page that did not grow sends up the new picture's slot alone, not all its rows.
    if (image_->getHeight() == rowsBefore) {
        texturepixels::changedInPlace(*texture_, slotX, slotY, w + 2 * kPadding, h + 2 * kPadding);
    } else {
        texture_->updateWithImage(image_);
    }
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
    if (!image || side <= 0 || image->getWidth() + 2 * kPadding > side / 2 ||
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
    const int beforeTop = top_;
    shelves_.clear();
    top_ = 0;
    std::vector<std::pair<int, int>> slots(placed_.size());
    bool fits = true;
    for (size_t i = 0; i < order.size() && fits; ++i) {
        const Texture2D& texture = *placed_[order[i]].texture;
        fits = findRoom(texture.getPixelsWide() + 2 * kPadding, texture.getPixelsHigh() + 2 * kPadding,
                        &slots[order[i]].first, &slots[order[i]].second);
    }
    if (!fits || rowsFor(top_, side_) >= image_->getHeight()) {
        shelves_ = std::move(before);
        top_ = beforeTop;
        return false;
    }
    // Each picture is copied from the page as it was (pictures let their own pixels go once on it), so one
    // written over a neighbour's old place loses nothing.
    const std::vector<uint8_t> pixelsBefore = image_->getData();
    const size_t pageStride = size_t(side_) * 4;
    resizeRows(rowsFor(top_, side_));
    moving_ = true;
    for (size_t i = 0; i < placed_.size(); ++i) {
        Placed& picture = placed_[i];
        const int w = picture.texture->getPixelsWide(), h = picture.texture->getPixelsHigh();
        const uint8_t* from =
            pixelsBefore.data() + size_t(picture.y + kPadding) * pageStride + size_t(picture.x + kPadding) * 4;
        picture.x = slots[i].first;
        picture.y = slots[i].second;
        copyPadded(from, pageStride, w, h, image_->getData().data(), pageStride, picture.x, picture.y);
        picture.texture->placeOnPage(this, picture.x + kPadding, picture.y + kPadding);
    }
    moving_ = false;
    texture_->updateWithImage(image_);
    return true;
}

void AtlasPage::repackLivePages() {
    for (AtlasPage* page : pages()) page->repack();
}

}  // namespace engine
