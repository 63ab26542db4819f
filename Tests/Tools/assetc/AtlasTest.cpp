// SVG cells to atlases: the packer, the sheet format, and the errors a source mistake gives.
#include "Engine/Platform/TempDir.h"
#include "Tools/assetc/Atlas.h"
#include "Tools/assetc/AtlasPacker.h"
#include "Tools/assetc/Command.h"
#include "Tools/assetc/SpriteSheet.h"
#include "Tools/assetc/SvgSource.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using assetc::IntRect;

// Edges are half-open, so rectangles that only touch do not overlap: with x = 0, w = 10 against x
// = 10, the test 10 < 0 + 10 fails.
bool overlap(const IntRect& a, const IntRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Places must come back in the order of the sizes, as the two are matched by index; only w and h
// of a size are read. The ASSERT leaves this helper alone, so a caller carries on after a count
// mismatch.
void expectInsideWithoutOverlap(const assetc::AtlasLayout& layout, const std::vector<IntRect>& sizes, int border) {
    ASSERT_EQ(layout.places.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto& p = layout.places[i];
        EXPECT_EQ(p.w, sizes[i].w);
        EXPECT_EQ(p.h, sizes[i].h);
        EXPECT_GE(p.x, border);
        EXPECT_GE(p.y, border);
        EXPECT_LE(p.x + p.w + border, layout.width);
        EXPECT_LE(p.y + p.h + border, layout.height);
        for (size_t j = 0; j < i; ++j) {
            const auto& q = layout.places[j];
            // Both cells are grown by the border before they are compared, so each needs a border
            // of its own: with border 1, neighbours stand at least 2 pixels apart on one axis.
            IntRect grown{p.x - border, p.y - border, p.w + 2 * border, p.h + 2 * border};
            IntRect other{q.x - border, q.y - border, q.w + 2 * border, q.h + 2 * border};
            EXPECT_FALSE(overlap(grown, other)) << "cells " << i << " and " << j;
        }
    }
}

TEST(AtlasPacker, PlacesEveryCellInsideWithoutOverlap) {
    // The fixed seed repeats the same sizes on every run with one standard library. The
    // distribution's results may differ between libraries, so no exact atlas size is expected
    // here.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> side(1, 120);
    for (int round = 0; round < 5; ++round) {
        std::vector<IntRect> sizes;
        sizes.reserve(61);
        for (int i = 0; i < 60; ++i) sizes.push_back({0, 0, side(rng), side(rng)});
        sizes.push_back({0, 0, 300, 8});  // a long thin one among them
        auto layout = assetc::packAtlas(sizes, 1);
        expectInsideWithoutOverlap(layout, sizes, 1);
    }
}

TEST(AtlasPacker, UsesTheSmallestAtlasAndFillsItExactly) {
    // Four 31 x 31 cells with their borders make exactly 64 x 64.
    std::vector<IntRect> sizes(4, IntRect{0, 0, 30, 30});
    // Each cell takes 30 + 2 * 1 = 32 pixels a side, so two by two they fill 64 x 64 with nothing
    // left over.
    auto layout = assetc::packAtlas(sizes, 1);
    EXPECT_EQ(layout.width, 64);
    EXPECT_EQ(layout.height, 64);
    expectInsideWithoutOverlap(layout, sizes, 1);
    std::vector<IntRect> places;
    // Two 31-pixel squares need 62 pixels in one direction however they are set, so a 60 x 60 bin
    // refuses them with false. packAtlas, which chooses the size itself, throws for a cell it
    // cannot place.
    EXPECT_FALSE(assetc::packInto(60, 60, {{0, 0, 31, 31}, {0, 0, 31, 31}}, places));
    EXPECT_THROW(assetc::packAtlas({{0, 0, 5000, 10}}, 1), std::runtime_error);
}

TEST(AtlasPacker, TheAtlasEndsWhereItsCellsDo) {
    // A screen-sized cell packs in a 1024 x 2048 bin; the texture keeps only the part its cells fill, with the
    // one-pixel border at its edge.
    struct Case {
        std::vector<IntRect> sizes;
        int width, height;
    };
    // Each side is the cells plus a border on either side of them: 750 + 2 = 752 and 1334 + 2 =
    // 1336. The two 500 x 20 cells are stacked, giving 502 wide and 2 * 22 = 44 high.
    const Case cases[] = {
        {{{0, 0, 750, 1334}}, 752, 1336},
        {{{0, 0, 500, 20}, {0, 0, 500, 20}}, 502, 44},
        {{{0, 0, 30, 30}, {0, 0, 30, 30}, {0, 0, 30, 30}, {0, 0, 30, 30}}, 64, 64},
    };
    for (const Case& c : cases) {
        auto layout = assetc::packAtlas(c.sizes, 1);
        EXPECT_EQ(layout.width, c.width) << c.sizes.size() << " cells";
        EXPECT_EQ(layout.height, c.height) << c.sizes.size() << " cells";
        expectInsideWithoutOverlap(layout, c.sizes, 1);
    }
}

TEST(SpriteSheet, RoundTripsThroughPugixml) {
    assetc::SpriteSheet sheet;
    sheet.textureFileName = "ui_kit.png";
    sheet.width = 256;
    sheet.height = 128;
    // Added out of name order, so that the check on frames[0] below shows the sorting.
    sheet.frames.push_back({"zeta.png", {1, 1, 30, 20}, {5, 2, 30, 20}, 40, 24, false});
    sheet.frames.push_back({"alpha.png", {40, 1, 7, 9}, {0, 0, 7, 9}, 7, 9, false});
    auto xml = assetc::writeSheet(sheet);
    auto back = assetc::readSheet(xml);
    EXPECT_EQ(back.textureFileName, "ui_kit.png");
    EXPECT_EQ(back.width, 256);
    EXPECT_EQ(back.height, 128);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[0].name, "alpha.png");  // sorted by name
    EXPECT_EQ(back.frames[1].frame, (IntRect{1, 1, 30, 20}));
    EXPECT_EQ(back.frames[1].sourceColorRect, (IntRect{5, 2, 30, 20}));
    EXPECT_EQ(back.frames[1].sourceW, 40);
    EXPECT_EQ(back.frames[1].sourceH, 24);
    // Centre of the trimmed part (20, 12) against the canvas centre (20, 12): no offset.
    EXPECT_NE(xml.find("<string>{0,0}</string>"), std::string::npos);
    EXPECT_NE(xml.find("<key>format</key>"), std::string::npos);
    EXPECT_THROW(assetc::readSheet("<plist><dict></dict></plist>"), std::runtime_error);
}

