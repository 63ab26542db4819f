#include "Engine/Render/TextureAtlas.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "RenderTestSupport.h"

using namespace engine;
using enginetest::drawRect;
using enginetest::near;

namespace {

// Pages of this side are made only here, so the tests see their own pages.
constexpr int kSide = 256;

// A picture with a different colour in every pixel and hard edges, so that a shifted or bled sample shows.
RefPtr<Image> pattern(int w, int h) {
    RefPtr<Image> image = Image::createBlank(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image->setPixel(x, y, Color4B(uint8_t(x * 255 / (w - 1)), uint8_t(y * 255 / (h - 1)), 128, 255));
    }
    return image;
}

RefPtr<Texture2D> onPage(Image* image, int side = kSide) {
    RefPtr<Texture2D> texture = Texture2D::createWithImage(image);
    EXPECT_TRUE(AtlasPage::placeTexture(texture, side));
    return texture;
}

bool isLive(AtlasPage* page) {
    const auto& live = AtlasPage::livePages();
    return std::find(live.begin(), live.end(), page) != live.end();
}

// Draws `texture` over a 40 x 20 picture with texture coordinates from `lo` to `hi` on both axes.
RefPtr<Image> drawn(Renderer& r, Texture2D* texture, float lo = 0, float hi = 1) {
    EXPECT_TRUE(r.beginOffscreen(Size(40, 20), Color4B(0, 0, 0, 0)));
    Color4B white(255, 255, 255, 255);
    Vertex quad[4] = {
        {{0, 0}, white, {lo, hi}}, {{40, 0}, white, {hi, hi}}, {{0, 20}, white, {lo, lo}}, {{40, 20}, white, {hi, lo}}};
    r.drawQuad(texture, quad);
    return r.endOffscreen();
}

// The width and rows of the page's copy on the GPU, brought up to date.
std::pair<int, int> copySize(SDLRenderDevice& device, AtlasPage& page) {
    int width = 0, rows = 0;
    SDL_QueryTexture(device.pageTextureFor(page), nullptr, nullptr, &width, &rows);
    return {width, rows};
}

int differingPixels(const Image& a, const Image& b, int tolerance = 2) {
    int differ = 0;
    for (int y = 0; y < a.getHeight(); ++y) {
        for (int x = 0; x < a.getWidth(); ++x)
            if (!near(a.getPixel(x, y), b.getPixel(x, y), tolerance)) ++differ;
    }
    return differ;
}

// The most bytes of edits `page` holds while `count` pictures come and go on it with no draw between them, as in a
// run drawn only now and then.
size_t mostEditsHeld(AtlasPage& page, RefPtr<Image> picture, int count) {
    size_t most = 0;
    for (int i = 0; i < count; ++i) {
        RefPtr<Texture2D> passing = onPage(picture, page.getSide());
        EXPECT_EQ(passing->getAtlasPage(), &page);
        most = std::max(most, page.getEditBytes());
        passing = nullptr;
        AutoreleasePool::shared().drain();
    }
    return most;
}

}  // namespace

TEST(AtlasPage, AViewDrawsThePixelsOfItsOwnTexture) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    RefPtr<Image> picture = pattern(12, 6);
    // Bright neighbours on every side of the view, which a bleeding sample would pick up.
    RefPtr<Texture2D> before = onPage(Image::createBlank(12, 6, Color4B(255, 0, 255, 255)));
    RefPtr<Texture2D> view = onPage(picture);
    RefPtr<Texture2D> after = onPage(Image::createBlank(12, 6, Color4B(255, 255, 0, 255)));
    RefPtr<Texture2D> own = Texture2D::createWithImage(picture);
    ASSERT_TRUE(view->getAtlasPage());
    ASSERT_EQ(view->getAtlasPage(), before->getAtlasPage());
    ASSERT_FALSE(own->getAtlasPage());

    struct Case {
        const char* what;
        float lo, hi;
    };
    for (const Case& c : {Case{"whole picture, smoothly enlarged", 0, 1}, Case{"inner part", 0.25f, 0.75f},
                          Case{"reaching past the edges, clamped", -0.5f, 1.5f}}) {
        RefPtr<Image> fromPage = drawn(r, view, c.lo, c.hi), alone = drawn(r, own, c.lo, c.hi);
        ASSERT_TRUE(fromPage && alone) << c.what;
        EXPECT_EQ(differingPixels(*fromPage, *alone), 0) << c.what;
        std::filesystem::path dir = ::testing::TempDir();
        fromPage->saveToFile((dir / "atlas_view.png").string());
        alone->saveToFile((dir / "atlas_own.png").string());
    }
}

// A picture placed within the rows a page has sends up its own slot, not the page, and the pictures already on
// the page still draw as they were.
TEST(AtlasPage, APicturePlacedWithinThePagesRowsUploadsItsSlotAlone) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    RefPtr<Image> firstPicture = pattern(12, 6), secondPicture = pattern(8, 4);
    RefPtr<Texture2D> first = onPage(firstPicture);
    drawn(r, first);
    RefPtr<Texture2D> second = onPage(secondPicture);
    ASSERT_EQ(first->getAtlasPage(), second->getAtlasPage());
    const int64_t before = enginetest::uploadedPixels(device);
    RefPtr<Image> secondDrawn = drawn(r, second);
    EXPECT_EQ(enginetest::uploadedPixels(device) - before,
              (8 + 2 * AtlasPage::kPadding) * (4 + 2 * AtlasPage::kPadding));
    RefPtr<Texture2D> firstAlone = Texture2D::createWithImage(firstPicture),
                      secondAlone = Texture2D::createWithImage(secondPicture);
    EXPECT_EQ(differingPixels(*secondDrawn, *drawn(r, secondAlone)), 0);
    EXPECT_EQ(differingPixels(*drawn(r, first), *drawn(r, firstAlone)), 0);
}

