// Music, fades and tracked effects, on the engine's silent output and the package's sound files.
#include "Core/AudioManager.h"

#include <gtest/gtest.h>

#include "Engine/Core/EngineFixture.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Platform/AudioEngine.h"
#include "Engine/Platform/FileUtils.h"

using engine::AudioEngine;

namespace {

// The audio manager and the audio engine are shared by the whole process, so whatever one test
// leaves behind would be heard by the next. SetUp therefore puts volumes, cached players and the
// other-music check back to a known state, and TearDown stops the engine before it restores the
// search paths.
class AudioManagerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saved before the next line replaces them, so that TearDown can put them back.
        paths_ = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({std::string(MIPO_BUILD_DIR) + "/package/"});
        AudioEngine::useSilentOutput();
        audio()->uncacheAll();
        audio()->setBgmVolume(1);
        audio()->setSeVolume(1);
        // OtherMusicSilencesTheBgmUntilTheCheckSaysOtherwise installs a check that refers to one
        // of its own locals; it must be gone before a later test plays music.
        audio()->setOtherMusic({});
    }
    void TearDown() override {
        audio()->uncacheAll();
        AudioEngine::end();
        // Runs whatever is still queued, so that no callback of this test runs inside the next
        // one.
        engine::MainQueue::runPending();
        engine::FileUtils::getInstance().setSearchPaths(paths_);
        EngineTest::TearDown();
    }
    static AudioManager* audio() { return AudioManager::getInstance(); }
    // Reads the volume from the engine for the id the manager holds now, so a check sees what is
    // really played and not just the stored setting.
    static float bgmVolume() { return AudioEngine::getVolume(audio()->getBgmAudioId()); }
    std::vector<std::string> paths_;
};

TEST_F(AudioManagerTest, MusicEffectLowersTheMusicUntilItEnds) {
    audio()->playBgm(AudioManager::BGM_MAP, true);
    ASSERT_NE(audio()->getBgmAudioId(), -1);
    EXPECT_FLOAT_EQ(bgmVolume(), 1.0f);
    // At a music volume of 1 the music drops to 0.3 as soon as the effect starts, and stopping the
    // effect by its id brings back 1.0.
    int me = audio()->playME(AudioManager::ME_START);
    ASSERT_NE(me, -1);
    EXPECT_FLOAT_EQ(bgmVolume(), 0.3f);
    audio()->stopMEById(me);
    EXPECT_FLOAT_EQ(bgmVolume(), 1.0f);
    // Ending by itself restores the music too.
    audio()->playME(AudioManager::ME_NOT_CLEAR);
    EXPECT_FLOAT_EQ(bgmVolume(), 0.3f);
    // The frames let the effect run to its end, and the queue is then run by hand so that work
    // posted there takes effect before the volume is read.
    frames(600);
    engine::MainQueue::runPending();
    EXPECT_FLOAT_EQ(bgmVolume(), 1.0f);
}

TEST_F(AudioManagerTest, TagsRefuseOrReplace) {
    // With the flags false, true a tag already in use refuses the newcomer: the second call gives
    // -1 and one sound goes on playing.
    int first = audio()->playSE(AudioManager::SE_COIN, 145, false, true);
    ASSERT_NE(first, -1);
    EXPECT_EQ(audio()->playSE(AudioManager::SE_COIN, 145, false, true), -1);
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 1);
    audio()->stopSEByTag(145);
    // An id that has been stopped reads as ERROR, which is how these tests tell that a sound is
    // gone.
    EXPECT_EQ(AudioEngine::getState(first), AudioEngine::AudioState::ERROR);

    // With the flags true, false the newcomer wins instead: a is stopped and b plays under tag 7.
    int a = audio()->playSE(AudioManager::SE_TAP, 7, true, false);
    int b = audio()->playSE(AudioManager::SE_TAP, 7, true, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(AudioEngine::getState(a), AudioEngine::AudioState::ERROR);
    EXPECT_EQ(AudioEngine::getState(b), AudioEngine::AudioState::PLAYING);
    // Tags of 0 or below never block.
    EXPECT_NE(audio()->playSE(AudioManager::SE_OPEN, 0, false, false), -1);
    EXPECT_NE(audio()->playSE(AudioManager::SE_OPEN, 0, false, false), -1);
    audio()->stopAllSound();
    EXPECT_EQ(AudioEngine::getPlayingAudioCount(), 0);
    // A value the table lacks plays nothing.
    EXPECT_EQ(audio()->playSE(AudioManager::SE(25)), -1);
    // At an effect volume of 0 nothing is started at all, and this holds for playME as well as
    // playSE, so callers must expect -1.
    audio()->setSeVolume(0);
    EXPECT_EQ(audio()->playSE(AudioManager::SE_TAP), -1);
    EXPECT_EQ(audio()->playME(AudioManager::ME_START), -1);
}

