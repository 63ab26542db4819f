// The built piece sheets: each piece, and the placeholder that stands where no piece is decided yet, has a picture
// of its own, so that a dialog that shows the placeholder never shows a piece the stage does not ask for.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "Tools/assetc/Pixels.h"

namespace {

namespace fs = std::filesystem;

std::string sheet(int id, const char* suffix) {
    char name[32];
    std::snprintf(name, sizeof name, "ch_%04d%s.png", id, suffix);
    return (fs::path(MIPO_PACKAGE_DIR) / "ch" / "texture" / name).string();
}

}  // namespace

TEST(PieceSheets, NoTwoPiecesShareAPictureAndThePlaceholderIsNoneOfThem) {
    for (const char* suffix : {"", "_b"}) {
        SCOPED_TRACE(std::string("sheets ch_NNNN") + suffix);
        std::map<std::vector<uint32_t>, int> seen;
        int sheets = 0;
        for (int id = 0; fs::exists(sheet(id, suffix)); ++id, ++sheets) {
            const assetc::Pixels pixels = assetc::readPng(sheet(id, suffix));
            ASSERT_GT(pixels.width, 0) << sheet(id, suffix);
            const auto [at, added] = seen.emplace(pixels.data, id);
            EXPECT_TRUE(added) << "piece " << id << " has the picture of piece " << at->second;
        }
        // The placeholder and the pieces of the sample world, at the least.
        EXPECT_GT(sheets, 4);
    }
}
