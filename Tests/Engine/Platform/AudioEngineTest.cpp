/*
 * Tests sound lengths read from file headers, then playback through a silent output, then playback
 * through a real SDL device. The silent tests replace real time with a stepped clock: step()
 * advances it and runs the main queue, and that is where finish callbacks arrive. Sounds are known
 * by the id that play2d returns, and an id that has ended or was refused must stay usable in later
 * calls without effect. The engine, clock, search paths and miss list are shared by the whole
 * process, so the fixture sets them up and puts them back.
 */
#include "Engine/Platform/AudioEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>

#include "Engine/Base/Clock.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/LogCapture.h"
#include "Engine/Platform/SoundFiles.h"
#include "Engine/Platform/SoundLength.h"
#include "Engine/Platform/TempDir.h"

using engine::AudioEngine;
using engine::Clock;
using engine::FileUtils;

namespace {

TEST(SoundLength, ReadsOggVorbisAndWaveHeaders) {
    testing_support::TempDir dir;
    // Lengths are given in samples: 11025 samples lasting 500 ms means a default rate of 22050 per
    // second. With the rate given, 4410 samples at 44100 last 100 ms, and the wave's 2000 samples
    // in 250 ms mean 8000 per second.
    testing_support::writeOggTone(dir / "half.ogg", 11025);
    testing_support::writeOggTone(dir / "long.ogg", 33075);
    testing_support::writeOggTone(dir / "rate.ogg", 4410, 44100);
    testing_support::writeWave(dir / "quarter.wav", 2000);
    // The text begins like an Ogg page but holds no complete one, so a check of the first four
    // bytes alone would be fooled.
    FileUtils::getInstance().writeStringToFile("OggS but nothing more", dir / "junk.ogg");
    struct Case {
        const char* name;
        int64_t ms;
    };
    // An unreadable file and an absent one both give -1, which keeps them apart from a length of
    // 0.
    for (const Case& c : {Case{"half.ogg", 500}, Case{"long.ogg", 1500}, Case{"rate.ogg", 100},
                          Case{"quarter.wav", 250}, Case{"junk.ogg", -1}, Case{"none.ogg", -1}}) {
        EXPECT_EQ(engine::soundFileLengthMs(dir / c.name), c.ms) << c.name;
    }
    // A cut file plays up to its last whole page.
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(dir / "long.ogg");
    // Where the last whole page ends depends on the encoder, so the checks below accept a range
    // and not one exact length.
    bytes.resize(bytes.size() / 2);
    int64_t cut = engine::soundLengthMs(bytes);
    EXPECT_GE(cut, 0);
    EXPECT_LT(cut, 1500);
    // A wave cut anywhere in its headers is read within its own bytes.
    std::vector<uint8_t> wave = FileUtils::getInstance().getDataFromFile(dir / "quarter.wav");
    for (size_t size = 0; size < std::min<size_t>(wave.size(), 64); ++size) {
        // Copied into a vector of exactly this size, so the reader has nothing valid beyond the
        // cut. A refusal of -1 also passes the check below; a length above the true 250 ms does
        // not.
        std::vector<uint8_t> head(wave.begin(), wave.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_LE(engine::soundLengthMs(head), 250) << size;
    }
}

// Plays generated tones on the silent output under a stepped clock, so the tests can place a
// sound's end to the millisecond without waiting.
class SilentAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({dir.path()});
        testing_support::writeOggTone(dir / "se.ogg", 11025);   // 500 ms
        testing_support::writeOggTone(dir / "bgm.ogg", 22050);  // 1000 ms
        // The clock is stepped before any sound starts, so start times and positions depend on
        // step() alone.
        Clock::useSteppedTime(1000000);
        AudioEngine::useSilentOutput();
        engine::MissLog::clear();
    }
    void TearDown() override {
        // Sounds end first and their queued work runs next, while the stepped clock and the
        // temporary search path are still in place.
        AudioEngine::end();
        engine::MainQueue::runPending();
        Clock::useRealTime();
        FileUtils::getInstance().setSearchPaths(saved_);
        engine::MissLog::clear();
    }
    // One frame `ms` later.
    static void step(int64_t ms) {
        // Time jumps in one go and the queue runs once afterwards, so an end that falls inside the
        // jump is reported at the end of the step.
        Clock::advanceMs(ms);
        engine::MainQueue::runPending();
    }
    AudioEngine::FinishCallback record() {
        // Each entry is the id and the path as it was given to play2d, such as "3:se.ogg", not the
        // full path found on disk.
        return [this](int id, const std::string& path) { finished.push_back(std::to_string(id) + ":" + path); };
    }