struct SvgCase {
    const char* what;
    const char* text;
    int line;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of SvgCase;
// without it a failing case is shown as raw bytes.
void PrintTo(const SvgCase& c, std::ostream* os) {
    *os << c.what;
}

class SvgMistake : public testing::TestWithParam<SvgCase> {};

TEST_P(SvgMistake, FailsWithFileAndLine) {
    const auto& c = GetParam();
    try {
        assetc::SvgSource::parse("art/broken.svg", c.text);
        FAIL() << c.what << " was accepted";
    } catch (const assetc::SourceError& e) {
        EXPECT_EQ(e.file(), "art/broken.svg");
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
    }
}

#define SVG_OPEN "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n"
INSTANTIATE_TEST_SUITE_P(
    Sources, SvgMistake,
    testing::Values(
        SvgCase{"unclosed tag", SVG_OPEN "<g>\n<rect>\n</g>\n</svg>\n", 4, "mismatch"},
        SvgCase{"undefined gradient", SVG_OPEN "<g id=\"a\">\n<rect fill=\"url(#nope)\"/>\n</g></svg>", 3, "#nope"},
        SvgCase{"undefined use", SVG_OPEN "\n<use id=\"b\" href=\"#face\"/></svg>", 3, "#face"},
        SvgCase{"duplicate id", SVG_OPEN "<rect id=\"a\" width=\"1\" height=\"1\"/>\n<rect id=\"a\"/></svg>", 3,
                "line 2"},
        SvgCase{"no size", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\">\n</svg>", 1, "width"},
        SvgCase{"bad frame", SVG_OPEN "\n<circle id=\"c\" r=\"3\" data-frame=\"0 0 -4\"/></svg>", 3, "data-frame"},
        SvgCase{"bad cell name", SVG_OPEN "<circle id=\"a.b\" r=\"3\"/></svg>", 2, "letters"}));

// The sources are written into one folder, which goes when the test program ends.
std::string writeTemp(const std::string& name, const std::string& text) {
    // Made on the first call and shared by later ones, so two sources with the same name would
    // land on one path; each needs a name of its own.
    static const testing_support::TempDir dir;
    const std::string path = dir / name;
    assetc::writeFile(path, text);
    return path;
}

TEST(Atlas, CellsAreTrimmedPackedAndNamed) {
    auto cells = writeTemp("cells.svg", SVG_OPEN
                           "<defs><rect id=\"shape\" width=\"4\" height=\"2\" fill=\"#f00\"/></defs>\n"
                           "<use id=\"red\" href=\"#shape\" x=\"1\" y=\"1\"/>\n"
                           "<rect id=\"blue\" x=\"6\" y=\"6\" width=\"2\" height=\"4\" fill=\"#00f\"/>\n"
                           "<rect id=\"_guide\" width=\"10\" height=\"10\" fill=\"#0f0\"/>\n"
                           "<rect id=\"wide\" data-frame=\"0 0 10 4\" width=\"10\" height=\"4\" fill=\"#000\"/>\n"
                           "</svg>");
    // The circle has no id, and the whole document becomes one cell named after the file.
    auto whole = writeTemp("plain_dot.svg", SVG_OPEN "<circle cx=\"5\" cy=\"5\" r=\"4\" fill=\"#fff\"/></svg>");
    auto atlas = assetc::buildAtlas({cells, whole}, "kit.png", 2.0);
    std::map<std::string, assetc::SheetFrame> byName;
    for (auto& f : atlas.sheet.frames) byName[f.name] = f;
    ASSERT_EQ(byName.size(), 4u);  // "_guide" is not a cell
    const auto& red = byName.at("red.png");
    EXPECT_EQ(red.sourceW, 20);  // twice the document
    EXPECT_EQ(red.sourceColorRect, (IntRect{2, 2, 8, 4}));
    // At scale 2 the red part is 8 x 4 at (2, 2) on a 20 x 20 canvas. Its centre is (6, 4) against
    // (10, 10), giving x = 6 - 10 = -4 and, with y counted upwards, 10 - 4 = 6.
    EXPECT_EQ(red.offsetX(), -4);
    EXPECT_EQ(red.offsetY(), 6);
    // data-frame sets the cell's own canvas, so the height is 4 * 2 = 8 and not the document's 20.
    EXPECT_EQ(byName.at("wide.png").sourceH, 8);
    EXPECT_EQ(byName.at("plain_dot.png").sourceH, 20);
    // The red cell's pixels are in the texture where its frame says.
    uint32_t pixel = atlas.texture.at(red.frame.x + 3, red.frame.y + 1);
    // Pixels read as 0xAARRGGBB, so this is opaque red. The column just left of the frame is
    // border and must stay clear.
    EXPECT_EQ(pixel, 0xffff0000u);
    EXPECT_EQ(atlas.texture.at(red.frame.x - 1, red.frame.y), 0u);

    auto again = writeTemp("again.svg", SVG_OPEN "\n<circle id=\"red\" cx=\"5\" cy=\"5\" r=\"4\"/></svg>");
    try {
        assetc::buildAtlas({cells, again}, "kit.png", 1.0);
        FAIL();
    } catch (const assetc::SourceError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_NE(e.message().find("cells.svg:3"), std::string::npos);
    }
    auto empty = writeTemp("empty.svg", SVG_OPEN "<g id=\"nothing\"/>\n</svg>");
    EXPECT_THROW(assetc::buildAtlas({empty}, "e.png", 1.0), assetc::SourceError);
}

}  // namespace
