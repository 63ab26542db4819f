/*
 * Checks text labels in two ways: by the sizes they report, and by drawing them on black and
 * finding the box of pixels of a given colour. The fixture points the shared file search at the
 * game font, and its helper puts a label's bottom left corner at its position, so label and
 * picture coordinates agree when none is set. Effects are judged by how far the box moves from a
 * plain drawing, and reuse of drawn letters by counters and page versions that must not change.
 */
#include "Engine/Render/Label.h"

#include "Engine/Base/MissLog.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/LettersAhead.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/TextureCache.h"
#include "RenderTestSupport.h"

using namespace engine;

namespace {

// The search paths and the miss log are shared by the whole process, so each test saves or clears
// them before it runs and puts them back after.
class LabelTest : public testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({enginetest::gameFontFolder()});
        MissLog::clear();
        // A fatal failure here skips the test's body, while TearDown still restores the paths.
        ASSERT_FALSE(FileUtils::getInstance().fullPathForFilename(Label::GAME_FONT).empty())
            << "the game font is missing";
    }
    void TearDown() override {
        FileUtils::getInstance().setSearchPaths(saved_);
        // Emptied after each test, so that nothing left in the pool reaches the next one.
        AutoreleasePool::shared().drain();
        MissLog::clear();
    }
    // The anchor at the bottom left makes a label's position the corner of its box. Static, so
    // that a lambda without captures can call it too.
    static Label* make(const std::string& text, float size = 30, Size dimensions = Size(),
                       TextHAlignment h = TextHAlignment::LEFT, TextVAlignment v = TextVAlignment::TOP) {
        Label* label = Label::createWithTTF(text, Label::GAME_FONT, size, dimensions, h, v);
        label->setAnchorPoint(Vec2(0, 0));
        return label;
    }

    std::vector<std::string> saved_;
};

// The box of pixels that pass `test`, in points from the bottom left; empty when none do.
struct Ink {
    // Starts inside out, so the first pixel found sets all four sides; a maxX still at -1 means
    // none was found.
    int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
    bool empty() const { return maxX < 0; }
    // Both ends are inclusive: 3 to 7 is five pixels wide.
    int width() const { return empty() ? 0 : maxX - minX + 1; }
};
// Takes plain functions and lambdas alike. The whole picture is scanned, so separate letters of
// one colour give a single box around them all.
template <typename Test>
Ink inkOf(const Image& image, Test test) {
    Ink ink;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            if (!test(enginetest::pixelAt(image, x, y))) continue;
            ink.minX = std::min(ink.minX, x);
            ink.maxX = std::max(ink.maxX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxY = std::max(ink.maxY, y);
        }
    }
    return ink;
}
// Over black, the soft edge of a letter is grey and fails this, so boxes follow the solid part of
// the strokes; hence the pixel or so of tolerance in the tests.
bool white(Color4B c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
// No pixel passes both this and white: green must be below 80 here and above 200 there.
bool red(Color4B c) {
    return c.r > 200 && c.g < 80 && c.b < 80;
}
bool any(Color4B c) {
    return c.r > 60 || c.g > 60 || c.b > 60;
}

// Cleared to opaque black, which fails every colour test here, so only what the node draws counts
// as ink. The check is not a fatal one because those cannot be used in a function that returns a
// value.
RefPtr<Image> drawn(Node* node, int w, int h) {
    RefPtr<RenderTexture> target = RenderTexture::create(w, h);
    target->setClearColor(Color4B(0, 0, 0, 255));
    EXPECT_TRUE(target->render(node));
    return target->newImage();
}

}  // namespace