TEST(AtlasPage, NoFrameSendsUpMoreThanAPageOfTheMostRows) {
    // Pictures arriving one a frame grow a wide page; each growth makes the page again on the GPU, so it stops
    // at its most rows and the next shelf starts a page of its own.
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    // Two pictures a shelf, and shelves so high that two fit under the most rows and a third does not.
    constexpr int side = 3000, w = 1400, h = AtlasPage::kMostRows * 2 / 5;
    std::vector<RefPtr<Texture2D>> shown;
    int64_t most = 0;
    for (int i = 0; i < 6; ++i) {
        RefPtr<Texture2D> picture = Texture2D::createWithImage(Image::createBlank(w, h));
        ASSERT_TRUE(AtlasPage::placeTexture(picture, side)) << i;
        const int64_t before = enginetest::uploadedPixels(device);
        drawn(r, picture);
        most = std::max(most, enginetest::uploadedPixels(device) - before);
        EXPECT_LE(picture->getAtlasPage()->getRows(), AtlasPage::kMostRows) << i;
        shown.push_back(picture);
    }
    EXPECT_LE(most, int64_t(side) * AtlasPage::kMostRows);
    EXPECT_EQ(shown[0]->getAtlasPage(), shown[3]->getAtlasPage()) << "two shelves of two";
    EXPECT_NE(shown[3]->getAtlasPage(), shown[4]->getAtlasPage()) << "a third shelf would pass the most rows";
}

// A page's copy is the page's size, about that of what it holds. One that grows past its copy has it made again
// at the page's size, not at the most rows at once, which would hold a page of one picture at 16 MB; the pictures
// already on the copy come across each time.
TEST(AtlasPage, APagesCopyIsThePagesSizeNearWhatItHolds) {
    REQUIRE_RENDER_DEVICE(device);
    auto* sdl = dynamic_cast<SDLRenderDevice*>(device);
    if (!sdl) GTEST_SKIP() << "the copy's size is the SDL device's";
    Renderer& r = device->getRenderer();
    constexpr int side = 3250;  // this test's pages alone
    // Each picture taller than the page, so that each grows it.
    const std::pair<int, int> steps[] = {
        {100, 256}, {400, 512}, {700, 768}, {AtlasPage::kMostRows - 24, AtlasPage::kMostRows}};
    std::vector<RefPtr<Texture2D>> pictures;
    for (const auto& [h, rows] : steps) {
        pictures.push_back(onPage(pattern(8, h), side));
        AtlasPage* page = pictures.back()->getAtlasPage();
        ASSERT_EQ(page, pictures.front()->getAtlasPage()) << h;
        drawn(r, pictures.back());
        EXPECT_EQ(page->getRows(), rows) << h;
        EXPECT_EQ(copySize(*sdl, *page), std::make_pair(page->getWidth(), rows)) << "a picture " << h << " rows high";
    }
    for (size_t i = 0; i < pictures.size(); ++i) {
        RefPtr<Texture2D> alone = Texture2D::createWithImage(pattern(8, steps[i].first));
        EXPECT_EQ(differingPixels(*drawn(r, pictures[i]), *drawn(r, alone)), 0) << "picture " << i;
    }

    // Nor is it as wide as the page may grow: a page of one picture takes the picture's padded size, rounded up to
    // the page's steps of 256 either way.
    const struct {
        int w, h, copyWidth, copyRows;
    } cases[] = {
        {766, 767, 1024, 1024},  // the padding takes it past 768 rows
        {1020, 1020, 1024, 1024},
        {300, 200, 512, 256},
        {8, 8, 256, 256},
    };
    for (const auto& c : cases) {
        RefPtr<Image> image = pattern(c.w, c.h);
        RefPtr<Texture2D> picture = onPage(image, side + 1);  // a page of its own
        ASSERT_TRUE(picture->getAtlasPage()) << c.w << "x" << c.h;
        RefPtr<Texture2D> alone = Texture2D::createWithImage(image);
        EXPECT_EQ(differingPixels(*drawn(r, picture), *drawn(r, alone)), 0) << c.w << "x" << c.h;
        EXPECT_EQ(differingPixels(*drawn(r, picture, 0.3f, 0.32f), *drawn(r, alone, 0.3f, 0.32f)), 0)
            << c.w << "x" << c.h << ", a few pixels of it enlarged";
        EXPECT_EQ(copySize(*sdl, *picture->getAtlasPage()), std::make_pair(c.copyWidth, c.copyRows))
            << c.w << "x" << c.h;
        picture = nullptr;
        AutoreleasePool::shared().drain();
    }
}

// Pictures arriving one by one, each drawn before the next comes, widen the page and its copy step by step: they
// all share the page, each still draws where it did as the copy is made again around it, and the copy stays near
// the room the pictures take.
TEST(AtlasPage, APageWidenedAroundItsPicturesKeepsThemWhereTheyDraw) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    auto* sdl = dynamic_cast<SDLRenderDevice*>(device);  // whose copies can be measured
    constexpr int side = 2990;                           // this test's pages alone
    std::vector<RefPtr<Texture2D>> pictures, alone;
    int64_t slots = 0, room = 0;
    std::vector<int> widths;
    for (int i = 0; i < 24; ++i) {
        RefPtr<Image> image = pattern(40 + 61 * (i % 7), 30 + 37 * (i % 5));
        pictures.push_back(onPage(image, side));
        alone.push_back(Texture2D::createWithImage(image));
        slots += int64_t(image->getWidth() + 2 * AtlasPage::kPadding) * (image->getHeight() + 2 * AtlasPage::kPadding);
        AtlasPage* page = pictures.back()->getAtlasPage();
        ASSERT_EQ(page, pictures.front()->getAtlasPage()) << "picture " << i;
        for (size_t j = 0; j < pictures.size(); ++j)
            ASSERT_EQ(differingPixels(*drawn(r, pictures[j]), *drawn(r, alone[j])), 0) << j << " after " << i;
        if (sdl) {
            EXPECT_EQ(copySize(*sdl, *page), std::make_pair(page->getWidth(), page->getRows())) << i;
        }
        if (widths.empty() || widths.back() != page->getWidth()) widths.push_back(page->getWidth());
        room = int64_t(page->getWidth()) * page->getRows();
    }
    EXPECT_GE(widths.size(), 3u) << "widened step by step";
    EXPECT_LT(widths.back(), side);
    EXPECT_LE(room, slots * 3 / 2);
}

