#include "Engine/Render/GlyphAtlas.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "Engine/Render/LettersAhead.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/TexturePixels.h"
#include "RenderTestSupport.h"

using namespace engine;

namespace {

FontStyle gameFont(int size) {
    FontStyle style;
    style.path = enginetest::gameFontFolder() + "fonts/FangZheng.otf";
    style.size = size;
    return style;
}

// How many times the process has the file open.
int timesOpen(const std::string& path) {
    const std::filesystem::path wanted = std::filesystem::canonical(path);
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code unreadable;
        if (std::filesystem::read_symlink(entry.path(), unreadable) == wanted) ++count;
    }
    return count;
}

struct Drawn {
    float width, height, advance, lineSkip, kerning;
    bool operator==(const Drawn&) const = default;
};

}  // namespace

TEST(GlyphAtlas, TheSizesWeightsAndOutlinesOfAFontShareOneOpenFile) {
    if (!std::filesystem::exists("/proc/self/fd")) GTEST_SKIP() << "no list of open files on this system";
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    FontStyle bold = gameFont(40);
    bold.bold = true;
    struct Case {
        FontStyle style;
        int outline;
    } cases[] = {{gameFont(16), 0}, {gameFont(40), 0}, {bold, 0}, {gameFont(40), 3}};
    const auto draw = [&atlas](const Case& c) {
        const Glyph* letter = atlas.getGlyph(c.style, U'W', c.outline);
        EXPECT_TRUE(letter && letter->page);
        if (!letter) return Drawn{};
        return Drawn{letter->rect.size.width, letter->rect.size.height, letter->advance,
                     atlas.getMetrics(c.style).lineSkip, atlas.getKerning(c.style, U'A', U'V')};
    };
    // Each on its own, from an empty atlas.
    std::vector<Drawn> alone;
    for (const Case& c : cases) {
        atlas.clear();
        alone.push_back(draw(c));
    }
    // All of them on one atlas, in turn and back again, each taking the font over from the one before.
    atlas.clear();
    for (size_t k = 0; k < std::size(cases); ++k) EXPECT_EQ(draw(cases[k]), alone[k]) << "in turn, case " << k;
    for (size_t k = std::size(cases); k-- > 0;) EXPECT_EQ(draw(cases[k]), alone[k]) << "back again, case " << k;
    EXPECT_EQ(timesOpen(cases[0].style.path), 1) << "four faces in use";
    atlas.clear();
    EXPECT_EQ(timesOpen(cases[0].style.path), 0) << "closed with the last face";
}

TEST(GlyphAtlas, RendersEachLetterOnceAndRingsItWithItsOutline) {
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    FontStyle style = gameFont(30);
    ASSERT_TRUE(atlas.hasFont(style));
    const Glyph* plain = atlas.getGlyph(style, U'A');
    ASSERT_TRUE(plain && plain->page);
    EXPECT_EQ(atlas.getGlyph(style, U'A'), plain) << "cached";
    EXPECT_GT(plain->advance, 10);
    EXPECT_GT(plain->rect.size.height, 15);
    const Glyph* ringed = atlas.getGlyph(style, U'A', 3);
    ASSERT_TRUE(ringed && ringed->page);
    EXPECT_NEAR(ringed->rect.size.width, plain->rect.size.width + 6, 2);
    EXPECT_NEAR(ringed->offset.x, plain->offset.x - 3, 1);

    const Glyph* han = atlas.getGlyph(style, U'\u9ede');  // a traditional character
    ASSERT_TRUE(han && han->page);
    EXPECT_NEAR(han->advance, 30, 1) << "full width";
    const Glyph* blank = atlas.getGlyph(style, U' ');
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->page, nullptr);
    EXPECT_GT(blank->advance, 0);

    FontMetrics metrics = atlas.getMetrics(style);
    EXPECT_GT(metrics.lineSkip, 30);
    EXPECT_GT(metrics.ascent, 0);
    EXPECT_LT(metrics.descent, 0);
}

TEST(GlyphAtlas, AMissingFontGivesNoLettersAndOneLogLine) {
    FontStyle style = gameFont(20);
    style.path = "/nonexistent/font.otf";
    enginetest::LogCapture logs;
    EXPECT_FALSE(GlyphAtlas::getInstance().hasFont(style));
    EXPECT_EQ(GlyphAtlas::getInstance().getGlyph(style, U'A'), nullptr);
    EXPECT_EQ(logs.lines.size(), 1u);
}

// A page keeps no pixels of its own once they are up: a new letter goes up in its own box, from its own pixels, and
// the page on the GPU holds every letter as it is drawn again.
TEST(GlyphAtlas, APageKeepsNoPixelsOnceUpAndANewLetterUploadsItsBoxAlone) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    atlas.clear();
    FontStyle style = gameFont(30);
    const Glyph* first = atlas.getGlyph(style, U'A');
    ASSERT_TRUE(first && first->page);
    Texture2D* page = first->page;
    const int side = page->getPixelsWide();
    const auto drawPage = [device, &r, page](int size) {
        const int64_t before = enginetest::uploadedPixels(device);
        EXPECT_TRUE(r.beginOffscreen(Size(float(size), float(size)), Color4B(0, 0, 0, 0)));
        enginetest::drawRect(r, Rect(0, 0, float(size), float(size)), Color4B(255, 255, 255, 255), page);
        RefPtr<Image> out = r.endOffscreen();
        return std::make_pair(enginetest::uploadedPixels(device) - before, out);
    };
    AutoreleasePool::shared().drain();  // as a frame does
    EXPECT_EQ(drawPage(8).first, int64_t(side) * page->getPixelsHigh());
    EXPECT_EQ(page->getImage()->getData().size(), 0u) << "the page's pixels went once up";
    const Glyph* second = atlas.getGlyph(style, U'\u9ede');
    const Glyph* third = atlas.getGlyph(style, U'\u4e00', 2);
    ASSERT_TRUE(second && second->page == page && third && third->page == page);
    const int64_t boxes = int64_t(second->rect.size.width) * int64_t(second->rect.size.height) +
                          int64_t(third->rect.size.width) * int64_t(third->rect.size.height);
    auto [sent, out] = drawPage(side);
    EXPECT_EQ(sent, boxes);
    EXPECT_EQ(page->getImage()->getData().size(), 0u) << "nor the new letters' pixels once they are up";
    ASSERT_TRUE(out);
    EXPECT_EQ(drawPage(8).first, 0) << "nothing left to send";
    // What the GPU holds is what the letters draw again.
    const Image* drawn = texturepixels::pixelsOf(*page);
    ASSERT_TRUE(drawn);
    int differ = 0, inked = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int want = drawn->getPixel(x, y).a, got = out->getPixel(x, y).a;
            inked += want > 0 ? 1 : 0;
            differ += std::abs(want - got) > 2 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(differ, 0);
    atlas.clear();
}