TEST_F(LabelTest, MeasuresItsText) {
    EXPECT_EQ(make("")->getContentSize().width, 0);
    float one = make("M")->getContentSize().width, two = make("MM")->getContentSize().width;
    EXPECT_GT(one, 10);
    EXPECT_NEAR(two, 2 * one, 1);
    EXPECT_NEAR(make("\u9ede\u6578")->getContentSize().width, 60, 2) << "two full-width letters at 30";
    EXPECT_GT(make("M", 60)->getContentSize().width, 1.8f * one);
    Label* lines = make("M\nM");
    EXPECT_EQ(lines->getStringNumLines(), 2);
    EXPECT_NEAR(lines->getContentSize().height, 2 * lines->getLineHeight(), 0.01);
    // A line height set by hand replaces the font's: 2 lines of 50 make 100.
    lines->setLineHeight(50);
    EXPECT_NEAR(lines->getContentSize().height, 100, 0.01);
    // Letters are counted, not bytes, and the blank and the line break count as well: 4 here,
    // though the text takes 6 bytes in UTF-8.
    EXPECT_EQ(make("\u9ede a\n")->getStringLength(), 4);

    Label* lost = Label::createWithTTF("text", "fonts/NoSuchFont.otf", 30);
    EXPECT_EQ(lost->getContentSize().width, 0);
    // Exactly one, so the labels above logged no miss; it is fatal because the next line reads the
    // first entry.
    ASSERT_EQ(MissLog::count(), 1u);
    EXPECT_EQ(MissLog::all()[0].kind, "font");
}

TEST_F(LabelTest, WrapsToAFixedWidthAtBlanksOrBetweenLetters) {
    struct Case {
        const char* text;
        // 0 stands for "more than two", where the exact count hangs on the font's letter widths.
        int lines;
    };
    const Case cases[] = {
        {"one two three four five six", 0},                       // several lines, broken at blanks
        {"\u9ede\u6578\u9ede\u6578\u9ede\u6578\u9ede\u6578", 3},  // 8 x 30 in 100: 3 + 3 + 2
        {"short", 1},
    };
    for (const Case& c : cases) {
        // A height of 0 leaves the height to the number of lines, while the width stays 100 even
        // for text that needs less.
        Label* label = make(c.text, 30, Size(100, 0));
        if (c.lines) {
            EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
        } else {
            EXPECT_GT(label->getStringNumLines(), 2) << c.text;
        }
        EXPECT_EQ(label->getContentSize().width, 100) << c.text;
        EXPECT_NEAR(label->getContentSize().height, label->getStringNumLines() * label->getLineHeight(), 0.01);
    }
}

TEST_F(LabelTest, AlignsInItsDimensions) {
    REQUIRE_RENDER_DEVICE(device);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float centreX, centreY;  // of the ink, in a 200 x 100 box
    };
    // A line is taller than its letters: they sit in its middle.
    const float line = make("\u9ede", 40)->getLineHeight();
    // A letter of 40 is centred 20 from the side it is aligned to, so at 20 or 200 - 20 = 180. y
    // runs upwards, so the top line's middle is at 100 less half a line.
    const Case cases[] = {
        {TextHAlignment::CENTER, TextVAlignment::CENTER, 100, 50},
        {TextHAlignment::LEFT, TextVAlignment::TOP, 20, 100 - line / 2},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 180, line / 2},
    };
    for (const Case& c : cases) {
        RefPtr<Label> label = make("\u9ede", 40, Size(200, 100), c.h, c.v);
        Ink ink = inkOf(*drawn(label, 200, 100), white);
        ASSERT_FALSE(ink.empty());
        // The strokes do not fill the letter's square evenly, so the ink's middle may be some
        // pixels off the square's.
        EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, c.centreX, 8) << int(c.h);
        EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, c.centreY, 6) << int(c.v);
    }
}

