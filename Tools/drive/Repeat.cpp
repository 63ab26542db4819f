// Two runs and a comparison of their pictures.
#include "Tools/drive/Repeat.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace drive {

namespace {

// Plays the same lines in two drivers, one after the other, and compares the PNG files each run
// left in its folder. runTwice gives each run its own folder and hands both to differingPictures,
// which matches pictures by file name and then by content. Nothing is decoded, so a single changed
// byte counts as a difference.
std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> pictures(const std::string& dir) {
    std::set<std::string> names;
    // Looks at the top level of the folder only, and throws when the folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
    }
    return names;
}

}  // namespace

std::vector<std::string> differingPictures(const std::string& firstDir, const std::string& secondDir) {
    std::set<std::string> first = pictures(firstDir), second = pictures(secondDir);
    // The union of both sets, so a picture that only one run drew is reported too; the result
    // comes out sorted by name.
    std::set<std::string> all = first;
    all.insert(second.begin(), second.end());
    std::vector<std::string> differing;
    for (const std::string& name : all) {
        // Presence is tested first, so files are read only when both runs have the name.
        if (!first.count(name) || !second.count(name) ||
            bytesOf(std::filesystem::path(firstDir) / name) != bytesOf(std::filesystem::path(secondDir) / name))
            differing.push_back(name);
    }
    return differing;
}

int runTwice(const std::vector<Line>& lines, const Options& options) {
    std::string base = options.shotsDir;
    std::string dirs[2];
    for (int run = 0; run < 2; ++run) {
        Options one = options;
        one.shotsDir = base.empty() ? std::string() : base + (run == 0 ? "/first" : "/second");
        // These two folders are the comparison's own: pictures of an earlier run must not take part.
        if (!one.shotsDir.empty()) std::filesystem::remove_all(one.shotsDir);
        // Lives for one pass of the loop: the first driver is destroyed before the second is made.
        Driver driver(one);
        // Asked of the driver because the option may be empty.
        dirs[run] = driver.shotsDir();
        // A failed run ends the whole check, with no comparison.
        if (driver.run(lines) != 0) return 1;
    }
    std::vector<std::string> differing = differingPictures(dirs[0], dirs[1]);
    for (const std::string& name : differing)
        std::fprintf(stderr, "%s differs between %s and %s\n", name.c_str(), dirs[0].c_str(), dirs[1].c_str());
    if (differing.empty()) std::printf("both runs drew the same pictures (%s, %s)\n", dirs[0].c_str(), dirs[1].c_str());
    return differing.empty() ? 0 : 1;
}

}  // namespace drive