    testing_support::TempDir dir;
    std::vector<std::string> finished;

private:
    std::vector<std::string> saved_;
};

TEST_F(SilentAudioTest, FinishesAfterTheFilesRealLengthOnce) {
    ASSERT_TRUE(AudioEngine::isSilent());
    int id = AudioEngine::play2d("se.ogg");
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::setFinishCallback(id, record());
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 0.5f);
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PLAYING);
    step(200);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 0.2f);
    // 200 + 299 = 499 ms, one short of the file's 500 ms; the next step of 1 ms reaches the end.
    step(299);
    EXPECT_TRUE(finished.empty());
    step(1);
    EXPECT_EQ(finished, (std::vector<std::string>{std::to_string(id) + ":se.ogg"}));
    // An ended sound has no state of its own: its id is forgotten and reads as ERROR, like an id
    // that never existed.
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::ERROR);
    step(1000);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    // The ended id is harmless in every call.
    AudioEngine::stop(id);
    AudioEngine::setLoop(id, true);
    AudioEngine::resume(id);
    // With nothing playing the queue must be empty, so the calls on the dead id may not schedule
    // any work.
    EXPECT_EQ(engine::MainQueue::pendingCount(), 0u);
}

TEST_F(SilentAudioTest, StoppedOrUncachedSoundsNeverCallBack) {
    int a = AudioEngine::play2d("se.ogg");
    int b = AudioEngine::play2d("bgm.ogg");
    int c = AudioEngine::play2d("se.ogg");
    int d = AudioEngine::play2d("bgm.ogg");
    for (int id : {a, b, c, d}) AudioEngine::setFinishCallback(id, record());
    AudioEngine::stop(a);
    AudioEngine::uncache("se.ogg");  // takes c with it
    // Stopping a and uncaching the file of c leaves the two bgm sounds, b and d.
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 2);
    // 600 ms is past the 500 ms at which a and c would have ended, but short of the 1000 ms of b
    // and d, which stopAll then cuts off.
    step(600);
    AudioEngine::stopAll();
    step(2000);
    EXPECT_TRUE(finished.empty());
    // An uncached file plays again after loading anew.
    EXPECT_NE(AudioEngine::play2d("se.ogg"), AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(SilentAudioTest, LoopSwitchesWhilePlaying) {
    int id = AudioEngine::play2d("bgm.ogg", true, 0.5f);
    AudioEngine::setFinishCallback(id, record());
    EXPECT_TRUE(AudioEngine::isLoop(id));
    // Ten steps of 500 ms are five whole iterations of the 1000 ms file, so the sound stands at
    // the start of an iteration afterwards.
    for (int i = 0; i < 10; ++i) step(500);
    EXPECT_TRUE(finished.empty());
    // Unlooped 300 ms into an iteration: it ends at that iteration's end, not at once.
    step(300);
    AudioEngine::setLoop(id, false);
    // 300 + 600 = 900 ms into the iteration; the last 100 ms bring the single expected callback.
    step(600);
    EXPECT_TRUE(finished.empty());
    step(100);
    EXPECT_EQ(finished.size(), 1u);

    // A single play switched to looping goes on past its end.
    int once = AudioEngine::play2d("se.ogg");
    AudioEngine::setFinishCallback(once, record());
    step(400);
    AudioEngine::setLoop(once, true);
    // Looping was switched on at 400 of 500 ms. Six steps of 250 ms lead to 1900 ms, past the ends
    // at 500, 1000 and 1500, and the count stays at the one callback of the first sound.
    for (int i = 0; i < 6; ++i) step(250);
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_EQ(AudioEngine::getState(once), AudioEngine::AudioState::PLAYING);
}

TEST_F(SilentAudioTest, PauseHoldsTheClock) {
    int id = AudioEngine::play2d("se.ogg");
    AudioEngine::setFinishCallback(id, record());
    step(200);
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::PAUSED);
    // Ten times the length of the file passes while paused, and the position must still read 0.2
    // s.
    step(5000);
    EXPECT_TRUE(finished.empty());
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 0.2f);
    AudioEngine::resumeAll();
    // 200 ms were played before the pause, so 300 ms remain: 299 without an end, then 1 more.
    step(299);
    EXPECT_TRUE(finished.empty());
    step(1);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(SilentAudioTest, CallbacksMayChainAndStopOthers) {
    // Two sounds end on the same frame; the first one's callback stops the second and starts a third.
    int first = AudioEngine::play2d("se.ogg");
    int second = AudioEngine::play2d("se.ogg");
    int third = -1;
    AudioEngine::setFinishCallback(second, record());
    AudioEngine::setFinishCallback(first, [&](int, const std::string&) {
        finished.push_back("first");
        // The second sound is already due in this same step, so stopping it must also cancel a
        // callback that is about to be made.
        AudioEngine::stop(second);
        third = AudioEngine::play2d("bgm.ogg");
        AudioEngine::setFinishCallback(third, record());
    });
    step(500);
    EXPECT_EQ(finished, (std::vector<std::string>{"first"}));
    ASSERT_NE(third, AudioEngine::INVALID_AUDIO_ID);
    // The third sound started inside the callback, with the clock at 500 ms, so its 1000 ms are
    // counted from there: 999, then 1.
    step(999);
    EXPECT_EQ(finished.size(), 1u);
    step(1);
    EXPECT_EQ(finished.back(), std::to_string(third) + ":bgm.ogg");
}