TEST_F(LabelTest, OutlineShadowAndLetterLooks) {
    REQUIRE_RENDER_DEVICE(device);
    // Two narrow letters with a gap between them: either can be hidden or coloured and told from
    // the other by its box.
    RefPtr<Label> label = make("II", 40);
    // Leaves room at the left and below for the ring of 3 and the shadow of 6, which the picture's
    // edge would otherwise cut.
    label->setPosition(10, 10);
    Ink plain = inkOf(*drawn(label, 100, 80), white);
    ASSERT_FALSE(plain.empty());

    label->enableOutline(Color4B(255, 0, 0, 255), 3);
    RefPtr<Image> ringed = drawn(label, 100, 80);
    Ink ring = inkOf(*ringed, red);
    EXPECT_NEAR(ring.minX, plain.minX - 3, 1);
    EXPECT_NEAR(ring.maxY, plain.maxY + 3, 1);
    EXPECT_NEAR(inkOf(*ringed, white).width(), plain.width(), 1) << "the letters stay on top of their ring";

    // Takes the ring away first, or it would widen the shadow's box.
    label->disableEffect();
    label->enableShadow(Color4B(0, 0, 255, 255), Size(6, -6));
    // White is high in blue too; the limit on red keeps the letters out of the shadow's box.
    Ink shadow = inkOf(*drawn(label, 100, 80), [](Color4B c) { return c.b > 200 && c.r < 80; });
    EXPECT_NEAR(shadow.maxX, plain.maxX + 6, 1);
    EXPECT_NEAR(shadow.minY, plain.minY - 6, 1);

    label->disableEffect();
    label->setLetterVisible(1, false);
    Ink first = inkOf(*drawn(label, 100, 80), white);
    // Letters are numbered from 0, so the second is hidden. The first alone is less than half as
    // wide as both with their gap.
    EXPECT_LT(first.width(), plain.width() / 2);
    label->setAllLettersVisible(false);
    EXPECT_TRUE(inkOf(*drawn(label, 100, 80), any).empty());
    label->setAllLettersVisible(true);
    label->setLetterColor(1, Color3B{255, 0, 0});
    RefPtr<Image> coloured = drawn(label, 100, 80);
    EXPECT_GT(inkOf(*coloured, red).minX, inkOf(*coloured, white).maxX);

    label->enableBold();
    // The second letter is still red, so the test for any colour is needed to measure both.
    EXPECT_GT(inkOf(*drawn(label, 100, 80), any).width(), plain.width());
}

TEST_F(LabelTest, TheInkBoxIsWhereTheLettersAndTheirRingsAreDrawn) {
    REQUIRE_RENDER_DEVICE(device);
    // Ink holds the last pixel, a box its far edge: pixels 10 to 19 fill a box from 10 to 20,
    // hence the + 1.
    auto expectBox = [](Rect box, const Ink& ink, const char* what) {
        EXPECT_NEAR(box.getMinX(), ink.minX, 1.5) << what;
        EXPECT_NEAR(box.getMaxX(), ink.maxX + 1, 1.5) << what;
        EXPECT_NEAR(box.getMinY(), ink.minY, 1.5) << what;
        EXPECT_NEAR(box.getMaxY(), ink.maxY + 1, 1.5) << what;
    };
    // Lines of unequal length, centred both ways, leave a margin on all sides, so a box that
    // merely repeated the label's dimensions would fail.
    RefPtr<Label> label =
        make("\u9ede\u9ede\n\u9ede", 40, Size(160, 120), TextHAlignment::CENTER, TextVAlignment::CENTER);
    expectBox(label->getInkBox(false), inkOf(*drawn(label, 160, 120), white), "letters");
    label->enableOutline(Color4B(255, 0, 0, 255), 4);
    expectBox(label->getInkBox(true), inkOf(*drawn(label, 160, 120), any), "rings");
    // With an outline on, false still asks for the letters alone.
    expectBox(label->getInkBox(false), inkOf(*drawn(label, 160, 120), white), "letters in rings");
    label->setAllLettersVisible(false);
    // Hidden letters and empty text both give the default box, not an empty one at the text's
    // place.
    EXPECT_EQ(label->getInkBox(true), Rect());
    label->setString("");
    EXPECT_EQ(label->getInkBox(true), Rect());
}

