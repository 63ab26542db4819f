// The built piece and box sheets: each piece, and the placeholder that stands where no piece is decided yet, has a
// picture of its own, so that a dialog that shows the placeholder never shows a piece the stage does not ask for;
// each box gacha's sheet is its own look, not the placeholder box that stands in before it arrives; and each room
// and story picture is a scene of its own, not another one's drawing in other colours; and a gimmick's help page
// ends under its text, and the ticker's stacked lines stand apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Tools/assetc/Pixels.h"

namespace {

namespace fs = std::filesystem;

std::string packageFile(const char* folder, const char* pattern, int id) {
    char name[32];
    std::snprintf(name, sizeof name, pattern, id);
    return (fs::path(MIPO_PACKAGE_DIR) / folder / name).string();
}

// Reads the sheets of ids `first` to `last` that exist, fails for each one whose pixels an earlier one has, and
// returns how many there were. `what` names a sheet in the failure.
int expectNoSharedPicture(const char* folder, const char* pattern, int first, int last, const char* what) {
    std::map<std::vector<uint32_t>, int> seen;
    int sheets = 0;
    for (int id = first; id <= last; ++id) {
        const std::string path = packageFile(folder, pattern, id);
        if (!fs::exists(path)) continue;
        ++sheets;
        const assetc::Pixels pixels = assetc::readPng(path);
        EXPECT_GT(pixels.width, 0) << path;
        const auto [at, added] = seen.emplace(pixels.data, id);
        EXPECT_TRUE(added) << what << " " << id << " has the picture of " << what << " " << at->second;
    }
    return sheets;
}

// A pixel of the set's outline and ink colour, #5a3a2a, drawn solid.
bool isOutline(uint32_t p) {
    if (assetc::Pixels::alpha(p) != 255) return false;
    const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    return std::abs(r - 0x5a) < 24 && std::abs(g - 0x3a) < 24 && std::abs(b - 0x2a) < 24;
}

// The cells of a coarse grid that a room's outlines run through: a drawing and its recolour share every one.
std::set<int> outlineCells(const assetc::Pixels& pixels) {
    constexpr int CELL = 10;
    constexpr int INKED = 8;  // a 3-wide stroke across a cell leaves about 30
    const int columns = (pixels.width + CELL - 1) / CELL;
    std::map<int, int> ink;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (isOutline(pixels.at(x, y))) ++ink[(y / CELL) * columns + x / CELL];
    std::set<int> cells;
    for (const auto& [cell, count] : ink)
        if (count >= INKED) cells.insert(cell);
    return cells;
}

double shared(const std::set<int>& a, const std::set<int>& b) {
    std::vector<int> both;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    const double either = static_cast<double>(a.size() + b.size() - both.size());
    return either > 0 ? static_cast<double>(both.size()) / either : 1.0;
}

}  // namespace

TEST(PieceSheets, NoTwoPiecesShareAPictureAndThePlaceholderIsNoneOfThem) {
    for (const char* pattern : {"ch_%04d.png", "ch_%04d_b.png"}) {
        SCOPED_TRACE(pattern);
        // The placeholder and the pieces of the sample world, at the least.
        EXPECT_GT(expectNoSharedPicture("ch/texture", pattern, 0, 9999, "piece"), 4);
    }
}

TEST(BoxSheets, NoBoxGachaSharesAPictureWithAnotherOrWithThePlaceholderBox) {
    // bx_100 is the placeholder; the box gacha of id N draws bx_(100 + N % 100).
    EXPECT_GT(expectNoSharedPicture("ui", "bx_%03d.png", 100, 199, "box sheet"), 1);
}

