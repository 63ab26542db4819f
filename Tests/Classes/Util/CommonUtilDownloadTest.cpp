// Picture sets into the temporary download folder: skipping, busy refusals and error handling.
#include <gtest/gtest.h>

#include "Classes/Support/TinyHttpsServer.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/MainQueueWait.h"
#include "Engine/Platform/TempDir.h"
#include "Util/CommonUtil.h"

namespace {

// Runs downloads against a local server that knows two pictures, with the writable path moved to a
// temporary folder. Callback results are collected in the order they arrive.
class DownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = files().getWritablePath();
        files().setWritablePath(dir_.path());
    }
    // A running download still has a callback that points to this fixture and files to write, so
    // it must end before the path is restored and the members are destroyed.
    void TearDown() override {
        testing_support::runMainQueueUntil([] { return !CommonUtil::isDownloading(); });
        files().setWritablePath(previous_);
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
    std::string fileUrl(const std::string& name) { return server_.url("/" + name); }
    std::function<void(bool)> record() {
        return [this](bool ok) { results_.push_back(ok); };
    }
    // The count is a total, not an addition: after one immediate refusal, waiting for 2 means
    // waiting for one more result.
    bool waitForResults(size_t count) {
        return testing_support::runMainQueueUntil([&] { return results_.size() >= count; });
    }

    testing_support::TempDir dir_;
    testing_support::TinyHttpsServer server_{{{"/a.png", "picture one"}, {"/b.png", "picture two"}}};
    std::string previous_;
    std::vector<bool> results_;
};

TEST(UrlToPathTest, LastComponentInTheTemporaryFolder) {
    const std::string folder = engine::FileUtils::getInstance().getWritablePath() + "pstmp/";
    EXPECT_EQ(CommonUtil::urlToPath("https://cdn.example/banner/bn_01.png"), folder + "bn_01.png");
    // The query is kept as part of the file name. An address without ".png" gives an empty path.
    EXPECT_EQ(CommonUtil::urlToPath("https://cdn.example/a.png?v=2"), folder + "a.png?v=2");
    EXPECT_EQ(CommonUtil::urlToPath("https://cdn.example/photo.jpg"), "");
}

TEST_F(DownloadTest, NothingToFetchIsTrueAtOnce) {
    std::unordered_map<std::string, std::string> none;
    CommonUtil::downloadFile(none, record(), true);
    CommonUtil::downloadFile("https://cdn.example/photo.jpg", record());  // no ".png": nothing fetched
    CommonUtil::downloadFile("", record());
    // An empty set and an address with no picture to fetch both count as success, but an empty
    // address is a failure. All three report before the call returns.
    EXPECT_EQ(results_, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(CommonUtil::isDownloading());
}

TEST_F(DownloadTest, ASetFetchesOnceAndABusyRequestIsRefused) {
    // Each entry maps an address to the path its file is written to.
    std::unordered_map<std::string, std::string> set{{fileUrl("a.png"), CommonUtil::urlToPath(fileUrl("a.png"))},
                                                     {fileUrl("b.png"), CommonUtil::urlToPath(fileUrl("b.png"))}};
    CommonUtil::downloadFile(set, record(), true);
    ASSERT_TRUE(CommonUtil::isDownloading());
    CommonUtil::downloadFile(set, record(), true);
    // The refusal is reported inside the call and leaves the running set alone, so false comes
    // before that set's own true.
    EXPECT_EQ(results_, std::vector<bool>{false});
    ASSERT_TRUE(waitForResults(2));
    EXPECT_EQ(results_, (std::vector<bool>{false, true}));
    EXPECT_EQ(files().getStringFromFile(dir_ / "pstmp/b.png"), "picture two");
    // On disk now: no second fetch, true at once.
    CommonUtil::downloadFile(set, record(), false);
    EXPECT_EQ(results_.back(), true);
    EXPECT_EQ(results_.size(), 3u);
    // Two pictures, two requests: neither the refused call nor the one that found its files on
    // disk reached the server.
    EXPECT_EQ(server_.requests(), 2);
}

TEST_F(DownloadTest, FailuresEndTheSetUnlessSkipped) {
    std::unordered_map<std::string, std::string> set{{fileUrl("a.png"), dir_ / "pstmp/a.png"},
                                                     {fileUrl("missing.png"), dir_ / "pstmp/missing.png"}};
    // With true as the last argument the missing picture is passed over and the set still reports
    // success; with false, as below, it makes the set fail.
    CommonUtil::downloadFile(set, record(), true);
    ASSERT_TRUE(waitForResults(1));
    EXPECT_EQ(results_, std::vector<bool>{true});
    files().removeFile(dir_ / "pstmp/a.png");
    // Started inside the completion of a failing set: refused, since that set is still busy.
    CommonUtil::downloadFile(
        set,
        [this, &set](bool ok) {
            // The set's own failure is recorded before the nested call adds its refusal, which
            // gives true, false, false. The lambda refers to the local set, so the test must wait
            // for it before returning.
            results_.push_back(ok);
            CommonUtil::downloadFile(set, record(), false);
        },
        false);
    ASSERT_TRUE(waitForResults(3));
    EXPECT_EQ(results_, (std::vector<bool>{true, false, false}));
}

}  // namespace