TEST_F(SilentAudioTest, RefusalsGiveMinusOneAndAreHarmless) {
    FileUtils::getInstance().writeStringToFile("not a sound", dir / "bad.ogg");
    for (const char* name : {"missing.ogg", "bad.ogg"}) {
        testing_support::LogCapture logs;
        EXPECT_EQ(AudioEngine::play2d(name), AudioEngine::INVALID_AUDIO_ID) << name;
        EXPECT_EQ(logs.lines().size(), 1u) << name;
        EXPECT_EQ(logs.countContaining(name), 1u) << name;
    }
    // Only the absent file is a miss. The unreadable one was found, so it is logged but not listed
    // here.
    ASSERT_EQ(engine::MissLog::count(), 1u);
    EXPECT_EQ(engine::MissLog::all()[0].kind, "sound");
    EXPECT_EQ(engine::MissLog::all()[0].name, "missing.ogg");

    const int none = AudioEngine::INVALID_AUDIO_ID;
    AudioEngine::setVolume(none, 0.5f);
    AudioEngine::setLoop(none, true);
    AudioEngine::pause(none);
    AudioEngine::resume(none);
    AudioEngine::stop(none);
    AudioEngine::setFinishCallback(none, record());
    EXPECT_EQ(AudioEngine::getState(none), AudioEngine::AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getDuration(none), -1.0f);
    EXPECT_FALSE(AudioEngine::isLoop(none));

    // Volumes stay within 0 and 1.
    int id = AudioEngine::play2d("se.ogg", false, 3.0f);
    EXPECT_EQ(AudioEngine::getVolume(id), 1.0f);
    AudioEngine::setVolume(id, -1.0f);
    EXPECT_EQ(AudioEngine::getVolume(id), 0.0f);

    // Every voice busy refuses the next sound.
    std::vector<int> ids;
    ids.reserve(40);
    // Looping sounds keep their voices, and 40 are more than the engine has. The first must still
    // get one, so the limit is shown by refusal and not by a failure from the start.
    for (int i = 0; i < 40; ++i) ids.push_back(AudioEngine::play2d("bgm.ogg", true));
    EXPECT_EQ(ids.back(), none);
    EXPECT_NE(ids.front(), none);
}