TEST_F(AudioManagerTest, ChangeFadesOutOverPointEightSecondsThenStartsTheNewMusic) {
    audio()->setBgmVolume(0.5f);
    audio()->playBgm(AudioManager::BGM_MAP, true);
    int old = audio()->getBgmAudioId();
    EXPECT_FLOAT_EQ(bgmVolume(), 0.5f);
    // The new music is reported as current at once, while the old id stays in place until the fade
    // has ended.
    audio()->changeBgm(AudioManager::BGM_PUZZLE, true);
    EXPECT_EQ(audio()->getCurrentBgm(), AudioManager::BGM_PUZZLE);
    // Each step is 0.4 / 24 seconds, so 24 steps make 0.4 seconds, half of the fade.
    frames(24, 0.4f / 24);
    // Half way: start + (0 - start) x 0.5 x music volume.
    EXPECT_NEAR(AudioEngine::getVolume(old), 0.5f - 0.5f * 0.5f * 0.5f, 1e-3);
    // 47 steps make about 0.783 seconds, just short of the end; the two after them reach about
    // 0.817 and pass it, whatever the rounding.
    frames(23, 0.4f / 24);
    EXPECT_EQ(audio()->getBgmAudioId(), old);
    frames(2, 0.4f / 24);
    EXPECT_NE(audio()->getBgmAudioId(), old);
    EXPECT_EQ(AudioEngine::getState(old), AudioEngine::AudioState::ERROR);
    EXPECT_FLOAT_EQ(bgmVolume(), 0.5f);
    EXPECT_TRUE(audio()->isPlayingBgm());
}

TEST_F(AudioManagerTest, ChangeToTheCurrentMusicDoesNothingEvenAfterAVideo) {
    audio()->playBgm(AudioManager::BGM_MAP, true);
    audio()->beforePlayVideo();
    EXPECT_FALSE(audio()->isBgmFlagPlaying());
    // The map music still counts as the current one although nothing sounds, so this call starts
    // nothing and the id stays -1 until afterPlayVideo.
    audio()->changeBgm(AudioManager::BGM_MAP, true);
    EXPECT_EQ(audio()->getBgmAudioId(), -1);
    audio()->afterPlayVideo();
    EXPECT_TRUE(audio()->isPlayingBgm());
    // Stopping all sound keeps the music recorded, so it can be resumed.
    audio()->stopAllSound();
    EXPECT_FALSE(audio()->isPlayingBgm());
    // isPlayingBgm tells whether music sounds now, the flag whether some is recorded as wanted;
    // resumeBgm works from that record, and playing BGM_NONE clears it.
    EXPECT_TRUE(audio()->isBgmFlagPlaying());
    audio()->resumeBgm();
    EXPECT_TRUE(audio()->isPlayingBgm());
    audio()->playBgm(AudioManager::BGM_NONE, true);
    EXPECT_FALSE(audio()->isBgmFlagPlaying());
}

TEST_F(AudioManagerTest, OtherMusicSilencesTheBgmUntilTheCheckSaysOtherwise) {
    bool other = true;
    // The check holds the local by reference, so changing the variable changes its next answer.
    audio()->setOtherMusic({[&] { return other; }, [] {}});
    audio()->playBgm(AudioManager::BGM_MAP, true);
    EXPECT_FLOAT_EQ(bgmVolume(), 0.0f);
    other = false;
    audio()->checkOtherMusicActive();
    EXPECT_FLOAT_EQ(bgmVolume(), 1.0f);
}

TEST(AudioManagerFilesTest, NumberedAndTabledNames) {
    // The first number is padded to four digits here and to five for gimmicks; a second number of
    // 0 adds no suffix to a gimmick's name.
    EXPECT_EQ(AudioManager::getSkillSEFile(12, 3), "sound/sk/sk_0012_3.ogg");
    EXPECT_EQ(AudioManager::getGimmickSEFile(101, 0), "sound/se/gi_00101.ogg");
    EXPECT_EQ(AudioManager::SE_FILE_LIST.size(), 119u);
    // File names are matched letter for letter, so the tables keep the spelling the package uses.
    EXPECT_EQ(AudioManager::getSEFile(AudioManager::SE(76)), "sound/se/76_sonwtambourine.ogg");
    EXPECT_EQ(AudioManager::getSEFile(AudioManager::SE(30)), "");
    EXPECT_EQ(AudioManager::getBgmFile(AudioManager::BGM_TITLE), AudioManager::getBgmFile(AudioManager::BGM_MAP));
    // Music outside the table throws, whereas a missing effect gives an empty name, so the two
    // lookups need different care from callers.
    EXPECT_THROW(AudioManager::getBgmFile(AudioManager::BGM(9)), std::out_of_range);
    EXPECT_EQ(AudioManager::getVCFile(AudioManager::VC_EXCELLENT), "sound/voice/06_vc_EXCELENT.ogg");
}

TEST(AudioManagerFilesTest, EveryTabledSoundIsInThePackage) {
    const std::string package = std::string(MIPO_BUILD_DIR) + "/package/";
    for (const auto* table : {&AudioManager::BGM_FILE_LIST, &AudioManager::ME_FILE_LIST, &AudioManager::SE_FILE_LIST,
                              &AudioManager::VC_FILE_LIST}) {
        for (const auto& [value, file] : *table) {
            // The full path is given because this test has no fixture to set the search paths. An
            // empty file fails too, and the message names the table entry.
            EXPECT_GT(engine::FileUtils::getInstance().getFileSize(package + file), 0) << value << " " << file;
        }
    }
}

}  // namespace
