// The contact sheet of whole pictures: each screen shrunk into its cell, in the order given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Tools/assetc/Command.h"
#include "Tools/assetc/Pixels.h"

namespace {

namespace fs = std::filesystem;

int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (auto& a : args) argv.push_back(a.data());
    return assetc::runMain(static_cast<int>(argv.size()), argv.data());
}

// A flat picture of one opaque colour (0xRRGGBB).
void writeFlat(const fs::path& path, int w, int h, uint32_t rgb) {
    assetc::Pixels pixels(w, h);
    for (uint32_t& p : pixels.data) p = 0xff000000u | rgb;
    std::ofstream(path, std::ios::binary) << assetc::encodePng(pixels);
}

uint32_t rgbAt(const assetc::Pixels& p, int x, int y) {
    return p.at(x, y) & 0xffffffu;
}

}  // namespace

TEST(ContactSheet, ShrinksWholePicturesIntoTheirCellsInOrder) {
    fs::path dir = fs::temp_directory_path() / ("assetc_contact_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "script");
    // A tall screen and a wide one, larger than their cells, so both shrink to fit keeping their shape.
    writeFlat(dir / "script" / "a.png", 150, 300, 0xff0000);
    writeFlat(dir / "script" / "b.png", 400, 100, 0x0000ff);
    fs::path out = dir / "sheet.png";
    ASSERT_EQ(
        run({"mipomipo-assets", "contact", (dir / "script" / "a.png").string(), (dir / "script" / "b.png").string(),
             "--out", out.string(), "--cell", "100", "--cell-height", "150", "--columns", "2", "--title", "area"}),
        0);
    assetc::Pixels sheet = assetc::readPng(out.string());
    // Two cells of 100 + 6 in a row, one row of 150 + 18 + 6 under a title line of 34, 6 around.
    EXPECT_EQ(sheet.width, 2 * 106 + 6);
    EXPECT_EQ(sheet.height, 34 + 174 + 6);
    const int top = 34 + 6;
    // The tall one fits by height (75 x 150) in the first cell, centred.
    EXPECT_EQ(rgbAt(sheet, 6 + 50, top + 75), 0xff0000u);
    EXPECT_EQ(rgbAt(sheet, 6 + 5, top + 75), 0xfff3d8u) << "left of the shrunk picture is background";
    // The wide one fits by width (100 x 25) in the second, centred.
    EXPECT_EQ(rgbAt(sheet, 112 + 50, top + 75), 0x0000ffu);
    EXPECT_EQ(rgbAt(sheet, 112 + 50, top + 50), 0xfff3d8u) << "above the shrunk picture is background";
    fs::remove_all(dir);
}
