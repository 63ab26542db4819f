// The host's settings file: the analytics service's address and app key and the help centre's web page come
// from the data folder, keep their built-in values without a file, and a broken file changes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "HostSettings.h"

namespace {

class HostSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("host-settings-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        settings.dataDir = dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(settings.settingsFilePath()) << text; }

    std::filesystem::path dir;
    HostSettings settings;
};

TEST_F(HostSettingsTest, TheAnalyticsKeyIsASettingBesideTheAddresses) {
    const HostSettings builtIn;
    EXPECT_FALSE(settings.loadFile());
    EXPECT_EQ(settings.analyticsAppKey, builtIn.analyticsAppKey);
    EXPECT_FALSE(builtIn.analyticsAppKey.empty());
    EXPECT_EQ(settings.helpWebPage, HostSettings::HELP_WEB_PAGE);

    write(R"({"analyticsBaseUrl": "https://collect.example/", "analyticsAppKey": "k-123",)"
          R"( "helpWebPage": "https://help.example/hc/"})");
    ASSERT_TRUE(settings.loadFile());
    EXPECT_EQ(settings.analyticsBaseUrl, "https://collect.example/");
    EXPECT_EQ(settings.analyticsAppKey, "k-123");
    EXPECT_EQ(settings.helpWebPage, "https://help.example/hc/");

    // Saved and read back by a new start.
    ASSERT_TRUE(settings.saveFile());
    HostSettings again;
    again.dataDir = settings.dataDir;
    ASSERT_TRUE(again.loadFile());
    EXPECT_EQ(again.analyticsAppKey, "k-123");
    EXPECT_EQ(again.helpWebPage, "https://help.example/hc/");
}

TEST_F(HostSettingsTest, ABrokenFileKeepsTheBuiltInValues) {
    const HostSettings builtIn;
    for (const char* text : {"{\"analyticsAppKey\": ", "[1, 2]", R"({"analyticsAppKey": 7})"}) {
        write(text);
        HostSettings read;
        read.dataDir = settings.dataDir;
        read.loadFile();
        EXPECT_EQ(read.analyticsAppKey, builtIn.analyticsAppKey) << text;
        EXPECT_EQ(read.analyticsBaseUrl, builtIn.analyticsBaseUrl) << text;
    }
}

// A file nested or grown past what is read, or random bytes, is refused like a broken one, and at start none is
// written over: only a missing file is made.
TEST_F(HostSettingsTest, AnUnreadableFileIsKeptAtStart) {
    const HostSettings builtIn;
    const std::string texts[] = {
        "{\"analyticsAppKey\": ",
        R"({"analyticsAppKey": "k-1", "x": )" + std::string(200000, '['),
        R"({"analyticsAppKey": "k-1", "pad": ")" + std::string(size_t{64} << 20, ' ') + "\"}",
        std::string("\xff\xfe\x00{\x01\"analyticsAppKey\"", 20),
    };
    for (const std::string& text : texts) {
        write(text);
        HostSettings read;
        read.dataDir = settings.dataDir;
        read.loadOrCreateFile();
        EXPECT_EQ(read.analyticsAppKey, builtIn.analyticsAppKey) << text.substr(0, 40);
        std::ifstream in(settings.settingsFilePath());
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(kept == text) << text.substr(0, 40);
    }
    // A folder in the file's place is read as nothing and left as it is.
    std::filesystem::remove(settings.settingsFilePath());
    std::filesystem::create_directory(settings.settingsFilePath());
    HostSettings overFolder;
    overFolder.dataDir = settings.dataDir;
    overFolder.loadOrCreateFile();
    EXPECT_EQ(overFolder.analyticsAppKey, builtIn.analyticsAppKey);
    EXPECT_TRUE(std::filesystem::is_directory(settings.settingsFilePath()));
    std::filesystem::remove(settings.settingsFilePath());
    HostSettings fresh;
    fresh.dataDir = settings.dataDir;
    fresh.loadOrCreateFile();
    HostSettings again;
    again.dataDir = settings.dataDir;
    EXPECT_TRUE(again.loadFile());
}

TEST(HostOptions, VerboseShowsTheTracesAndTheLogFileLivesInTheDataFolder) {
    EXPECT_FALSE(parseArgs({}).settings.verbose);
    const ParsedArgs parsed = parseArgs({"--verbose", "--data-dir", "/tmp/mipo-data"});
    ASSERT_FALSE(parsed.exitCode);
    EXPECT_TRUE(parsed.settings.verbose);
    EXPECT_EQ(parsed.settings.logFilePath(), "/tmp/mipo-data/mipomipo.log");
    EXPECT_NE(parseArgs({"--help"}).message.find("--verbose"), std::string::npos);
}

// The game is spoken to over TLS only: a plain or malformed server address is refused with the reason.
TEST(HostOptions, TheServerIsAnHttpsAddress) {
    for (const char* url : {"http://127.0.0.1:8443", "127.0.0.1:8443", "https://", "ftp://game.example"}) {
        const ParsedArgs parsed = parseArgs({"--server", url});
        ASSERT_TRUE(parsed.exitCode) << url;
        EXPECT_NE(*parsed.exitCode, 0) << url;
        EXPECT_NE(parsed.message.find("over TLS only"), std::string::npos) << parsed.message;
    }
    const ParsedArgs parsed = parseArgs({"--server", "https://127.0.0.1:8443"});
    ASSERT_FALSE(parsed.exitCode) << parsed.message;
    EXPECT_EQ(parsed.settings.serverUrl, "https://127.0.0.1:8443");
}

}  // namespace
