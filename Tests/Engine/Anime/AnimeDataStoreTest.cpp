/*
 * Checks a store that loads animation projects from files and answers queries about them by file
 * stem. The fixture writes one good project and one cut in half to a temporary folder, and catches
 * log lines so that failures can be counted. Loads are tried both directly and through a worker,
 * whose completions are held until the main queue runs. The store and the log sink are shared by
 * the process, so both are reset around each test.
 */
#include "Engine/Anime/AnimeDataStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Anime/AnimeFile.h"
#include "Engine/Anime/AnimeFixture.h"  // from Tests/
#include "Engine/Base/Log.h"
#include "Engine/Core/MainQueue.h"

using namespace engine;

namespace {

class AnimeDataStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("anime_store_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "ui");
        std::vector<uint8_t> bytes = writeAnimeProject(anime_test::makeProject());
        write("ui/ui_good.ssbp", bytes);
        // Half of a valid file starts correctly and then ends too early, so it can be opened but
        // not read as a project.
        bytes.resize(bytes.size() / 2);
        write("ui/ui_cut.ssbp", bytes);
        previous_ = setLogSink([this](const std::string& line) { logs_.push_back(line); });
        AnimeDataStore::getInstance().removeAllData();
    }
    void TearDown() override {
        // The sink installed in SetUp points to this fixture's log list, so the earlier one must
        // be back before the fixture is destroyed.
        setLogSink(previous_);
        AnimeDataStore::getInstance().removeAllData();
        std::filesystem::remove_all(dir_);
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir_ / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    std::vector<std::string> logs_;
    LogSink previous_;
};

}  // namespace

TEST_F(AnimeDataStoreTest, KeysByStemAndAnswersQueries) {
    AnimeDataStore& store = AnimeDataStore::getInstance();
    EXPECT_EQ(AnimeDataStore::dataKeyOf("ui/ui_menu_main.ssbp"), "ui_menu_main");
    EXPECT_EQ(store.addData(path("ui/ui_good.ssbp")), "ui_good");
    auto first = store.getProject("ui_good");
    // A second add of the same key keeps what is loaded.
    EXPECT_EQ(store.addData(path("ui/ui_good.ssbp")), "ui_good");
    // The same project object is still there, so the second add did not replace it.
    EXPECT_EQ(store.getProject("ui_good"), first);
    EXPECT_EQ(store.getLoadedDataKeys(), std::vector<std::string>{"ui_good"});
    EXPECT_EQ(store.getTextures("ui_good"), std::vector<std::string>{"ui/test.png"});
    EXPECT_TRUE(store.hasMotion("ui_good", "pk/main"));
    EXPECT_FALSE(store.hasMotion("ui_good", "pk/none"));
    EXPECT_FALSE(store.hasMotion("ui_other", "pk/main"));
    EXPECT_EQ(store.getFrameCount("ui_good", "inner/spin"), 6);
    // A motion is named by its pack and its own name, as in "pk/main". The bare "main" matches
    // nothing and counts 0 frames.
    EXPECT_EQ(store.getFrameCount("ui_good", "main"), 0);
    store.removeData("ui_good");
    EXPECT_FALSE(store.isLoaded("ui_good"));
    EXPECT_TRUE(store.getTextures("ui_good").empty());
    // Whoever held the data still has it.
    EXPECT_TRUE(first->motion("pk/main"));
}

TEST_F(AnimeDataStoreTest, BrokenFilesGiveNoneAndOneLogLine) {
    AnimeDataStore& store = AnimeDataStore::getInstance();
    for (const char* name : {"ui/ui_cut.ssbp", "ui/ui_absent.ssbp"}) {
        // Clearing per file makes the count of one line hold for each failure separately: first a
        // file that breaks off, then one that does not exist.
        logs_.clear();
        EXPECT_EQ(store.addData(path(name)), "") << name;
        ASSERT_EQ(logs_.size(), 1u) << name;
        EXPECT_NE(logs_[0].find(name), std::string::npos) << logs_[0];
    }
    EXPECT_TRUE(store.getLoadedDataKeys().empty());
}

TEST_F(AnimeDataStoreTest, AsyncAddsCompleteLaterOnTheMainQueueAlsoOnFailure) {
    AnimeDataStore& store = AnimeDataStore::getInstance();
    std::vector<std::pair<std::string, bool>> done;
    auto record = [&](const std::string& key, bool ok) { done.emplace_back(key, ok); };
    store.addDataAsync(path("ui/ui_good.ssbp"), record);
    store.addDataAsync(path("ui/ui_cut.ssbp"), record);
    // This repeats the first request's key. It still gets a completion of its own, with the same
    // key and success.
    store.addDataAsync(path("ui/ui_good.ssbp"), record);
    // Once the worker is done, the results can only be waiting in the main queue. Checking before
    // runPending therefore shows that no callback ran on the worker's thread.
    AnimeDataStore::getInstance().waitForWorker();
    EXPECT_TRUE(done.empty());  // nothing is reported from the worker itself
    MainQueue::runPending();
    ASSERT_EQ(done.size(), 3u);
    // Completions come in the order of the requests, and the failed one reports an empty key, as
    // addData does.
    EXPECT_EQ(done[0], std::make_pair(std::string("ui_good"), true));
    EXPECT_EQ(done[1], std::make_pair(std::string(""), false));
    EXPECT_EQ(done[2], std::make_pair(std::string("ui_good"), true));
    EXPECT_TRUE(store.isLoaded("ui_good"));
    EXPECT_FALSE(store.isLoaded("ui_cut"));
}
