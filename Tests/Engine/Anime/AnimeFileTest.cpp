/*
 * Checks that animation projects survive writing and reading, that damaged or inconsistent ones
 * are refused with a reason, and that tracks and part states give the right values at a frame. The
 * file tests serialise the project from makeProject, alter the bytes or the project, and read it
 * again. An edit behind the 16-byte header has to be followed by resign when the reader is to get
 * past the checksum. The chain helpers build projects at or just past the nesting limits, and the
 * timeline tests evaluate tracks directly, with no file involved.
 */
#include "Engine/Anime/AnimeFile.h"

#include <gtest/gtest.h>

#include "Engine/Anime/AnimeFixture.h"  // from Tests/
#include "Engine/Anime/AnimeTimeline.h"

using namespace engine;

namespace {

// The 32-bit FNV-1a hash: xor in a byte, then multiply, wrapping modulo 2^32. It has to match what
// the reader computes, or resigned files would stop at the checksum.
uint32_t checksum(const uint8_t* data, size_t size) {
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 16777619u;
    return hash;
}

// The sum covers byte 16 to the end and goes little-endian into bytes 12 to 15, so 0x11223344 is
// stored as 44 33 22 11. The file must hold at least 16 bytes, or the size passed on would wrap
// around.
void resign(std::vector<uint8_t>& file) {
    uint32_t sum = checksum(file.data() + 16, file.size() - 16);
    for (int i = 0; i < 4; ++i) file[12 + i] = uint8_t(sum >> (8 * i));
}

// Adds `count` parts to `pack`, each inside the one before, below its first part.
void addPartChain(AnimePack& pack, int count) {
    // Each parent is the index of the part that is last at that moment. In "inner", which holds
    // just dot, d1 gets parent 0 and d2 parent 1, so `count` parts make a chain of count + 1.
    for (int i = 1; i <= count; ++i)
        pack.parts.push_back(
            anime_test::part("d" + std::to_string(i), int(pack.parts.size()) - 1, AnimePartKind::Null));
    // Motions keep one track list per part, so each gets empty lists for the new parts.
    for (auto& m : pack.motions) m.tracks.resize(pack.parts.size());
}

// Adds packs n0 .. n(count - 1), each playing the next, the last playing `last` (nothing when empty).
void addPackChain(AnimeProject& project, int count, const std::string& last) {
    for (int i = 0; i < count; ++i) {
        // With a count of 3 and "pk/main" as `last`, n0 plays n1/m, n1 plays n2/m and n2 plays
        // pk/main.
        const std::string next = i + 1 < count ? "n" + std::to_string(i + 1) + "/m" : last;
        AnimePack pack;
        pack.name = "n" + std::to_string(i);
        pack.parts = {next.empty() ? anime_test::part("in", -1, AnimePartKind::Null)
                                   : anime_test::part("in", -1, AnimePartKind::Instance, next)};
        AnimeMotion motion;
        motion.name = "m";
        motion.frameCount = 1;
        motion.tracks.resize(1);
        pack.motions = {motion};
        project.packs.push_back(pack);
    }
}

// Adds a root text part "caption" to the first pack.
AnimePart& addCaption(AnimeProject& project) {
    // The returned reference points into the pack's parts, so it is good until another part is
    // added. Callers finish styling the caption first.
    AnimePack& pack = project.packs[0];
    AnimePart caption = anime_test::part("caption", -1, AnimePartKind::Text);
    // Characters outside ASCII, so the round trip also covers text that takes several bytes a
    // character.
    caption.text = "\u904e\u95dc";
    caption.fontSize = 40;
    pack.parts.push_back(caption);
    for (auto& m : pack.motions) m.tracks.resize(pack.parts.size());
    return pack.parts.back();
}

}  // namespace

TEST(AnimeFile, RoundTripKeepsEverything) {
    AnimeProject original = anime_test::makeProject();
    AnimePart& caption = addCaption(original);
    caption.bold = true;
    caption.outline = 4;
    caption.outlineColor = Color3B(0x5a, 0x3a, 0x2a);
    std::vector<uint8_t> bytes = writeAnimeProject(original);
    std::string error;
    auto read = readAnimeProject(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->cells.size(), 2u);
    EXPECT_EQ(read->cells[0].canvas, Size(20, 20));
    EXPECT_EQ(read->cells[0].trim, Vec2(2, 2));
    EXPECT_EQ(read->cellMaps[0].texture, "ui/test.png");
    const AnimePack* pack = nullptr;
    const AnimeMotion* main = read->motion("pk/main", &pack);
    ASSERT_TRUE(main);
    EXPECT_EQ(pack->parts[3].instance, "inner/spin");
    EXPECT_EQ(main->labelFrame("closed"), 9);
    ASSERT_EQ(main->userData.size(), 4u);
    EXPECT_EQ(main->userData[2].part, 1);
    // Body goes from x 0 to 90 over frames 0 to 9, so frame 3 gives 30.
    EXPECT_EQ(animePartState(*read, *main, 1, 3).position.x, 30);
    const AnimePart& text = read->packs[0].parts.back();
    EXPECT_EQ(text.text, "\u904e\u95dc");
    EXPECT_TRUE(text.bold);
    EXPECT_EQ(text.outline, 4);
    EXPECT_EQ(text.outlineColor, Color3B(0x5a, 0x3a, 0x2a));
    // Writing what was read gives the same bytes.
    EXPECT_EQ(writeAnimeProject(*read), bytes);
}

