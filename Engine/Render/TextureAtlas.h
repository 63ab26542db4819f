// Shared pages that small pictures are packed onto as they load, so that sprites of different files
// draw in one call. A texture placed on a page keeps its own size; only the back end sees the page, and maps
// the texture's 0..1 coordinates into the page's rectangle. The page's pixels live on the GPU alone: the page
// keeps the edits its copy there has not had yet (a picture's slot, new rows, moved pictures), and a copy made
// afresh, on a new renderer, is filled from the pictures themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture2D.h"

namespace engine {

class AtlasPage : public Ref {
public:
    // Pixels of edge repeated around each picture, so that smooth sampling at its border never
    // reaches a neighbour.
    static constexpr int kPadding = 2;
    // A page that grows is made again whole on the GPU, and the software renderer takes about a millisecond a
    // MB to make one; so a page has at most this many rows (16 MB at 4096 wide) and a full one leaves the next
    // picture to a new page, so that no frame waits for more.
    static constexpr int kMostRows = 1024;

    // A page of at most `side` x `side` pixels; its width and height grow with what it holds, the height up to
    // kMostRows, so that its copy on the GPU is about the size of its pictures.
    static AtlasPage* create(int side);
    bool init() { return true; }
    bool initWithSide(int side);
    ~AtlasPage() override;

    // Gives back the rectangle of a picture that left the page.
    void giveBack(int x, int y, int width, int height);

    // What the back end files its copy of the page under; it holds no pixels, nor the page's rows.
    Texture2D* getTexture() const { return texture_.get(); }
    int getPictureCount() const { return pictures_; }
    // The most the page may grow to each way.
    int getSide() const { return side_; }
    // The page's width and height: they grow with what it holds, up to its side.
    int getWidth() const { return width_; }
    int getRows() const { return rows_; }

    // A slot moved by a re-pack: its padded rectangle, w x h, from one corner to another.
    struct Move {
        int fromX = 0, fromY = 0, toX = 0, toY = 0, w = 0, h = 0;
    };
    // One change the back end's copy has not had yet: a slot's padded pixels written at (x, y), or, with `rows`
    // set, the page made `width` x `rows`, keeping the slots in `moves` (when there are none, the part of the
    // page it keeps as it is).
    struct Edit {
        int x = 0, y = 0, w = 0, h = 0;
        std::vector<uint8_t> pixels;
        int width = 0, rows = 0;
        int widthBefore = 0, rowsBefore = 0;  // with `rows` set, the page's size before it
        std::vector<Move> moves;
        int rowsUp = 0;  // of a slot: its rows, from the top, that the back end's copy holds already
    };
    // The edits since the back end's copy was current, oldest first.
    const std::vector<Edit>& getEdits() const { return edits_; }
    // The bytes of pixels the edits hold; never more than the page's whole room, past which they are dropped and
    // the copy is made afresh.
    size_t getEditBytes() const { return editBytes_; }
    // Whether the edits alone, from an empty copy `getWidthAtStart()` x `getRowsAtStart()`, make the page: true
    // until a copy of it has been brought up to date once, or when its edits were dropped.
    bool editsFromStart() const { return fromStart_; }
    int getWidthAtStart() const { return widthAtStart_; }
    int getRowsAtStart() const { return rowsAtStart_; }
    // A part of a copy made again: `w` x `h` pixels from (fromX, fromY) of the pixels of edit `edit`, or of the
    // copy as it was when `edit` is kOldCopy, that go to (toX, toY).
    struct Piece {
        static constexpr size_t kOldCopy = size_t(-1);
        size_t edit = kOldCopy;
        int fromX = 0, fromY = 0, w = 0, h = 0, toX = 0, toY = 0;
    };
    // A copy made once for every change of size and re-pack waiting, however many there are.
    struct Remake {
        int width = 0, rows = 0;       // the new copy's size; zero when the copy as it is takes the changes
        size_t from = 0, through = 0;  // the edits it takes: from `from` to before `through`
        std::vector<Piece> pieces;     // what it is made of, in the order they go on; a later one covers an earlier
        std::vector<size_t> left;      // the slots among those edits that go on the new copy as they come
    };
    // How a copy `copyWidth` x `copyRows` takes the edits from `from` on: every change of size and re-pack among
    // them in one copy, made at the size the last of them leaves the page. It holds what the copy held and the
    // slots that a re-pack moves or a change of size cuts; the other slots go on it after. A copy that only grows
    // is made no smaller than it was, and one large enough takes the new room as it is; a page left smaller than
    // it was at `from`, or re-packed, has a copy of its own size. With `held` false the copy holds nothing yet and
    // is made whatever the edits.
    Remake remakeFrom(size_t from, int copyWidth, int copyRows, bool held) const;
    // The back end's copy was made as `remake` says: the edits it took go, but for the slots it left.
    void remadeAs(const Remake& remake);
    // Calls `put` with a slot edit for every picture on the page, for a copy made afresh; a picture whose pixels
    // went is read again from its file, and lets them go once more.
    void eachPicture(const std::function<void(const Edit&)>& put) const;
    // The back end's copy holds the page as it is now.
    void caughtUp();
    // The back end's copy holds the first `edits` edits, and the first `rowsOfNext` rows of the slot after them.
    void caughtUpTo(size_t edits, int rowsOfNext);