// A device that spreads uploads, as the game's does, sends a frame's share of what pages wait for and the rest in
// the frames after; a page it makes anew or grows is made in a frame that sends nothing else to pages; and a
// picture shows once all of its slot is up, never a part of it.
TEST(AtlasPage, AFrameSendsUpItsShareAndAPictureShowsOnceItIsAllUp) {
    REQUIRE_RENDER_DEVICE(shared);
    std::unique_ptr<SDLRenderDevice> device = enginetest::spreadingDevice();
    ASSERT_TRUE(device);
    Renderer& r = device->getRenderer();
    // A shelf of two slots larger than a frame's share, and once they show, one of a smaller slot: the page grows
    // past its copy on the way.
    constexpr int side = 2900;
    const struct {
        int h;
        Color4B colour;
    } slots[] = {{740, {255, 0, 0, 255}}, {740, {0, 255, 0, 255}}, {200, {0, 0, 255, 255}}};
    const Color4B colours[] = {slots[0].colour, slots[1].colour, slots[2].colour};
    std::vector<RefPtr<Texture2D>> pictures;
    for (const auto& slot : slots)
        pictures.push_back(Texture2D::createWithImage(Image::createBlank(1440, slot.h, slot.colour)));
    size_t placed = 0;
    for (; placed < 2; ++placed) ASSERT_TRUE(AtlasPage::placeTexture(pictures[placed], side));
    std::vector<int> shownFrom(pictures.size(), -1);
    int frames = 0;
    for (; frames < 20 && std::count(shownFrom.begin(), shownFrom.end(), -1) > 0; ++frames) {
        if (placed == 2 && shownFrom[0] >= 0 && shownFrom[1] >= 0) {
            const AtlasPage& page = *pictures[0]->getAtlasPage();
            const int64_t before = int64_t(page.getWidth()) * page.getRows();
            ASSERT_TRUE(AtlasPage::placeTexture(pictures[placed++], side));
            ASSERT_EQ(pictures[2]->getAtlasPage(), &page);
            ASSERT_GT(int64_t(page.getWidth()) * page.getRows(), before);
        }
        device->beginFrame(Color4B(0, 0, 0, 255));
        for (size_t i = 0; i < placed; ++i) {
            RefPtr<Image> out = drawn(r, pictures[i]);
            ASSERT_TRUE(out);
            const int coloured = 800 - differingPixels(*out, *Image::createBlank(40, 20, colours[i]));
            EXPECT_TRUE(coloured == 0 || coloured == 800) << "picture " << i << " shows in part: " << coloured;
            if (coloured == 800 && shownFrom[i] < 0) shownFrom[i] = frames;
            EXPECT_FALSE(shownFrom[i] >= 0 && coloured == 0) << "picture " << i << " went again";
        }
        const int64_t sent = device->getUploadedPixelCount(), made = device->getPagePixelCount() - sent;
        EXPECT_LE(sent, SDLRenderDevice::kPagePixelsPerFrame) << "frame " << frames;
        EXPECT_TRUE(made == 0 || sent == 0) << "frame " << frames << " made a page and sent " << sent;
        device->endFrame();
    }
    EXPECT_EQ(std::count(shownFrom.begin(), shownFrom.end(), -1), 0) << "all up within " << frames << " frames";
    // About 2.4 M pixels at 1 M a frame, and a frame each to make the page and to grow it.
    EXPECT_GE(frames, 5);
    EXPECT_LT(shownFrom[0], shownFrom[2]);
    pictures.clear();
    device.reset();
    RenderDevice::setShared(shared);
}

// The page's pixels live on the GPU alone: in memory it holds only what its copy there has not had yet, and
// that for no longer than until the next draw, nor beyond the room the page would take.
TEST(AtlasPage, APageHoldsNoPixelsOfItsOwnAndItsEditsOnlyUntilTheyAreDrawn) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    constexpr int side = 320;  // pages of this side are this test's alone
    const auto place = [](Image* image) { return onPage(image, side); };
    RefPtr<Image> picture = pattern(12, 6);
    RefPtr<Texture2D> first = place(picture);
    AtlasPage* page = first->getAtlasPage();
    ASSERT_TRUE(page);
    const size_t slot = size_t(12 + 2 * AtlasPage::kPadding) * (6 + 2 * AtlasPage::kPadding) * 4;
    EXPECT_TRUE(page->getTexture()->getImage()->getData().empty());
    EXPECT_EQ(page->getEditBytes(), slot) << "the new picture's slot, until it is drawn";
    RefPtr<Texture2D> own = Texture2D::createWithImage(picture);
    EXPECT_EQ(differingPixels(*drawn(r, first), *drawn(r, own)), 0);
    EXPECT_EQ(page->getEditBytes(), 0u);
    EXPECT_TRUE(page->getEdits().empty());

    const size_t room = size_t(side) * side * 4;
    const size_t most = mostEditsHeld(*page, Image::createBlank(60, 60, Color4B(255, 0, 255, 255)), 40);
    EXPECT_GT(most, room / 2);
    EXPECT_LE(most, room) << "the edits go once they would outgrow the page";
    EXPECT_FALSE(page->editsFromStart());
    RefPtr<Texture2D> second = place(pattern(30, 20));
    RefPtr<Texture2D> secondAlone = Texture2D::createWithImage(pattern(30, 20));
    EXPECT_EQ(differingPixels(*drawn(r, first), *drawn(r, own)), 0) << "the copy made afresh from the pictures";
    EXPECT_EQ(differingPixels(*drawn(r, second), *drawn(r, secondAlone)), 0);
    EXPECT_EQ(page->getEditBytes(), 0u);
}

// A page wider than its most rows holds its edits to its own room, side x most rows, not side x side.
TEST(AtlasPage, AWidePagesHeldEditsNeverPassItsOwnRoom) {
    constexpr int side = 2 * AtlasPage::kMostRows;  // pages of this side are this test's alone
    const size_t room = size_t(side) * AtlasPage::kMostRows * 4;
    RefPtr<Texture2D> staying = onPage(pattern(8, 8), side);  // keeps the page
    AtlasPage* page = staying->getAtlasPage();
    ASSERT_TRUE(page);
    const size_t most = mostEditsHeld(*page, Image::createBlank(side / 4, side / 4, Color4B(0, 255, 0, 255)), 24);
    EXPECT_GT(most, room / 2);
    EXPECT_LE(most, room) << "the edits go once they would outgrow the page";
    EXPECT_FALSE(page->editsFromStart());
}