TEST_F(SilentAudioTest, FocusRegainedCallbackMayReplaceItself) {
    std::vector<int> calls;
    AudioEngine::setAudioFocusRegainedCallback([&] {
        calls.push_back(1);
        // This replaces the handler that is running at that moment. The second notification must
        // reach the new one, which gives 1 and then 2.
        AudioEngine::setAudioFocusRegainedCallback([&] { calls.push_back(2); });
    });
    AudioEngine::notifyAudioFocusRegained();
    AudioEngine::notifyAudioFocusRegained();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    // Null removes the handler, and a notification without one does nothing.
    AudioEngine::setAudioFocusRegainedCallback(nullptr);
    AudioEngine::notifyAudioFocusRegained();
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SilentAudioTest, PreloadReportsLater) {
    std::vector<bool> results;
    AudioEngine::preload("se.ogg", [&](bool loaded) { results.push_back(loaded); });
    // A failed preload also reports through the main queue, after the earlier request, and not
    // from inside the call.
    AudioEngine::preload("missing.ogg", [&](bool loaded) { results.push_back(loaded); });
    EXPECT_TRUE(results.empty());
    engine::MainQueue::runPending();
    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

}  // namespace

namespace {

// SDL's disk driver stands in for a sound card: the mixer decodes, mixes and writes to a file in real time.
TEST(DeviceAudio, MixerDecodesWhatTheHeadersSay) {
    testing_support::TempDir dir;
    testing_support::writeOggTone(dir / "se.ogg", 11025);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    // Any output still open is closed first, so that lazyInit opens a new one with the driver
    // chosen above.
    AudioEngine::end();
    bool device = AudioEngine::lazyInit();
    // Set as soon as the device is open, so that a later opening in this process does not write to
    // the disk file.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!device) {
        // GTEST_SKIP returns from the test, so the engine has to be ended before it.
        AudioEngine::end();
        GTEST_SKIP() << "no disk audio driver";
    }
    EXPECT_FALSE(AudioEngine::isSilent());
    // The path is absolute because this test does not use the fixture and sets no search path.
    int id = AudioEngine::play2d(dir / "se.ogg", true, 0.5f);
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    EXPECT_NEAR(AudioEngine::getDuration(id), 0.5f, 0.002f);
    AudioEngine::pause(id);
    AudioEngine::resume(id);
    AudioEngine::setVolume(id, 0.2f);
    AudioEngine::stop(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioEngine::AudioState::ERROR);
    EXPECT_EQ(AudioEngine::play2d(dir / "missing.ogg"), AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::end();
    // The missing file above recorded a miss, which would otherwise be counted in a later test.
    engine::MissLog::clear();
    engine::MainQueue::runPending();
}

}  // namespace

TEST_F(SilentAudioTest, ATruncatedFilePlaysWhatItHoldsAndFinishesOnce) {
    std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(dir / "bgm.ogg");
    bytes.resize(bytes.size() / 2);
    FileUtils::getInstance().writeDataToFile(bytes, dir / "cut.ogg");
    testing_support::LogCapture logs;
    int id = AudioEngine::play2d("cut.ogg");
    ASSERT_NE(id, AudioEngine::INVALID_AUDIO_ID);
    float seconds = AudioEngine::getDuration(id);
    EXPECT_GE(seconds, 0.0f);
    EXPECT_LT(seconds, 1.0f);
    AudioEngine::setFinishCallback(id, record());
    // Twelve steps make 1200 ms, longer than even the whole 1000 ms file, so the end falls within
    // them wherever the cut landed.
    for (int i = 0; i < 12; ++i) step(100);
    EXPECT_EQ(finished, (std::vector<std::string>{std::to_string(id) + ":cut.ogg"}));
    // A shortened file is accepted without a word in the log, unlike the unreadable one that
    // play2d refuses.
    EXPECT_TRUE(logs.lines().empty());
}