// The game font's bold weight is its own face, not the regular one thickened; a plain label in that face
// draws the same letters.
TEST_F(LabelTest, BoldInTheGameFontIsDrawnFromItsBoldFace) {
    REQUIRE_RENDER_DEVICE(device);
    // Set before the labels are made, so that all three look up their fonts in the same folder.
    FileUtils::getInstance().setSearchPaths({enginetest::gameFontFolder(true)});
    RefPtr<Label> bold = make("\u904e\u95dc OK", 36);
    RefPtr<Label> plain = make("\u904e\u95dc OK", 36);
    RefPtr<Label> face = make("\u904e\u95dc OK", 36);
    face->setFontFile(Label::GAME_FONT_BOLD);
    bold->enableBold();
    RefPtr<Image> boldImage = drawn(bold, 200, 60), faceImage = drawn(face, 200, 60);
    EXPECT_EQ(boldImage->getData(), faceImage->getData());
    // Without this, the equality above would also hold if all three were drawn in the regular
    // face.
    EXPECT_NE(boldImage->getData(), drawn(plain, 200, 60)->getData());
    bold->disableEffect();
    EXPECT_EQ(drawn(bold, 200, 60)->getData(), drawn(plain, 200, 60)->getData()) << "back to the regular face";
    EXPECT_EQ(MissLog::count(), 0u);
}

TEST_F(LabelTest, UnchangedTextDrawsWithoutRenderingLettersAgain) {
    REQUIRE_RENDER_DEVICE(device);
    RefPtr<Label> label = make("\u8cc7\u6599 cache", 32);
    // The first draw may render letters; the counts taken after it are what later draws must leave
    // alone.
    drawn(label, 200, 50);
    size_t pages = GlyphAtlas::getInstance().getPageCount();
    // Asks with the same file, size and letter as the label, to get at the page its letter lies
    // on. The version is read after this, so the lookup itself cannot upset the comparison.
    Texture2D* page =
        GlyphAtlas::getInstance()
            .getGlyph(FontStyle{FileUtils::getInstance().fullPathForFilename(Label::GAME_FONT), 32}, U'\u8cc7')
            ->page;
    ASSERT_TRUE(page);
    uint64_t version = page->getVersion();
    for (int frame = 0; frame < 3; ++frame) drawn(label, 200, 50);
    EXPECT_EQ(page->getVersion(), version);
    EXPECT_EQ(GlyphAtlas::getInstance().getPageCount(), pages);
}

// A label alive across a scene change draws as before from the pages it holds, however many pages of other letters
// the sweep takes, and one made after it of the same text finds its letters drawn.
TEST_F(LabelTest, ALabelAliveAcrossASceneChangeKeepsItsLetters) {
    REQUIRE_RENDER_DEVICE(device);
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    // Starts from an empty atlas, so the page counts below come from this test's letters.
    atlas.clear();
    // Both labels need the same text, size and ring, so that the second asks for the very letters
    // the first one used.
    const auto ringed = [] {
        RefPtr<Label> label = LabelTest::make("\u904e\u95dc \u8cc7\u6599 OK", 32);
        label->enableOutline(Color4B(255, 0, 0, 255), 2);
        return label;
    };
    RefPtr<Label> label = ringed();
    const RefPtr<Image> before = drawn(label, 240, 60);
    ASSERT_FALSE(inkOf(*before, white).empty());
    const FontStyle big{FileUtils::getInstance().fullPathForFilename(Label::GAME_FONT), 160};
    // Draws one new large letter after another until there are three pages more than a sweep
    // keeps, so it has some to take. The check inside also ends the loop should a letter fail, as
    // the page count might then stop growing.
    for (char32_t letter = U'\u4e00'; atlas.getPageCount() < GlyphAtlas::kKeptPages + 3; ++letter) {
        ASSERT_TRUE(atlas.getGlyph(big, letter));
    }
    // Drained before the sweep, so that nothing waiting in the pool still holds on to a page.
    AutoreleasePool::shared().drain();
    TextureCache::getInstance().sweep();
    EXPECT_LE(atlas.getPageCount(), GlyphAtlas::kKeptPages);
    EXPECT_EQ(drawn(label, 240, 60)->getData(), before->getData());
    // Read after the first label's redraw and before the second is made, so any letter drawn anew
    // for the second would show as a difference.
    const size_t letters = lettersahead::drawnCount();
    RefPtr<Label> again = ringed();
    EXPECT_EQ(lettersahead::drawnCount(), letters) << "its letters are still on their page";
    EXPECT_EQ(drawn(again, 240, 60)->getData(), before->getData());
    // The labels let go of their letters before the atlas is cleared for the next test.
    label = nullptr;
    again = nullptr;
    atlas.clear();
}