namespace {

// Resident memory in MB, after freed memory went back to the system.
double residentMb() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace

TEST(AtlasPage, PagesGrownThroughManyHeightsLeaveNoneOfThemBehind) {
    // Each height a page grows to is a new copy on the GPU, made by drawing the old one into it; under the
    // software renderer those are process memory, and none may stay once the page has gone.
#if defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps every freed block in quarantine for a while, so the pages' freed copies stay
    // resident and say nothing of what the renderer still holds.
    GTEST_SKIP() << "resident memory is not measurable under the address sanitizer";
#endif
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    drawn(r, onPage(pattern(12, 6)));  // the renderer's first draws set up what it keeps
    const double before = residentMb();
    // Pages of sides that are this test's alone, one after the other.
    for (int side = 3500; side <= 4000; side += 50) {
        // Two strips, which the page widens to its side to hold side by side rather than grow; then pictures a
        // pixel wide on top of them, each taller than the page: it goes through 256, 512 and 768 rows to its
        // most while the pictures themselves hold next to nothing.
        std::vector<RefPtr<Texture2D>> pictures;
        for (int i = 0; i < 2; ++i) {
            pictures.push_back(Texture2D::createWithImage(Image::createBlank(side / 2 - 2 * AtlasPage::kPadding, 130)));
            ASSERT_TRUE(AtlasPage::placeTexture(pictures.back(), side));
        }
        for (int h : {90, 300, 600, AtlasPage::kMostRows - 146}) {
            pictures.push_back(Texture2D::createWithImage(Image::createBlank(1, h, Color4B(0, 200, 0, 255))));
            ASSERT_TRUE(AtlasPage::placeTexture(pictures.back(), side));
            ASSERT_TRUE(near(drawn(r, pictures.back())->getPixel(20, 10), Color4B(0, 200, 0, 255))) << side;
        }
        ASSERT_EQ(pictures.front()->getAtlasPage(), pictures.back()->getAtlasPage()) << side;
        EXPECT_EQ(pictures.back()->getAtlasPage()->getWidth(), side);
        EXPECT_EQ(pictures.back()->getAtlasPage()->getRows(), AtlasPage::kMostRows) << side;
        pictures.clear();
        AutoreleasePool::shared().drain();
    }
    device->beginFrame(Color4B(0, 0, 0, 255));
    device->endFrame();
    // The pages' heights come to 420 MB together, the last height of each to 170 MB; what stays is the
    // allocator's.
    EXPECT_LT(residentMb() - before, 100);
}

TEST(AtlasPage, APageGrownHoldsItsNewCopyAloneOnceItIsMade) {
    // A copy made again takes the old one's pixels. Drawn across, the software renderer would hold on to the old
    // copy, as to anything it draws with into a texture, until it next draws into one: beside the new copy through
    // the frames that draw only into the window, as on the map.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "resident memory is not measurable under the address sanitizer";
#endif
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    RefPtr<Texture2D> other = Texture2D::createWithImage(Image::createBlank(4, 4, Color4B(255, 0, 0, 255)));
    const auto frame = [device, &r](Texture2D* texture) {
        device->beginFrame(Color4B(0, 0, 0, 255));
        drawRect(r, Rect(0, 0, 8, 8), Color4B(255, 255, 255, 255), texture);
        device->endFrame();
    };
    constexpr int side = 3050;  // this test's pages alone
    // Two strips make the page its side wide; then pictures a pixel wide, each taller than the page, grow it.
    std::vector<RefPtr<Texture2D>> pictures;
    for (int i = 0; i < 2; ++i)
        pictures.push_back(onPage(Image::createBlank(side / 2 - 2 * AtlasPage::kPadding, 130), side));
    frame(pictures.back());
    AtlasPage* page = pictures.back()->getAtlasPage();
    const auto copyMb = [page] { return double(page->getWidth()) * page->getRows() * 4 / (1 << 20); };
    const double before = residentMb(), firstCopy = copyMb();
    double previousCopy = 0;
    for (int h : {90, 300, 600, AtlasPage::kMostRows - 146}) {
        previousCopy = copyMb();
        pictures.push_back(onPage(Image::createBlank(1, h, Color4B(0, 200, 0, 255)), side));
        ASSERT_EQ(pictures.back()->getAtlasPage(), page);
        frame(pictures.back());
        for (int i = 0; i < 3; ++i) frame(other);
        ASSERT_TRUE(page->getEdits().empty());
    }
    ASSERT_EQ(page->getRows(), AtlasPage::kMostRows);
    // What the process holds more is the last copy's growth, not also the copy before it (9 MB).
    EXPECT_LT(residentMb() - before, copyMb() - firstCopy + previousCopy / 2);
}

TEST(AtlasPage, ViewsOnOnePageDrawInOneCallAndKeepTheirOrder) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255), white(255, 255, 255, 255);
    RefPtr<Texture2D> a = onPage(Image::createBlank(4, 4, red)), b = onPage(Image::createBlank(4, 4, blue));
    ASSERT_EQ(a->getAtlasPage(), b->getAtlasPage());
    RefPtr<Texture2D> loose = Texture2D::createWithImage(Image::createBlank(4, 4, green));

    struct Case {
        const char* what;
        std::vector<Texture2D*> quads;
        int calls;
        Color4B lastSeen;  // in the overlap of the last two quads
    };
    const Case cases[] = {
        {"two views, then the first again", {a, b, a}, 1, red},
        {"two views", {b, a, b}, 1, blue},
        {"a plain quad between views", {a, nullptr, b}, 3, blue},
        {"a texture of its own last", {a, b, loose}, 2, green},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(r.beginOffscreen(Size(30, 10), Color4B(0, 0, 0, 0)));
        r.flush();
        const int start = r.getDrawCallCount();
        // Each quad overlaps the one before by half, so a reordered batch shows in the overlap.
        for (size_t i = 0; i < c.quads.size(); ++i) drawRect(r, Rect(float(i) * 5, 0, 10, 10), white, c.quads[i]);
        r.flush();
        EXPECT_EQ(r.getDrawCallCount() - start, c.calls) << c.what;
        RefPtr<Image> out = r.endOffscreen();
        ASSERT_TRUE(out);
        EXPECT_TRUE(near(enginetest::pixelAt(*out, int(c.quads.size() - 1) * 5 + 2, 5), c.lastSeen)) << c.what;
    }
}