// A page that takes no more letters keeps no pixels once they are on the GPU, and gives the same ones again, drawn
// from its letters, to whatever asks (a renderer made anew, a stencil).
TEST(GlyphAtlas, AFullPageLetsItsPixelsGoOnceUpAndDrawsThemAgain) {
    REQUIRE_RENDER_DEVICE(device);
    Renderer& r = device->getRenderer();
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    atlas.clear();
    FontStyle plain = gameFont(120), outlined = gameFont(90);
    const Glyph* first = atlas.getGlyph(plain, U'\u4e00');
    ASSERT_TRUE(first && first->page);
    RefPtr<Texture2D> full = first->page;
    const auto drawPage = [&r](Texture2D* page) {
        EXPECT_TRUE(r.beginOffscreen(Size(8, 8), Color4B(0, 0, 0, 0)));
        enginetest::drawRect(r, Rect(0, 0, 8, 8), Color4B(255, 255, 255, 255), page);
        r.endOffscreen();
    };
    drawPage(full);  // up before it is full, as most pages are
    // Plain and outlined letters, until a second page starts.
    std::vector<uint8_t> before;
    const Glyph* last = first;
    for (char32_t letter = U'\u4e01'; letter < U'\u4e01' + 400 && last->page == full; ++letter) {
        before = full->getImage()->getData();
        last = atlas.getGlyph(letter % 2 ? plain : outlined, letter, letter % 2 ? 0 : 3);
        ASSERT_TRUE(last && last->page);
    }
    ASSERT_NE(last->page, full.get()) << "the letters fill a page";
    ASSERT_EQ(atlas.getPageCount(), 2u);
    AutoreleasePool::shared().drain();  // as a frame does
    EXPECT_FALSE(full->getImage()->getData().empty()) << "its last letters are not up yet";
    drawPage(full);
    EXPECT_TRUE(full->getImage()->getData().empty());
    drawPage(last->page);
    EXPECT_TRUE(last->page->getImage()->getData().empty()) << "nor the page letters still go onto, once up";

    const Image* again = texturepixels::pixelsOf(*full);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->getData() == before) << "drawn again as it was";
    // A copy made afresh lets them go again.
    dynamic_cast<TextureBackend*>(device)->forgetTexture(*full);
    drawPage(full);
    EXPECT_TRUE(full->getImage()->getData().empty());
    // Forgetting the letters gives the page held by a label its pixels back for good.
    atlas.clear();
    ASSERT_TRUE(texturepixels::pixelsOf(*full));
    EXPECT_TRUE(full->getImage()->getData() == before);
}

// New letters scene after scene, names and chats, keep a few pages: each scene change takes the pages nothing holds,
// with their letters, which are drawn anew when next asked. A page held, as a label holds what it draws from, stays
// with its letters where they were.
TEST(GlyphAtlas, ASceneChangeKeepsAFewPagesHoweverManyLettersCame) {
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    atlas.clear();
    const FontStyle big = gameFont(160);  // a few dozen letters a page
    const Glyph* first = atlas.getGlyph(big, U'\u4e00');
    ASSERT_TRUE(first && first->page);
    const RefPtr<Texture2D> held = first->page;
    const Rect heldAt = first->rect;
    char32_t letter = U'\u4e01', onNextPage = 0;  // the first letter past the held page goes with its page
    for (int scene = 0; scene < 6; ++scene) {
        for (const size_t until = atlas.getPageCount() + 3; atlas.getPageCount() < until; ++letter) {
            const Glyph* glyph = atlas.getGlyph(big, letter);
            ASSERT_TRUE(glyph && glyph->page);
            if (!onNextPage && glyph->page != held.get()) onNextPage = letter;
        }
        AutoreleasePool::shared().drain();  // as a frame does before its sweep
        TextureCache::getInstance().sweep();
        EXPECT_LE(atlas.getPageCount(), GlyphAtlas::kKeptPages) << "after scene " << scene;
    }
    const size_t drawn = lettersahead::drawnCount();
    const Glyph* kept = atlas.getGlyph(big, U'\u4e00');
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->page, held.get());
    EXPECT_EQ(kept->rect, heldAt);
    EXPECT_EQ(lettersahead::drawnCount(), drawn) << "a held page's letters are not drawn again";
    const Glyph* gone = atlas.getGlyph(big, onNextPage);
    ASSERT_TRUE(gone && gone->page);
    EXPECT_EQ(lettersahead::drawnCount(), drawn + 1) << "a letter of a page that went is drawn anew";
    atlas.clear();
}
