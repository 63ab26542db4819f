// The user key's files, the token, and the installed resource version list.
#include <gtest/gtest.h>

#include <filesystem>

#include "Core/GameManager.h"
#include "Data/Info/GameInfo.h"
#include "Data/Mast/ResourceMast.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Util/CommonUtil.h"

namespace {

// Exercises the GameManager singleton's storage of the user key, the login token and the list of
// installed packs, with a fresh temporary directory as the writable path. The singletons outlive a
// test, so SetUp clears the player and token and swaps in its own path and error reporter, and
// TearDown undoes what would leak into the next test. The version list tests first fill the
// server's list through serverLists, because saving and the download decision both compare against
// it. Failures are observed through the exception text and the count of reports.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the next line replaces it; the path belongs to the shared FileUtils
        // instance, so TearDown has to put it back.
        previous_ = files().getWritablePath();
        files().setWritablePath(dir_.path());
        // The setter hands back the reporter it replaces. The lambda captures this, so it must be
        // uninstalled before the fixture is destroyed.
        reporter_ = CommonUtil::setErrorReporter([this](const std::string&) { ++reports_; });
        // The packs come whole while a player has not cleared stage 7; these tests hold no player.
        gm()->clearMyPlayerData();
        gm()->setToken(GameManager::TOKEN_INVALID);  // nor a login of an earlier test
    }
    void TearDown() override {
        GameInfo::getInstance()->resourceMastList.clear();
        CommonUtil::setErrorReporter(reporter_);
        files().setWritablePath(previous_);
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
    static GameManager* gm() { return GameManager::getInstance(); }
    static std::unique_ptr<ResourceMast> pack(int version, int langId, const std::string& path, int clientRev = 0) {
        auto p = std::make_unique<ResourceMast>();
        p->set(version, langId, 2, path, 1000 + version, clientRev);
        return p;
    }
    // Takes ownership of the raw pointers, which is why callers pass pack(...).release():
    // unique_ptrs cannot be moved out of an initializer_list. Rows of an earlier call are
    // destroyed by the clear, so pointers to them must not be kept.
    static void serverLists(std::initializer_list<ResourceMast*> rows) {
        auto& list = GameInfo::getInstance()->resourceMastList;
        list.clear();
        for (ResourceMast* row : rows) list.emplace_back(row);
    }
    // Turns the checked load into a comparable string: the message when it throws
    // LoadUserKeyError, or empty when it succeeds.
    std::string loadError() {
        try {
            gm()->loadUserKey();
        } catch (const LoadUserKeyError& e) {
            return e.message;
        }
        return "";
    }

    testing_support::TempDir dir_;
    std::string previous_;
    CommonUtil::ErrorReporter reporter_;
    int reports_ = 0;
};

TEST_F(StoreTest, UserKeyIsWrittenOnlyWhenItChanges) {
    // An empty key creates no file at all.
    gm()->saveUserKey("");
    EXPECT_FALSE(files().isFileExist(dir_ / "usr"));
    gm()->saveUserKey("key-A");
    EXPECT_EQ(gm()->loadUserKey(), "key-A");
    auto written = std::filesystem::last_write_time(dir_ / "usr");
    // Moves the file's time back an hour, so that a rewrite would show even if it came within the
    // clock's resolution.
    std::filesystem::last_write_time(dir_ / "usr", written - std::chrono::hours(1));
    gm()->saveUserKey("key-A");
    EXPECT_EQ(std::filesystem::last_write_time(dir_ / "usr"), written - std::chrono::hours(1));
    gm()->saveUserKey("key-B");
    EXPECT_EQ(gm()->loadUserKey(), "key-B");
    EXPECT_EQ(reports_, 0);
}

TEST_F(StoreTest, AMissingOrAlteredVerifyFileBlocksTheCheckedPathsOnly) {
    gm()->saveUserKey("key-A");
    files().removeFile(dir_ / "vrf");
    // The forced load reads the key without the verify file; the checked load and saveUserKey both
    // throw when it is missing.
    EXPECT_EQ(gm()->loadUserKeyForce(), "key-A");
    EXPECT_EQ(loadError(), "verify file is not found");
    EXPECT_THROW(gm()->saveUserKey("key-B"), LoadUserKeyError);
    // The refused save threw before it touched the stored key.
    EXPECT_EQ(gm()->loadUserKeyForce(), "key-A");

    files().writeStringToFile(std::string(32, 'x'), dir_ / "vrf");
    EXPECT_EQ(loadError(), "verify failed");
    EXPECT_EQ(gm()->loadUserKeyForce(), "key-A");
    // Three checked calls failed: the load and the save without the file, and the load with the
    // altered one. The forced loads report nothing.
    EXPECT_EQ(reports_, 3);

    gm()->deletePlayer();
    // A verify file is present after the deletion, and the checked load gives an empty key instead
    // of throwing.
    EXPECT_TRUE(files().isFileExist(dir_ / "vrf"));
    EXPECT_EQ(gm()->loadUserKey(), "");
    EXPECT_EQ(gm()->loadUserKeyForce(), "");
    gm()->deletePlayer();  // nothing left to remove
}

TEST_F(StoreTest, Token) {
    EXPECT_FALSE(gm()->hasToken());
    gm()->setToken("t");
    EXPECT_TRUE(gm()->hasToken());
    EXPECT_EQ(gm()->getToken(), "t");
    // Storing the invalid marker counts as having no token, which SetUp relies on too.
    gm()->setToken(GameManager::TOKEN_INVALID);
    EXPECT_FALSE(gm()->hasToken());
}