TEST(AtlasPage, ViewsLeaveTheirPageAndTheLastOneFreesIt) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    RefPtr<Image> picture = pattern(12, 6);
    RefPtr<Texture2D> first = onPage(Image::createBlank(12, 6, Color4B(255, 0, 255, 255)));
    RefPtr<Texture2D> second = onPage(picture);
    AutoreleasePool::shared().drain();
    AtlasPage* page = second->getAtlasPage();
    ASSERT_TRUE(page && isLive(page));
    EXPECT_EQ(page->getPictureCount(), 2);
    drawn(r, second);  // the page is uploaded and then outlives one of its views

    first = nullptr;
    ASSERT_TRUE(isLive(page));
    EXPECT_EQ(page->getPictureCount(), 1);
    RefPtr<Texture2D> own = Texture2D::createWithImage(picture);
    EXPECT_EQ(differingPixels(*drawn(r, second), *drawn(r, own)), 0) << "the view still draws after a neighbour left";

    // A freed rectangle takes the next picture of its size.
    const int x = second->getAtlasX(), y = second->getAtlasY();
    RefPtr<Texture2D> third = onPage(Image::createBlank(12, 6, Color4B(0, 255, 255, 255)));
    EXPECT_EQ(third->getAtlasPage(), page);
    EXPECT_LT(third->getAtlasY() * 1000 + third->getAtlasX(), y * 1000 + x) << "reuses the first slot";
    third = nullptr;
    AutoreleasePool::shared().drain();

    // New pixels or nearest sampling take a texture off its page.
    second->setAntiAlias(false);
    EXPECT_FALSE(second->getAtlasPage());
    EXPECT_FALSE(isLive(page)) << "freed with its last view";
    RefPtr<Texture2D> updated = onPage(picture);
    AutoreleasePool::shared().drain();
    AtlasPage* next = updated->getAtlasPage();
    updated->updateWithImage(Image::createBlank(3, 3, Color4B(1, 2, 3, 255)));
    EXPECT_FALSE(updated->getAtlasPage());
    EXPECT_FALSE(isLive(next));
    EXPECT_TRUE(near(drawn(r, updated)->getPixel(20, 10), Color4B(1, 2, 3, 255)));
}

TEST(AtlasPage, OnlySmallSmoothPicturesArePlaced) {
    struct Case {
        const char* what;
        int w, h, side;
        bool smooth, placed;
    };
    const Case cases[] = {
        {"small", 60, 30, kSide, true, true},
        {"wider than half a page with its padding", kSide / 2 - 3, 4, kSide, true, false},
        {"nearest sampling", 4, 4, kSide, false, false},
        {"pages switched off", 4, 4, 0, true, false},
    };
    for (const Case& c : cases) {
        RefPtr<Texture2D> texture = Texture2D::createWithImage(Image::createBlank(c.w, c.h));
        texture->setAntiAlias(c.smooth);
        EXPECT_EQ(AtlasPage::placeTexture(texture, c.side), c.placed) << c.what;
        EXPECT_EQ(texture->getAtlasPage() != nullptr, c.placed) << c.what;
    }
    // A full page leaves the next picture to a new one.
    AutoreleasePool::shared().drain();
    std::vector<RefPtr<Texture2D>> quarters;
    quarters.reserve(5);
    for (int i = 0; i < 5; ++i) quarters.push_back(onPage(Image::createBlank(kSide / 2 - 4, kSide / 2 - 4)));
    EXPECT_EQ(quarters[0]->getAtlasPage(), quarters[3]->getAtlasPage());
    EXPECT_NE(quarters[0]->getAtlasPage(), quarters[4]->getAtlasPage());
}

TEST(AtlasPage, PicturesThatComeAndGoInTurnsDoNotGrowThePage) {
    // One picture stays for good, as the shared interface does, while a screen's pictures and a stage's take
    // turns; each stage loads the same sizes in its own order. The page holds what one turn needs and stops
    // growing, however often they change places.
    constexpr int side = 1024;
    const auto place = [](int w, int h) {
        RefPtr<Texture2D> texture = Texture2D::createWithImage(Image::createBlank(w, h));
        EXPECT_TRUE(AtlasPage::placeTexture(texture, side));
        return texture;
    };
    RefPtr<Texture2D> kept = place(300, 40);
    AtlasPage* page = kept->getAtlasPage();
    const auto room = [page] { return page->getWidth() * page->getRows(); };
    std::vector<std::pair<int, int>> screen, stage;
    for (int i = 0; i < 12; ++i) screen.push_back({60 + 17 * i, 20 + 7 * (i % 5)});
    for (int i = 0; i < 16; ++i) stage.push_back({30 + 23 * (i % 7), 12 + 9 * (i % 6)});
    uint32_t seed = 7;
    int settled = 0;
    for (int turn = 0; turn < 60; ++turn) {
        std::vector<std::pair<int, int>> sizes = turn % 2 ? stage : screen;
        for (size_t i = sizes.size() - 1; turn % 2 && i > 0; --i) {
            seed = seed * 1103515245u + 12345u;
            std::swap(sizes[i], sizes[(seed >> 8) % (i + 1)]);
        }
        std::vector<RefPtr<Texture2D>> shown;
        for (const auto& [w, h] : sizes) {
            shown.push_back(place(w, h));
            ASSERT_EQ(shown.back()->getAtlasPage(), page) << "turn " << turn;
        }
        shown.clear();
        AutoreleasePool::shared().drain();
        ASSERT_EQ(page->getPictureCount(), 1);
        if (turn == 19) settled = room();
        if (turn > 19) {
            ASSERT_EQ(room(), settled) << "turn " << turn;
        }
    }
    EXPECT_LE(settled, side * 512);
}

TEST(AtlasPage, APageGivesBackTheRowsItsTopPicturesLeft) {
    // A busy moment, as a stage with many pictures after the map, grows the page; once those pictures go, the
    // rows above the ones that stay go too, and the pictures that stay keep their pixels.
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    constexpr int side = 2048;
    const auto place = [](Image* image) { return onPage(image, side); };
    RefPtr<Image> picture = pattern(40, 30);
    RefPtr<Texture2D> kept = place(picture);
    AtlasPage* page = kept->getAtlasPage();
    ASSERT_TRUE(page);
    const auto height = [page] { return page->getRows(); };
    RefPtr<Texture2D> keptAlone = Texture2D::createWithImage(picture);
    const auto keptDrawsAsItself = [&] { return differingPixels(*drawn(r, kept), *drawn(r, keptAlone)) == 0; };
    EXPECT_TRUE(keptDrawsAsItself());
    std::vector<RefPtr<Texture2D>> busy;
    busy.reserve(16);
    for (int i = 0; i < 16; ++i) busy.push_back(place(Image::createBlank(900, 100)));
    ASSERT_EQ(busy.back()->getAtlasPage(), page);
    EXPECT_GE(height(), 768);
    EXPECT_TRUE(keptDrawsAsItself()) << "grown";
    busy.resize(2);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(height(), 512) << "the first busy shelf stays, with a step of slack above it";
    EXPECT_TRUE(keptDrawsAsItself()) << "shrunk";
    busy.clear();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(height(), 512) << "less than two steps are not worth sending the page again";
    RefPtr<Texture2D> again = place(Image::createBlank(900, 600));
    EXPECT_EQ(again->getAtlasPage(), page) << "the page grows again when it needs to";
    EXPECT_EQ(height(), 768);
    EXPECT_TRUE(keptDrawsAsItself()) << "grown again";
    EXPECT_TRUE(page->getTexture()->getImage()->getData().empty()) << "its pixels are on the GPU alone";
}

