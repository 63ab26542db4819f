// The host's settings file: the analytics service's address and app key come from the data folder, keep
// their built-in values without a file, and a broken file changes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostSettings.h"

namespace {

class HostSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("host-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        settings.dataDir = dir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& text) { std::ofstream(settings.settingsFilePath()) << text; }

    std::filesystem::path dir;
    HostSettings settings;
};

TEST_F(HostSettingsTest, TheAnalyticsKeyIsASettingBesideTheAddress) {
    const HostSettings builtIn;
    EXPECT_FALSE(settings.loadFile());
    EXPECT_EQ(settings.analyticsAppKey, builtIn.analyticsAppKey);
    EXPECT_FALSE(builtIn.analyticsAppKey.empty());

    write(R"({"analyticsBaseUrl": "https://collect.example/", "analyticsAppKey": "k-123"})");
    ASSERT_TRUE(settings.loadFile());
    EXPECT_EQ(settings.analyticsBaseUrl, "https://collect.example/");
    EXPECT_EQ(settings.analyticsAppKey, "k-123");

    // Saved and read back by a new start.
    ASSERT_TRUE(settings.saveFile());
    HostSettings again;
    again.dataDir = settings.dataDir;
    ASSERT_TRUE(again.loadFile());
    EXPECT_EQ(again.analyticsAppKey, "k-123");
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

}  // namespace
