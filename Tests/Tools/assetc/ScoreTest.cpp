// Scores: what the parser accepts and refuses, and that a rendered score comes back from Ogg Vorbis with
// the length the score gives and a sound in it.
#include "Tools/assetc/Command.h"
#include "Tools/assetc/Score.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>

namespace {

// Filled by decode() from the first channel of the decoded stream. The zeros stay when the stream
// cannot be opened, so a caller that checks the rate or length then fails.
struct Decoded {
    long rate = 0;
    int channels = 0;
    int64_t frames = 0;
    double rms = 0;
    double firstAbs = 0, lastAbs = 0;  // mean level of the first and last 10 ms
};

// Goes through a file because ov_fopen takes a path; the process id in its name keeps test
// processes running at once from overwriting each other's.
Decoded decode(const std::string& bytes) {
    auto path = (std::filesystem::temp_directory_path() / ("assetc_score_test_" + std::to_string(::getpid()) + ".ogg"))
                    .string();
    assetc::writeFile(path, bytes);
    OggVorbis_File file;
    Decoded d;
    if (ov_fopen(path.c_str(), &file) != 0) return d;
    d.rate = ov_info(&file, -1)->rate;
    d.channels = ov_info(&file, -1)->channels;
    // Link -1 asks for the whole stream's length, counted in samples per channel.
    d.frames = ov_pcm_total(&file, -1);
    std::vector<float> all;
    float** pcm = nullptr;
    int section = 0;
    long n;
    // A call may give fewer than 4096 samples, so it repeats until 0 at the end or a negative
    // error. An error only stops the reading early, and the count check at the end then reports
    // the shortfall.
    while ((n = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
        // One channel is kept, so that the size of `all` counts frames and can be compared with
        // d.frames.
        for (long i = 0; i < n; ++i) all.push_back(pcm[0][i]);
    }
    ov_clear(&file);
    double sum = 0;
    for (float s : all) sum += static_cast<double>(s) * s;
    d.rms = all.empty() ? 0 : std::sqrt(sum / static_cast<double>(all.size()));
    // At 44100 Hz this is 441 samples. A shorter sound is still divided by the full count, so its
    // edge levels read low.
    size_t edge = static_cast<size_t>(d.rate / 100);
    for (size_t i = 0; i < edge && i < all.size(); ++i) {
        d.firstAbs += std::abs(all[i]) / static_cast<double>(edge);
        d.lastAbs += std::abs(all[all.size() - 1 - i]) / static_cast<double>(edge);
    }
    EXPECT_EQ(static_cast<int64_t>(all.size()), d.frames);
    return d;
}

TEST(Score, LoopingMusicDecodesToExactlyItsBarsAndIsNotSilent) {
    // Two bars of 4 at 120 beats a minute: 4 seconds. The pad's last chord rings past the end and wraps round.
    auto score = assetc::parseScore("loop.score", R"(
        tempo 120
        loop yes
        voice lead pluck decay=0.4 volume=0.6
        voice pad pad release=1.5
        voice kit drum
        play lead: c5/8 e5 g5/4 c6/2 | g5/4 e5/4 c5/2 |
        play pad: c4+e4+g4/1 | g3+b3+d4/1 |
        play kit: kick/4 hat snare hat | kick+hat/4 hat snare clap |
    )");
    EXPECT_TRUE(score.loop);
    EXPECT_EQ(score.bars, 2);
    auto audio = assetc::renderScore(score);
    // 2 bars of 4 beats at half a second each are 4 s; the pad's 1.5 s release adds nothing to a
    // loop's length.
    EXPECT_EQ(audio.frames(), 4u * 44100u);
    auto d = decode(assetc::encodeOgg(audio));
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels, 2);
    EXPECT_EQ(d.frames, 4 * 44100);
    EXPECT_GT(d.rms, 0.02);
    // The chord folded onto the start: the loop does not begin in silence.
    EXPECT_GT(d.firstAbs, 0.001);
}

TEST(Score, EffectLastsItsNotesAndDiesAway) {
    auto score = assetc::parseScore("pop.score", R"(
        tempo 120
        voice pop sine decay=0.1 slide=12 volume=0.8
        play pop: c5/8 g5/8
    )");
    auto audio = assetc::renderScore(score);
    // Half a second of notes, the last one ringing out within its decay.
    EXPECT_GE(audio.frames(), 22050u);
    // At tempo 120 an eighth lasts 0.25 s, so the two notes fill 22050 frames; the tail may add at
    // most 11025 more.
    EXPECT_LE(audio.frames(), 22050u + 44100u / 4);
    auto d = decode(assetc::encodeOgg(audio));
    EXPECT_EQ(d.frames, static_cast<int64_t>(audio.frames()));
    EXPECT_GT(d.rms, 0.02);
    EXPECT_LT(d.lastAbs, 0.01);
    // The same score gives the same bytes.
    EXPECT_EQ(assetc::encodeOgg(audio), assetc::encodeOgg(assetc::renderScore(score)));
}

// `line` counts from 1, and `message` need only be a part of the error's text.
struct ScoreCase {
    const char* what;
    const char* text;
    int line;
    const char* message;
};

// googletest finds this by argument-dependent lookup, so it must stay in ScoreCase's namespace; it
// names the case in place of a dump of its bytes.
void PrintTo(const ScoreCase& c, std::ostream* os) {
    *os << c.what;
}

class ScoreMistake : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreMistake, FailsWithFileAndLine) {
    const auto& c = GetParam();
    try {
        assetc::parseScore("sound/se/bad.score", c.text);
        FAIL() << c.what << " was accepted";
    } catch (const assetc::SourceError& e) {
        EXPECT_EQ(e.file(), "sound/se/bad.score");
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ScoreMistake,
    testing::Values(ScoreCase{"unknown voice", "voice a sine\nplay b: c4/4\n", 2, "\"b\" is not defined"},
                    ScoreCase{"bad note", "voice a sine\n\nplay a: c4/4 h4/4\n", 3, "h4"},
                    ScoreCase{"bad length", "voice a sine\nplay a: c4/5\n", 2, "/5"},
                    ScoreCase{"short bar", "voice a sine\nplay a: c4/4 d4 e4 |\n", 2, "holds 3 beats"},
                    ScoreCase{"bad drum", "voice k drum\nplay k: kick/4 cowbell\n", 2, "cowbell"},
                    ScoreCase{"bad setting", "tempo fast\n", 1, "number"},
                    ScoreCase{"out of range", "voice a sine pan=3\n", 1, "pan must be from -1 to 1"},
                    ScoreCase{"unknown word", "voice a sine\ntempi 90\n", 2, "tempi"},
                    ScoreCase{"too long for its bars", "bars 1\nvoice a sine\nplay a: c4/1 d4/4\n", 3, "run past"},
                    ScoreCase{"no notes", "tempo 90\n", 1, "no note"}));

// The dotted quarter takes 1.5 beats and the rest 0.5, so the chord starts at 2; its half note and
// two quarters end at 6. The rest moves the time on but adds no note, and bb3 takes over the /4 of
// f#4. Middle C is 60, and octave=1 adds 12 to each pitch.
TEST(Score, NotesChordsRestsAndDottedLengths) {
    auto score = assetc::parseScore(
        "s.score", "tempo 60 # slow\nvoice a pluck octave=1\nplay a: c4/4. r/8 e4+g4/2 f#4/4 bb3 # end\n");
    ASSERT_EQ(score.notes.size(), 4u);
    EXPECT_EQ(score.notes[2].pitches, std::vector<int>{78});  // f#4 a sharp, not a comment
    EXPECT_EQ(score.notes[3].pitches, std::vector<int>{70});
    EXPECT_EQ(score.notes[0].pitches, std::vector<int>{72});  // c4 raised an octave
    EXPECT_DOUBLE_EQ(score.notes[0].length, 1.5);
    EXPECT_DOUBLE_EQ(score.notes[1].start, 2.0);
    EXPECT_EQ(score.notes[1].pitches, (std::vector<int>{76, 79}));
    EXPECT_DOUBLE_EQ(score.beats, 6.0);
}

}  // namespace