TEST(AtlasPage, TheSweepRepacksAPageThatItsStayingPicturesLeaveScattered) {
    // A busy scene grows the page; of its pictures, one on the top shelf stays into the next scene, so no rows
    // can be given back as the others go. The texture sweep of the scene change packs the page afresh.
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    constexpr int side = 2048;
    const auto place = [](Image* image) { return onPage(image, side); };
    RefPtr<Image> small = pattern(40, 30), wide = pattern(900, 100);
    RefPtr<Texture2D> kept = place(small);
    AtlasPage* page = kept->getAtlasPage();
    ASSERT_TRUE(page);
    const auto height = [page] { return page->getRows(); };
    drawn(r, kept);  // the page's copy is made, so that the re-pack moves its pictures on the GPU
    std::vector<RefPtr<Texture2D>> busy;
    busy.reserve(16);
    // A shelf each, as the page is wider than one and narrower than two.
    for (int i = 0; i < 8; ++i) busy.push_back(place(Image::createBlank(900, 100, Color4B(255, 0, 255, 255))));
    busy.push_back(place(wide));
    ASSERT_EQ(busy.back()->getAtlasPage(), page);
    const int grown = height();
    ASSERT_GE(grown, 1024);
    RefPtr<Texture2D> top = busy.back();
    const int oldY = top->getAtlasY();
    busy.clear();
    AutoreleasePool::shared().drain();
    ASSERT_EQ(height(), grown) << "the picture on the top shelf holds the rows below it";

    TextureCache::getInstance().sweep();
    EXPECT_EQ(height(), 256) << "both pictures fit on one shelf";
    EXPECT_LT(top->getAtlasY(), oldY);
    EXPECT_EQ(page->getPictureCount(), 2);
    for (const auto& [texture, image] : {std::pair{kept.get(), small.get()}, {top.get(), wide.get()}}) {
        RefPtr<Texture2D> own = Texture2D::createWithImage(image);
        EXPECT_EQ(differingPixels(*drawn(r, texture), *drawn(r, own)), 0) << image->getWidth() << " wide, drawn";
    }

    const int keptX = kept->getAtlasX(), keptY = kept->getAtlasY();
    TextureCache::getInstance().sweep();
    EXPECT_EQ(height(), 256);
    EXPECT_EQ(kept->getAtlasX(), keptX) << "a page packed as low as it goes is left as it is";
    EXPECT_EQ(kept->getAtlasY(), keptY);

    // The moved pictures leave from their new places, and new ones take room beside them, not over them.
    RefPtr<Texture2D> next = place(Image::createBlank(900, 100));
    ASSERT_EQ(next->getAtlasPage(), page);
    const Rect nextRect(float(next->getAtlasX()), float(next->getAtlasY()), 900, 100);
    for (Texture2D* texture : {kept.get(), top.get()}) {
        const Rect rect(float(texture->getAtlasX()), float(texture->getAtlasY()), float(texture->getPixelsWide()),
                        float(texture->getPixelsHigh()));
        EXPECT_FALSE(rect.intersectsRect(nextRect));
    }
    top = nullptr;
    next = nullptr;
    AutoreleasePool::shared().drain();
    EXPECT_EQ(page->getPictureCount(), 1);
    RefPtr<Texture2D> again = place(Image::createBlank(900, 100));
    EXPECT_EQ(again->getAtlasX(), AtlasPage::kPadding) << "the moved picture's new rectangle is free again";
    EXPECT_EQ(again->getAtlasY(), AtlasPage::kPadding);
}

namespace {

// Pictures placed on pages `side` wide, each with the image it shows.
struct Shown {
    int side = 0;
    std::vector<std::pair<RefPtr<Texture2D>, RefPtr<Image>>> pictures;

    Texture2D* show(RefPtr<Image> image) {
        pictures.emplace_back(onPage(image, side), image);
        return pictures.back().first;
    }
    // The sizes of the pictures that do not draw as their own image does; empty when all do.
    std::string misdrawn(Renderer& r) const {
        std::string wrong;
        for (const auto& [picture, image] : pictures) {
            RefPtr<Texture2D> own = Texture2D::createWithImage(image);
            if (differingPixels(*drawn(r, picture), *drawn(r, own)) != 0)
                wrong += std::to_string(image->getWidth()) + "x" + std::to_string(image->getHeight()) + " ";
        }
        return wrong;
    }
};

}  // namespace

// Pictures placed and let go between two draws grow the page, shrink it and grow it again; the copy is made
// again once, at the size the page ends at, and every picture is where it belongs on it.
TEST(AtlasPage, ChangesOfSizeBetweenTwoDrawsMakeTheCopyOnce) {
    REQUIRE_RENDER_DEVICE(device);
    auto* sdl = dynamic_cast<SDLRenderDevice*>(device);
    if (!sdl) GTEST_SKIP() << "the SDL device counts its copies";
    Renderer& r = device->getRenderer();
    Shown shown{2070, {}};  // this test's pages alone
    const auto busyPicture = [&shown] {
        return onPage(Image::createBlank(900, 100, Color4B(255, 0, 255, 255)), shown.side);
    };
    AtlasPage* page = shown.show(pattern(40, 30))->getAtlasPage();
    ASSERT_TRUE(page);
    ASSERT_EQ(shown.misdrawn(r), "");
    int64_t copies = sdl->getPageCopyCount();

    std::vector<RefPtr<Texture2D>> busy;
    for (int i = 0; i < 16; ++i) busy.push_back(busyPicture());
    ASSERT_EQ(busy.back()->getAtlasPage(), page);
    const int grown = page->getRows();
    busy.clear();
    AutoreleasePool::shared().drain();
    ASSERT_LT(page->getRows(), grown) << "the busy pictures' rows went with them";
    shown.show(pattern(300, 90));
    ASSERT_EQ(shown.show(pattern(900, 600))->getAtlasPage(), page);
    ASSERT_GT(page->getRows(), 256) << "grown again";
    EXPECT_EQ(shown.misdrawn(r), "");
    EXPECT_EQ(sdl->getPageCopyCount() - copies, 1);
    EXPECT_EQ(copySize(*sdl, *page), std::make_pair(page->getWidth(), page->getRows()));

    // Grown past its rows and then left by its tallest pictures, the page ends smaller than it was: its copy is
    // made once more, at that size.
    copies = sdl->getPageCopyCount();
    const int rows = page->getRows();
    for (int i = 0; i < 8; ++i) busy.push_back(busyPicture());
    ASSERT_GT(page->getRows(), rows);
    busy.clear();
    shown.pictures.pop_back();
    AutoreleasePool::shared().drain();
    ASSERT_LT(page->getRows(), rows) << "given back more than it grew by";
    EXPECT_EQ(shown.misdrawn(r), "");
    EXPECT_EQ(sdl->getPageCopyCount() - copies, 1);
    EXPECT_EQ(copySize(*sdl, *page), std::make_pair(page->getWidth(), page->getRows()));
}

