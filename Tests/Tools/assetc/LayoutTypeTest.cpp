// The type every built layout keeps, read from the package: white words are bold and stand in a dark outline
// that is still a ring of pixels at the size they are drawn, so that they part from any plate behind them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Engine/Anime/AnimeData.h"
#include "Engine/Anime/AnimeFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Thinner than this, as drawn, the ring blends into the letters' soft edge and the plate shows through.
constexpr float THINNEST_OUTLINE_PX = 2.5f;

// The greatest value an attribute takes in the motion: a title pops in from small, a banner shrinks away,
// and in between they stand at full size.
float greatest(const AnimeMotion& motion, int part, AnimeAttr attr) {
    for (const AnimeTrack& track : motion.tracks[size_t(part)]) {
        if (track.attr != attr || track.keys.empty()) continue;
        float most = track.keys.front().value;
        for (const AnimeKey& key : track.keys) most = std::max(most, key.value);
        return most;
    }
    return animeAttrDefault(attr);
}

// The part's scale times its parents', at full size.
float drawnScale(const AnimePack& pack, const AnimeMotion& motion, int part) {
    float scale = 1;
    for (int p = part; p >= 0; p = pack.parts[size_t(p)].parent) scale *= greatest(motion, p, AnimeAttr::ScaleX);
    return scale;
}

double luminance(double r, double g, double b) {
    auto linear = [](double c) {
        c /= 255;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

}  // namespace

TEST(LayoutType, WhiteWordsAreBoldInADarkOutlineThatShowsAtTheirDrawnSize) {
    int white = 0;
    std::vector<std::string> faults;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(MIPO_PACKAGE_DIR)) {
        if (entry.path().extension() != ".ssbp") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        std::shared_ptr<AnimeProject> project = readAnimeProject(bytes.data(), bytes.size(), error);
        ASSERT_TRUE(project) << entry.path() << ": " << error;
        for (const AnimePack& pack : project->packs) {
            if (pack.motions.empty()) continue;
            const AnimeMotion& motion = pack.motions.front();
            for (size_t i = 0; i < pack.parts.size(); ++i) {
                const AnimePart& part = pack.parts[i];
                if (part.kind != AnimePartKind::Text || part.text.empty()) continue;
                const int p = int(i);
                const float r = greatest(motion, p, AnimeAttr::ColorR), g = greatest(motion, p, AnimeAttr::ColorG),
                            b = greatest(motion, p, AnimeAttr::ColorB);
                if (std::min({r, g, b}) < 240) continue;
                ++white;
                const float outline = float(part.outline) * drawnScale(pack, motion, p);
                const double ring = luminance(part.outlineColor.r, part.outlineColor.g, part.outlineColor.b);
                const bool darkRing = (1.05 / (ring + 0.05)) >= 4.5;
                if (!part.bold || outline < THINNEST_OUTLINE_PX || !darkRing) {
                    faults.push_back(entry.path().filename().string() + " " + pack.name + "/" + part.name + " \"" +
                                     part.text + "\": " + (part.bold ? "bold" : "regular") + ", outline " +
                                     std::to_string(outline) + " px");
                }
            }
        }
    }
    EXPECT_GT(white, 100) << "the package's layouts were not read";
    std::string list;
    for (const std::string& fault : faults) list += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " white texts that do not stand out:" << list;
}