    // The pages alive now, oldest first.
    static const std::vector<AtlasPage*>& livePages();
    // Places `texture` on a live page with room, or on a new one; false when it is too large for a page.
    static bool placeTexture(Texture2D* texture, int side);
    // Packs the pictures of every live page afresh where that takes fewer rows, moving them on their page.
    // Meant for a quiet moment, as a scene change, when the pictures a busy one left behind scatter the page.
    static void repackLivePages();

private:
    // A slot's rectangle on the page, padding included.
    struct Slot {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // A picture placed through placeTexture, so that a re-pack can move it; (x, y) is its slot's corner.
    struct Placed {
        Texture2D* texture = nullptr;  // not retained: it leaves the page before it goes
        int x = 0, y = 0;
    };
    // Copies `image` onto the page with its padding; false when there is no room left for it.
    bool place(const Image& image, int* x, int* y);
    // The corner for a slot `width` x `height` that leaves a page of `*wide` x `*rows` the least room once the
    // slot is on it, and the page's size with it there; false when there is none even at the page's side.
    bool fit(int width, int height, int* wide, int* rows, int* x, int* y);
    // Marks a slot's rectangle as taken.
    void take(const Slot& slot);
    // The empty rectangles worked out again from the slots, after pictures left.
    void freeAgain();
    // The first row above every slot.
    int top() const;
    // Moves every picture to a fresh packing when that takes less room than the page; false when it does not.
    bool repack();
    // The page made `width` x `rows`, keeping the slots in `moves` (or, with none, the part of it it keeps).
    void resize(int width, int rows, std::vector<Move> moves = {});
    void shrinkTo(int height);
    void addEdit(Edit edit);

    int side_ = 0;
    int pictures_ = 0;
    std::vector<Slot> taken_;  // the slots of the pictures on the page
    // Every largest empty rectangle within the page's side and most rows; they overlap one another. A slot
    // goes in the corner of one, so that pictures fill the room beside and above shorter ones.
    std::vector<Slot> free_;
    bool freeStale_ = false;  // pictures left since `free_` was worked out
    std::vector<Placed> placed_;
    bool moving_ = false;  // during a re-pack, when the pictures' old rectangles are not given back one by one
    int width_ = 0, rows_ = 0;
    RefPtr<Texture2D> texture_;
    std::vector<Edit> edits_;
    size_t editBytes_ = 0;
    bool fromStart_ = true;
    int widthAtStart_ = 0, rowsAtStart_ = 0;
};

}  // namespace engine
