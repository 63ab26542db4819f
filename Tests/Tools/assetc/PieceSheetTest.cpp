// The built piece and box sheets: each piece, and the placeholder that stands where no piece is decided yet, has a
// picture of its own, so that a dialog that shows the placeholder never shows a piece the stage does not ask for;
// and each box gacha's sheet is its own look, not the placeholder box that stands in before it arrives.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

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