TEST_F(StoreTest, VersionListKeepsWhatTheServerListsSortedAndWithoutClientRev) {
    serverLists({pack(2, 0, "b.zip").release(), pack(2, 3, "c.zip", 50).release(), pack(1, 3, "a.zip").release()});
    GameManager::ResourceList list;
    list.push_back(pack(2, 3, "c.zip", 50));
    // The server does not list this pack, so the save drops it: four go in, three come back.
    list.push_back(pack(9, 0, "gone.zip"));
    list.push_back(pack(1, 3, "a.zip"));
    list.push_back(pack(2, 0, "b.zip"));
    gm()->saveResourceVersionList(list);
    EXPECT_FALSE(files().isFileExist(GameInfo::getResourceDirectory() + "vv.tmp"));

    GameManager::ResourceList back;
    ASSERT_TRUE(gm()->loadResourceVersionList(back));
    ASSERT_EQ(back.size(), 3u);
    // Order is by version, then language: 1/3 is a.zip, 2/0 is b.zip, 2/3 is c.zip.
    EXPECT_EQ(back[0]->filePath, "a.zip");
    EXPECT_EQ(back[1]->filePath, "b.zip");  // same version, language 0 first
    EXPECT_EQ(back[2]->filePath, "c.zip");
    // Saved with 50, read back as 0, as the client revision is not kept.
    EXPECT_EQ(back[2]->clientRev, 0);
    EXPECT_FALSE(gm()->needsResourceDownload());
    // The file is scrambled, not plain JSON.
    EXPECT_EQ(files().getStringFromFile(GameInfo::getResourceDirectory() + "vv").find("versionList"),
              std::string::npos);
}

TEST_F(StoreTest, AFailedWriteOfTheVersionListKeepsTheOldOne) {
    serverLists({pack(1, 3, "a.zip").release(), pack(2, 0, "b.zip").release()});
    GameManager::ResourceList list;
    list.push_back(pack(1, 3, "a.zip"));
    gm()->saveResourceVersionList(list);
    // The temporary copy cannot be written where a folder stands in its way.
    std::filesystem::create_directories(GameInfo::getResourceDirectory() + "vv.tmp");
    list.push_back(pack(2, 0, "b.zip"));
    // The failed save does not throw, and the list file still holds the single pack of the first
    // save.
    gm()->saveResourceVersionList(list);

    GameManager::ResourceList back;
    ASSERT_TRUE(gm()->loadResourceVersionList(back));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->filePath, "a.zip");
}

// A folder where the list belongs holds nothing of the player's: the next pack recorded takes its place, so
// that the pack is not fetched again at every start.
TEST_F(StoreTest, AFolderInTheVersionListsPlaceGivesWayToTheList) {
    serverLists({pack(1, 0, "all.zip").release()});
    // The inner folder makes vv a non-empty directory, which a plain file removal or rename could
    // not replace.
    std::filesystem::create_directories(GameInfo::getResourceDirectory() + "vv/inside");
    GameManager::ResourceList back;
    EXPECT_FALSE(gm()->loadResourceVersionList(back));
    gm()->saveAddResourceVersionList(GameInfo::getInstance()->resourceMastList[0].get());
    ASSERT_TRUE(gm()->loadResourceVersionList(back));
    EXPECT_EQ(back.size(), 1u);
    EXPECT_FALSE(gm()->needsResourceDownload());
}

TEST_F(StoreTest, DownloadDecision) {
    serverLists({pack(1, 5, "other-language.zip").release()});
    EXPECT_TRUE(gm()->needsResourceDownload());  // no file: any row counts
    // Even an empty list creates the file, and its existence alone changes the decision on the
    // language 5 row.
    gm()->saveResourceVersionList({});
    EXPECT_FALSE(gm()->needsResourceDownload());  // a file: rows of other languages are skipped

    serverLists({pack(1, 0, "all.zip").release(), pack(2, 3, "zh.zip").release()});
    GameManager::ResourceList list;
    list.push_back(pack(1, 0, "all.zip"));
    gm()->saveResourceVersionList(list);
    // The language 3 pack is listed but not recorded, so it is still wanted; language 5 above was
    // not.
    EXPECT_TRUE(gm()->needsResourceDownload());
    gm()->saveAddResourceVersionList(GameInfo::getInstance()->resourceMastList[1].get());
    EXPECT_FALSE(gm()->needsResourceDownload());

    // Text that is no JSON loads as an empty list, so everything is fetched again.
    files().writeStringToFile("\x01\x02garbage", GameInfo::getResourceDirectory() + "vv");
    GameManager::ResourceList back;
    // True means that a file was there, not that it held anything; after deleteResource the same
    // call gives false.
    EXPECT_TRUE(gm()->loadResourceVersionList(back));
    EXPECT_TRUE(back.empty());
    EXPECT_TRUE(gm()->needsResourceDownload());

    gm()->deleteResource();
    EXPECT_FALSE(gm()->loadResourceVersionList(back));
}

TEST_F(StoreTest, AddWithoutAFileWritesOnlyListedPacks) {
    serverLists({pack(1, 0, "all.zip").release()});
    auto unlisted = pack(7, 0, "unlisted.zip");
    // The pack is filtered out, yet the file is created, so the load succeeds with an empty list.
    gm()->saveAddResourceVersionList(unlisted.get());
    GameManager::ResourceList back;
    ASSERT_TRUE(gm()->loadResourceVersionList(back));
    EXPECT_TRUE(back.empty());
    gm()->saveAddResourceVersionList(GameInfo::getInstance()->resourceMastList[0].get());
    ASSERT_TRUE(gm()->loadResourceVersionList(back));
    EXPECT_EQ(back.size(), 1u);
}

}  // namespace