// The sweep re-packs a page and the next scene's first pictures grow it before it draws: one copy takes the
// moves and the growth, pictures placed before the re-pack among them.
TEST(AtlasPage, ARepackAndAGrowthBetweenTwoDrawsMakeTheCopyOnce) {
    REQUIRE_RENDER_DEVICE(device);
    auto* sdl = dynamic_cast<SDLRenderDevice*>(device);
    if (!sdl) GTEST_SKIP() << "the SDL device counts its copies";
    Shown shown{2060, {}};  // this test's pages alone
    AtlasPage* page = shown.show(pattern(40, 30))->getAtlasPage();
    ASSERT_TRUE(page);
    Renderer& r = device->getRenderer();
    std::vector<RefPtr<Texture2D>> busy;
    for (int i = 0; i < 8; ++i) busy.push_back(onPage(Image::createBlank(900, 100), shown.side));
    drawn(r, shown.show(pattern(900, 100)));  // on the top shelf, which holds the rows below it
    ASSERT_EQ(shown.pictures.back().first->getAtlasPage(), page);
    ASSERT_TRUE(page->getEdits().empty());
    busy.clear();
    AutoreleasePool::shared().drain();
    const int scattered = page->getRows();
    Texture2D* early = shown.show(pattern(120, 80));  // placed, and moved, before the page draws
    ASSERT_EQ(early->getAtlasPage(), page);
    const int64_t copies = sdl->getPageCopyCount();

    const std::pair<int, int> earlyAt{early->getAtlasX(), early->getAtlasY()};
    AtlasPage::repackLivePages();
    ASSERT_LT(page->getRows(), scattered) << "re-packed";
    ASSERT_NE(std::make_pair(early->getAtlasX(), early->getAtlasY()), earlyAt) << "moved";
    ASSERT_EQ(shown.show(pattern(700, 600))->getAtlasPage(), page);
    EXPECT_EQ(shown.misdrawn(r), "");
    EXPECT_EQ(sdl->getPageCopyCount() - copies, 1);
    EXPECT_EQ(copySize(*sdl, *page), std::make_pair(page->getWidth(), page->getRows()));
}

namespace {

// A picture's slot on its page, padding included.
Rect slotOf(const Texture2D& picture) {
    constexpr int pad = AtlasPage::kPadding;
    return Rect(float(picture.getAtlasX() - pad), float(picture.getAtlasY() - pad),
                float(picture.getPixelsWide() + 2 * pad), float(picture.getPixelsHigh() + 2 * pad));
}

// What is wrong with where `pictures` are on `page`: a slot past the page's width or rows, or two slots that
// share a pixel; empty when nothing is.
std::string misplaced(const std::vector<RefPtr<Texture2D>>& pictures, const AtlasPage& page) {
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Rect a = slotOf(*pictures[i]);
        if (pictures[i]->getAtlasPage() != &page) return "picture " + std::to_string(i) + " is not on the page";
        if (a.getMinX() < 0 || a.getMinY() < 0 || a.getMaxX() > float(page.getWidth()) ||
            a.getMaxY() > float(page.getRows()))
            return "picture " + std::to_string(i) + " is past the page";
        for (size_t j = 0; j < i; ++j) {
            const Rect b = slotOf(*pictures[j]);
            if (a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
                b.getMinY() < a.getMaxY())
                return "pictures " + std::to_string(j) + " and " + std::to_string(i) + " overlap";
        }
    }
    return {};
}

RefPtr<Texture2D> blankOnPage(int w, int h, int side) {
    RefPtr<Texture2D> texture = Texture2D::createWithImage(Image::createBlank(w, h));
    EXPECT_TRUE(AtlasPage::placeTexture(texture, side)) << w << "x" << h;
    return texture;
}

}  // namespace