TEST(AnimeFile, EveryTruncationIsRefusedWithAReason) {
    std::vector<uint8_t> bytes = writeAnimeProject(anime_test::makeProject());
    // Runs from no bytes at all to one byte short of the whole file.
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(readAnimeProject(bytes.data(), n, error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

TEST(AnimeFile, CorruptHeadersAreNamed) {
    std::vector<uint8_t> good = writeAnimeProject(anime_test::makeProject());
    struct Case {
        const char* what;
        size_t offset;
        uint8_t value;
        const char* error;
    } cases[] = {
        {"magic", 0, 'X', "not an animation project"},
        {"version", 4, 9, "version 9"},
        {"payload byte", 40, 0xEE, "checksum"},
    };
    // Offset 40 lies in the hashed part and the sum is left as it was, so that change shows up as
    // a checksum error. Each case starts from a fresh copy of the good file.
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        bytes[c.offset] = c.value;
        std::string error;
        EXPECT_FALSE(readAnimeProject(bytes.data(), bytes.size(), error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // An extra byte must be reported as trailing data, not as a checksum mismatch.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    std::string error;
    EXPECT_FALSE(readAnimeProject(longer.data(), longer.size(), error));
    EXPECT_NE(error.find("trailing"), std::string::npos) << error;
}

// Bytes changed behind a correct checksum must still never crash the reader.
TEST(AnimeFile, EveryChangedByteUnderAValidChecksumIsSafe) {
    std::vector<uint8_t> good = writeAnimeProject(anime_test::makeProject());
    int refused = 0;
    for (size_t i = 16; i < good.size(); ++i) {
        // The third value wraps, so 0xFF becomes 0. A changed file may still be a valid project;
        // what counts is that a refusal gives its reason, and that some files are refused.
        for (uint8_t value : {uint8_t(0xFF), uint8_t(0x7F), uint8_t(good[i] + 1)}) {
            std::vector<uint8_t> bytes = good;
            bytes[i] = value;
            resign(bytes);
            std::string error;
            if (!readAnimeProject(bytes.data(), bytes.size(), error)) {
                EXPECT_FALSE(error.empty());
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0);
}

// Each mutation breaks one rule of a fresh fixture project. Frame 10 is past the end of a 10-frame
// motion, and cell 2 is unknown where the cells are 0 and 1. Moving inst under body leaves
// button_close, a child of root, standing between the two.
TEST(AnimeFile, InconsistentProjectsAreRefused) {
    using Mutation = std::function<void(AnimeProject&)>;
    struct Case {
        const char* error;
        Mutation mutate;
    } cases[] = {
        {"has no cell map", [](AnimeProject& p) { p.cells[0].map = 5; }},
        {"parent that does not come before", [](AnimeProject& p) { p.packs[0].parts[0].parent = 2; }},
        {"not listed among its parent", [](AnimeProject& p) { p.packs[0].parts[3].parent = 1; }},
        {"unknown motion 'inner/none'", [](AnimeProject& p) { p.packs[0].parts[3].instance = "inner/none"; }},
        {"ends up inside itself",
         [](AnimeProject& p) {
             // pk already plays inner/spin through inst, so a part of inner that plays pk/main
             // closes the circle.
             p.packs[1].parts.push_back(anime_test::part("back", -1, AnimePartKind::Instance, "pk/main"));
             for (auto& m : p.packs[1].motions) m.tracks.emplace_back();
         }},
        // One part and one pack more than a player nests.
        {"lies deeper than 64 parts", [](AnimeProject& p) { addPartChain(p.packs[1], ANIME_MAX_PART_DEPTH); }},
        {"nests more than 16 packs deep", [](AnimeProject& p) { addPackChain(p, ANIME_MAX_PACK_NESTING + 1, ""); }},
        {"past its last frame", [](AnimeProject& p) { p.packs[0].motions[0].labels[3].frame = 10; }},
        {"user data out of order", [](AnimeProject& p) { p.packs[0].motions[0].userData[0].frame = 8; }},
        {"unknown cell", [](AnimeProject& p) { p.packs[0].motions[0].tracks[1][0].keys[0].value = 2; }},
        {"keys out of order", [](AnimeProject& p) { p.packs[0].motions[0].tracks[1][1].keys[1].frame = 0; }},
        {"repeated part", [](AnimeProject& p) { p.packs[0].parts[2].name = "body"; }},
        {"frame rate", [](AnimeProject& p) { p.packs[0].motions[0].fps = 0; }},
        {"has a weight or an outline but is no text", [](AnimeProject& p) { p.packs[0].parts[1].outline = 2; }},
        {"has a weight or an outline but is no text", [](AnimeProject& p) { p.packs[0].parts[0].bold = true; }},
        {"outline wider than 16 points", [](AnimeProject& p) { addCaption(p).outline = ANIME_MAX_TEXT_OUTLINE + 1; }},
    };
    for (const Case& c : cases) {
        AnimeProject project = anime_test::makeProject();
        c.mutate(project);
        std::string error;
        EXPECT_FALSE(validateAnimeProject(project, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The reader makes the same checks on a file written from the bad project.
        std::vector<uint8_t> bytes = writeAnimeProject(project);
        EXPECT_FALSE(readAnimeProject(bytes.data(), bytes.size(), error)) << c.error;
    }
}

// A project right at both nesting limits is read.
TEST(AnimeFile, ProjectsAtTheNestingLimitsAreRead) {
    AnimeProject project = anime_test::makeProject();
    // Dot and 63 parts below it make a chain of exactly 64.
    addPartChain(project.packs[1], ANIME_MAX_PART_DEPTH - 1);
    // pk plays inner; fourteen packs above pk make sixteen in all.
    addPackChain(project, ANIME_MAX_PACK_NESTING - 2, "pk/main");
    std::string error;
    EXPECT_TRUE(validateAnimeProject(project, error)) << error;
    std::vector<uint8_t> bytes = writeAnimeProject(project);
    EXPECT_NE(readAnimeProject(bytes.data(), bytes.size(), error), nullptr) << error;
}

TEST(AnimeTimeline, EasesAndSteps) {
    struct Case {
        AnimeEase ease;
        float t, expected;
    } eases[] = {
        {AnimeEase::Linear, 0.25f, 0.25f}, {AnimeEase::In, 0.5f, 0.25f},      {AnimeEase::Out, 0.5f, 0.75f},
        {AnimeEase::InOut, 0.25f, 0.125f}, {AnimeEase::InOut, 0.75f, 0.875f}, {AnimeEase::Hold, 0.99f, 0},
        {AnimeEase::Overshoot, 1, 1},      {AnimeEase::Overshoot, 0, 0},
    };
    for (const Case& c : eases) EXPECT_NEAR(animeEase(c.ease, c.t), c.expected, 1e-5) << int(c.ease) << " " << c.t;
    // The overshoot passes its target on the way.
    EXPECT_GT(animeEase(AnimeEase::Overshoot, 0.7f), 1.0f);

    // A key's ease shapes the stretch up to the next key. Frame 7 is halfway from 6 to 8 and key 6
    // eases In, so 50 + 20 * 0.25 = 55. Before the first key and after the last, the nearest key's
    // value holds.
    AnimeTrack x{AnimeAttr::X, {{2, AnimeEase::Linear, 10}, {6, AnimeEase::In, 50}, {8, AnimeEase::Linear, 70}}};
    struct Frame {
        int frame;
        float value;
    } frames[] = {{0, 10}, {2, 10}, {4, 30}, {6, 50}, {7, 55}, {8, 70}, {20, 70}};
    for (const Frame& f : frames) EXPECT_FLOAT_EQ(animeTrackValue(x, f.frame), f.value) << f.frame;
    // Steps ignore the key's ease.
    AnimeTrack cell{AnimeAttr::Cell, {{0, AnimeEase::Linear, 0}, {4, AnimeEase::Linear, 1}}};
    // Interpolated, frame 3 would give 0.75; a cell index stays at 0 until the key at frame 4.
    EXPECT_EQ(animeTrackValue(cell, 3), 0);
    EXPECT_EQ(animeTrackValue(cell, 4), 1);
}

TEST(AnimeTimeline, PartStateTakesTheCellsCanvasAndDefaults) {
    AnimeProject p = anime_test::makeProject();
    const AnimeMotion& main = p.packs[0].motions[0];
    AnimePartState body = animePartState(p, main, 1, 9);
    EXPECT_EQ(body.cell, 0);
    // The cell's full canvas, not the 16 by 16 rectangle it takes up in the texture.
    EXPECT_EQ(body.size, Size(20, 20));
    EXPECT_EQ(body.position, Vec2(90, 0));
    EXPECT_EQ(body.scale, Vec2(1, 1));
    EXPECT_TRUE(body.visible);
    EXPECT_EQ(body.opacity, 255);
    // Button_close keys a radius and nothing else, so the other fields show their defaults: -1 for
    // no cell and no instance key.
    AnimePartState hit = animePartState(p, main, 2, 0);
    EXPECT_EQ(hit.cell, -1);
    EXPECT_EQ(hit.radius, 40);
    EXPECT_EQ(hit.instanceKey, -1);
    EXPECT_EQ(hit.instanceLoops, 0);
}