TEST(RoomSheets, NoRoomOrStoryPictureIsAnotherOnesDrawingInOtherColours) {
    struct Sheets {
        const char* folder;
        const char* pattern;
        double most;  // the share of outline two of them may have in common
    };
    // Room 0 is the default meadow and story picture 0 the placeholder; the others belong to the pieces of their ids.
    // Rooms of their own share a floor line and little more; story pictures share their frame, and pieces of one
    // shape their body in the middle. One drawing recoloured shares nearly every stroke.
    for (const auto& [folder, pattern, most] :
         {Sheets{"room", "ro_%04d.png", 0.6}, Sheets{"ui", "ui_org_img_%04d.png", 0.8}}) {
        SCOPED_TRACE(pattern);
        std::map<int, std::set<int>> pictures;
        for (int id = 0; id <= 9999; ++id) {
            const std::string path = packageFile(folder, pattern, id);
            if (fs::exists(path)) pictures[id] = outlineCells(assetc::readPng(path));
        }
        ASSERT_GT(pictures.size(), 4u);
        for (auto a = pictures.begin(); a != pictures.end(); ++a) {
            EXPECT_GT(a->second.size(), 100u) << a->first << " has hardly any outline";
            for (auto b = std::next(a); b != pictures.end(); ++b)
                EXPECT_LT(shared(a->second, b->second), most) << a->first << " and " << b->first;
        }
    }
}

// A gimmick's help page is a card of its name, picture and lines of rule, and the card ends under its last line:
// the page's panel is fitted to the card, so a blank foot on the card would be a blank foot on the screen.
TEST(HelpSheets, EachHelpPagesCardEndsUnderItsLastLine) {
    constexpr int BORDER = 16;  // the card's stroke and rounded corners, clear of any text
    int pages = 0;
    for (int id = 1; id <= 99999; ++id) {
        const std::string path = packageFile("ui/texture", "ui_tuto_gi_%05d.png", id);
        if (!fs::exists(path)) continue;
        ++pages;
        SCOPED_TRACE(id);
        const assetc::Pixels pixels = assetc::readPng(path);
        // The card's foot: the lowest row its outline runs across, and the outline's ends there.
        int foot = -1, left = pixels.width, right = 0;
        for (int y = pixels.height - 1; y >= 0 && foot < 0; --y) {
            std::vector<int> inked;
            for (int x = 0; x < pixels.width; ++x)
                if (isOutline(pixels.at(x, y))) inked.push_back(x);
            if (inked.size() < 200) continue;
            foot = y;
            left = inked.front();
            right = inked.back();
        }
        ASSERT_GE(foot, 0) << "no card";
        int last = -1;
        for (int y = foot - BORDER; y >= 0 && last < 0; --y)
            for (int x = left + BORDER; x <= right - BORDER && last < 0; ++x)
                if (isOutline(pixels.at(x, y))) last = y;
        ASSERT_GE(last, 0) << "no text on the card";
        EXPECT_LT(foot - last, 70) << "blank under the last line";
    }
    EXPECT_GT(pages, 20);
}

// The ticker stacks its lines 60 points apart: each strip and badge, its shadow included, leaves a band between
// one line and the next, so that the lines read as separate strips.
TEST(TickerSheet, EachStripAndBadgeLeavesABandBetweenStackedLines) {
    constexpr int STACK = 60, BAND = 8;
    std::ifstream file(fs::path(MIPO_PACKAGE_DIR) / "ui/texture/ui_announce.plist");
    std::stringstream text;
    text << file.rdbuf();
    const std::string sheet = text.str();
    // A frame's name, then its drawn (trimmed) rectangle within the frame.
    const std::regex frame(R"(<key>(ui_announce_(bar|icon)_\w+)\.png</key>[^]*?<key>sourceColorRect</key>\s*)"
                           R"(<string>\{\{-?\d+,-?\d+\},\{\d+,(\d+)\}\}</string>)");
    int frames = 0;
    for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), frame); it != std::sregex_iterator(); ++it) {
        ++frames;
        EXPECT_LE(std::stoi((*it)[3]), STACK - BAND) << (*it)[1];
    }
    EXPECT_EQ(frames, 6);
}