TEST(AtlasPage, TheMapsPicturesFillTheRoomBesideShorterOnes) {
    // The pictures the area map holds on its shared pages. Rows stacked only as high as their tallest picture
    // took a page of the most rows and more for each set; filling the room above the shorter pictures takes less
    // as they come, and less again when a sweep packs them knowing them all.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        size_t pages;            // the most pages they take
        int64_t room, repacked;  // the most pixels those pages take together
    };
    const Case cases[] = {
        {"the interface's page",
         {{8, 8},
          {354, 246},
          {502, 256},
          {247, 252},
          {1022, 977},
          {38, 18},
          {752, 427},
          {178, 94},
          {440, 481},
          {448, 448},
          {448, 448},
          {1020, 1014},
          {46, 204},
          {510, 498},
          {506, 460},
          {448, 448},
          {624, 478}},
         2,
         4096 * 1024 + 2048 * 512,
         3840 * 1024 + 1792 * 512},
        {"the characters' page",
         {{498, 243},
          {448, 448},
          {448, 448},
          {448, 448},
          {448, 448},
          {448, 448},
          {448, 448},
          {718, 511},
          {448, 448},
          {358, 196},
          {992, 505},
          {448, 448},
          {424, 224},
          {342, 512},
          {468, 249},
          {419, 512},
          {448, 448},
          {507, 234}},
         2,
         4096 * 1024 + 512 * 512,
         3840 * 1024 + 512 * 256},
    };
    constexpr int side = 4096;
    for (const Case& c : cases) {
        std::vector<RefPtr<Texture2D>> pictures;
        for (const auto& [w, h] : c.sizes) pictures.push_back(blankOnPage(w, h, side));
        // The pages the pictures went to, each checked with the pictures on it; the room they take together.
        const auto roomOfPages = [&pictures](const std::string& what, std::string& sizes) {
            std::vector<AtlasPage*> pages;
            for (const auto& picture : pictures) {
                AtlasPage* page = picture->getAtlasPage();
                if (page && std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
            }
            int64_t room = 0;
            for (AtlasPage* page : pages) {
                std::vector<RefPtr<Texture2D>> its;
                std::copy_if(pictures.begin(), pictures.end(), std::back_inserter(its),
                             [page](const RefPtr<Texture2D>& picture) { return picture->getAtlasPage() == page; });
                EXPECT_EQ(page->getPictureCount(), int(its.size())) << what << ": no other pictures on its pages";
                EXPECT_EQ(misplaced(its, *page), "") << what;
                room += int64_t(page->getWidth()) * page->getRows();
                sizes += " " + std::to_string(page->getWidth()) + "x" + std::to_string(page->getRows());
            }
            return std::make_pair(pages.size(), room);
        };
        for (const auto& picture : pictures) ASSERT_TRUE(picture->getAtlasPage()) << c.what;
        std::string sizes;
        const auto [pages, room] = roomOfPages(c.what, sizes);
        EXPECT_LE(pages, c.pages) << c.what << ":" << sizes;
        EXPECT_LE(room, c.room) << c.what << ":" << sizes;
        AtlasPage::repackLivePages();
        sizes.clear();
        const auto [pagesRepacked, roomRepacked] = roomOfPages(std::string(c.what) + ", re-packed", sizes);
        EXPECT_LE(pagesRepacked, c.pages) << c.what << ", re-packed:" << sizes;
        EXPECT_LE(roomRepacked, c.repacked) << c.what << ", re-packed:" << sizes;
        pictures.clear();
        AutoreleasePool::shared().drain();
    }
}

TEST(AtlasPage, RoomGivenBackTakesAPictureAsLargeAsItsNeighboursTogether) {
    // Sixteen slots of 128 fill a page of 512 x 512 pixels' room. Two neighbours leave, side by side or one above the
    // other, and a picture the size of both goes where they were without the page growing.
    constexpr int side = 1024, picture = 128 - 2 * AtlasPage::kPadding;
    struct Case {
        const char* what;
        int dx, dy;
    };
    for (const Case& c : {Case{"side by side", 128, 0}, Case{"one above the other", 0, 128}}) {
        std::vector<RefPtr<Texture2D>> pictures;
        for (int i = 0; i < 16; ++i) pictures.push_back(blankOnPage(picture, picture, side));
        AtlasPage* page = pictures.front()->getAtlasPage();
        ASSERT_EQ(misplaced(pictures, *page), "") << c.what;
        const auto size = std::make_pair(page->getWidth(), page->getRows());
        ASSERT_EQ(size.first * size.second, 512 * 512) << c.what << ": " << size.first << "x" << size.second;
        // Two that are neighbours that way.
        size_t first = pictures.size(), second = pictures.size();
        for (size_t i = 0; i < pictures.size() && second == pictures.size(); ++i) {
            for (size_t j = 0; j < pictures.size(); ++j) {
                if (pictures[j]->getAtlasX() == pictures[i]->getAtlasX() + c.dx &&
                    pictures[j]->getAtlasY() == pictures[i]->getAtlasY() + c.dy) {
                    first = i;
                    second = j;
                    break;
                }
            }
        }
        ASSERT_LT(second, pictures.size()) << c.what;
        const int x = pictures[first]->getAtlasX(), y = pictures[first]->getAtlasY();
        pictures.erase(pictures.begin() + long(std::max(first, second)));
        pictures.erase(pictures.begin() + long(std::min(first, second)));
        AutoreleasePool::shared().drain();
        pictures.push_back(blankOnPage(picture + c.dx, picture + c.dy, side));
        EXPECT_EQ(pictures.back()->getAtlasPage(), page) << c.what;
        EXPECT_EQ(std::make_pair(pictures.back()->getAtlasX(), pictures.back()->getAtlasY()), std::make_pair(x, y))
            << c.what;
        EXPECT_EQ(std::make_pair(page->getWidth(), page->getRows()), size) << c.what;
        EXPECT_EQ(misplaced(pictures, *page), "") << c.what;
        pictures.clear();
        AutoreleasePool::shared().drain();
    }
}

TEST(AtlasPage, PicturesComingAndGoingAtRandomNeverShareAPixel) {
    // A long run of pictures of every size arriving and leaving in a fixed random order, with a sweep now and
    // then: no two slots ever overlap, padding included, none passes the page, and a re-pack never leaves the
    // page larger than it found it.
    constexpr int side = 2040;  // this test's pages alone
    uint32_t seed = 29;
    const auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % below);
    };
    std::vector<RefPtr<Texture2D>> pictures;
    AtlasPage* page = nullptr;
    int repacked = 0;
    for (int step = 0; step < 600; ++step) {
        if (pictures.size() < 8 || (pictures.size() < 48 && next(3) > 0)) {
            const int w = 1 + next(next(4) == 0 ? 500 : 120), h = 1 + next(next(4) == 0 ? 500 : 120);
            pictures.push_back(blankOnPage(w, h, side));
            if (!page) page = pictures.back()->getAtlasPage();
            if (pictures.back()->getAtlasPage() != page) pictures.pop_back();  // a page of its own, full: not ours
        } else {
            pictures.erase(pictures.begin() + next(uint32_t(pictures.size())));
            AutoreleasePool::shared().drain();
        }
        if (step % 40 == 39) {
            const int64_t room = int64_t(page->getWidth()) * page->getRows();
            const int x = pictures.front()->getAtlasX(), y = pictures.front()->getAtlasY();
            AtlasPage::repackLivePages();
            const int64_t after = int64_t(page->getWidth()) * page->getRows();
            ASSERT_LE(after, room) << "step " << step;
            if (after < room || pictures.front()->getAtlasX() != x || pictures.front()->getAtlasY() != y) ++repacked;
        }
        ASSERT_EQ(misplaced(pictures, *page), "") << "step " << step;
        ASSERT_EQ(page->getPictureCount(), int(pictures.size())) << "step " << step;
    }
    EXPECT_GT(repacked, 0) << "some sweeps moved pictures";
}
