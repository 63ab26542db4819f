// "config.dat": first start, restart, partial and empty files.
#include "Core/ConfigData.h"

#include <gtest/gtest.h>

#include "Core/AudioManager.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"

namespace {

// Settings live in one shared object and one file. Each test gets a temporary folder as the
// writable path, so a real "config.dat" is neither read nor overwritten, and starts from the
// default settings.
class ConfigDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = files().getWritablePath();
        files().setWritablePath(dir_.path());
        config()->setDefault();
    }
    void TearDown() override {
        config()->setDefault();
        // Loading hands the volumes on to the audio manager, which outlives the test, so they are
        // put back here.
        AudioManager::getInstance()->setBgmVolume(1);
        AudioManager::getInstance()->setSeVolume(1);
        files().setWritablePath(previous_);
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
    static ConfigData* config() { return ConfigData::getInstance(); }
    // Reads the file without going through ConfigData, so a test sees what was really written.
    engine::ValueMap stored() { return files().getValueMapFromFile(dir_ / "config.dat"); }

    testing_support::TempDir dir_;
    std::string previous_;
};

TEST_F(ConfigDataTest, FirstStartWritesEightKeysAndARestartKeepsTheSettings) {
    EXPECT_FALSE(config()->isConfigFileExist());
    // Without a file, load answers false; the save that follows then writes the defaults, among
    // them language 3.
    EXPECT_FALSE(config()->load());
    config()->save();
    engine::ValueMap map = stored();
    EXPECT_EQ(map.size(), 8u);
    EXPECT_EQ(map.at("KEY_LANG_ID").asInt(), 3);
    EXPECT_EQ(map.at("KEY_APP_VERSION").asString(), "1.0.3");

    config()->setSeVolume(0.25f);
    config()->setLocalManner(false);
    config()->setAppVersion("0.9.0");  // the file always records the running version
    config()->save();
    // Back to the defaults first, so that 0.25 and false can come from nowhere but the file.
    config()->setDefault();
    EXPECT_TRUE(config()->load());
    EXPECT_FLOAT_EQ(config()->getSeVolume(), 0.25f);
    // Loading also sets the volume in the audio manager; no separate call is needed.
    EXPECT_FLOAT_EQ(AudioManager::getInstance()->getSeVolume(), 0.25f);
    EXPECT_FALSE(config()->getLocalManner());
    EXPECT_EQ(config()->getAppVersion(), "1.0.3");
}

TEST_F(ConfigDataTest, LanguageZeroIsNotWritten) {
    // A language of 0 does not survive a restart: its key is left out, so loading finds nothing
    // and the default 3 stands.
    config()->setLangId(0);
    config()->save();
    EXPECT_EQ(stored().count("KEY_LANG_ID"), 0u);
    config()->setDefault();
    config()->load();
    EXPECT_EQ(config()->getLangId(), 3);
}

TEST_F(ConfigDataTest, PartialFileKeepsDefaultsAndAnEmptyOneChangesNothing) {
    files().writeValueMapToFile({{"KEY_VOLUME_SE", engine::Value(0.5f)}}, dir_ / "config.dat");
    EXPECT_TRUE(config()->load());
    // Absent version keys read as 0 and an empty text, while absent settings keep their defaults.
    EXPECT_EQ(config()->getConfigFileVersion(), 0);
    EXPECT_EQ(config()->getAppVersion(), "");
    EXPECT_FLOAT_EQ(config()->getBgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(config()->getSeVolume(), 0.5f);
    EXPECT_TRUE(config()->getRemotePush());
    EXPECT_EQ(config()->getLangId(), 3);

    // An empty file, one cut off in the middle of a key and one that is no property list are all
    // refused as a whole.
    for (const char* content : {"", "<plist><dict><key>KEY_", "not a property list"}) {
        config()->setDefault();
        config()->setBgmVolume(0.7f);
        // The two volumes differ from each other and from the default 1, so a refused load that
        // reset either of them, or copied one to the other, would show. This one is set last so
        // that the line before cannot change it.
        AudioManager::getInstance()->setBgmVolume(0.1f);
        files().writeStringToFile(content, dir_ / "config.dat");
        EXPECT_FALSE(config()->load()) << content;
        EXPECT_FLOAT_EQ(config()->getBgmVolume(), 0.7f);
        EXPECT_FLOAT_EQ(AudioManager::getInstance()->getBgmVolume(), 0.1f);
    }
    EXPECT_TRUE(config()->deleteConfigFile());
    EXPECT_FALSE(config()->isConfigFileExist());
}

// Values of another type or out of range, as another program may write them, leave their settings as they
// are; a volume past its ends reads as the nearest end.
TEST_F(ConfigDataTest, ValuesOfAnotherTypeLeaveTheirSettings) {
    using engine::Value;
    files().writeValueMapToFile({{"KEY_VOLUME_BGM", Value(engine::ValueMap{{"k", Value(1)}})},
                                 {"KEY_VOLUME_SE", Value(1e300)},
                                 {"KEY_REMOTE_PUSH", Value("no")},
                                 {"KEY_LOCAL_PUSH", Value(engine::ValueVector{})},
                                 {"KEY_LOCAL_MANNER", Value(0)},
                                 {"KEY_LANG_ID", Value(2.5)}},
                                dir_ / "config.dat");
    // Unusable values do not make the load fail. 1e300 is a number and is cut to 1, the integer 0
    // is taken as false, but the text "no" is not read as a switch and 2.5 is not rounded to a
    // language.
    EXPECT_TRUE(config()->load());
    EXPECT_FLOAT_EQ(config()->getBgmVolume(), 1.0f);
    EXPECT_FLOAT_EQ(config()->getSeVolume(), 1.0f);
    EXPECT_TRUE(config()->getRemotePush());
    EXPECT_TRUE(config()->getLocalPush());
    EXPECT_FALSE(config()->getLocalManner());
    EXPECT_EQ(config()->getLangId(), 3);

    for (const char* real : {"nan", "-4", "inf"}) {
        config()->setDefault();
        files().writeStringToFile(
            std::string("<plist><dict><key>KEY_VOLUME_BGM</key><real>") + real + "</real></dict></plist>",
            dir_ / "config.dat");
        EXPECT_TRUE(config()->load()) << real;
        // -4 is cut to the lower end 0, while nan and inf both end at 1, which is the default as
        // well as the upper end.
        EXPECT_FLOAT_EQ(config()->getBgmVolume(), real == std::string("-4") ? 0.0f : 1.0f) << real;
    }
}

}  // namespace
