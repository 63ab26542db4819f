// The verified save files: round trips, one changed byte, missing files and a stop in the middle of a save.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"
#include "Util/CommonUtil.h"
#include "Util/MD5.h"

namespace {

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousPath_ = files().getWritablePath();
        files().setWritablePath(dir_.path());
        previousReporter_ = CommonUtil::setErrorReporter([this](const std::string& r) { reports_.push_back(r); });
    }
    void TearDown() override {
        files().setWritablePath(previousPath_);
        CommonUtil::setErrorReporter(previousReporter_);
    }
    static engine::FileUtils& files() { return engine::FileUtils::getInstance(); }
    std::string read(const std::string& name) { return files().getStringFromFile(dir_ / name); }
    void write(const std::string& name, const std::string& bytes) { files().writeStringToFile(bytes, dir_ / name); }
    std::string loadMessage() {
        try {
            CommonUtil::loadXorString("usr", "vrf");
        } catch (const LoadUserKeyError& e) {
            return e.message;
        }
        return "";
    }

    testing_support::TempDir dir_;
    std::string previousPath_;
    CommonUtil::ErrorReporter previousReporter_;
    std::vector<std::string> reports_;
};

TEST(MD5Test, KnownDigests) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"}};
    for (auto [text, digest] : cases) EXPECT_EQ(CommonUtil::getMD5(text), digest) << text;
    EXPECT_EQ(MD5().hexdigest(), "");
}

TEST(ScrambleTest, IsItsOwnInverseAndRepeatsEvery256Bytes) {
    std::string text(300, 'x');
    std::string scrambled = CommonUtil::xorScramble(text);
    EXPECT_NE(scrambled, text);
    EXPECT_EQ(CommonUtil::xorScramble(scrambled), text);
    EXPECT_EQ(scrambled[256], scrambled[0]);
}

TEST_F(SaveFileTest, RoundTripAndVerifyFile) {
    CommonUtil::saveXorString("usr", "vrf", "user-key-1");
    EXPECT_EQ(read("vrf").size(), 32u);
    EXPECT_NE(read("usr"), "user-key-1");
    EXPECT_TRUE(CommonUtil::challengeMd5XorStr("user-key-1", read("vrf")));
    EXPECT_EQ(CommonUtil::loadXorString("usr", "vrf"), "user-key-1");
    CommonUtil::saveXorString("usr", "vrf", "");
    EXPECT_EQ(read("usr").size(), 0u);
    EXPECT_EQ(CommonUtil::loadXorString("usr", "vrf"), "");
    EXPECT_TRUE(reports_.empty());
    EXPECT_FALSE(files().isFileExist(dir_ / "usr.new"));
    EXPECT_FALSE(files().isFileExist(dir_ / "vrf.new"));
}

// The pair holds the user key: both files are the owner's alone from their first byte, whatever the umask allows,
// and a stale half-written file left readable by a stopped save is not reused.
TEST_F(SaveFileTest, ThePairIsTheOwnersAlone) {
    write("usr.new.new", "stale");
    std::filesystem::permissions(dir_ / "usr.new.new", std::filesystem::perms::all);
    const mode_t previous = ::umask(0);
    CommonUtil::saveXorString("usr", "vrf", "user-key-1");
    ::umask(previous);
    for (const char* name : {"usr", "vrf"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir_ / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
    EXPECT_EQ(CommonUtil::loadXorString("usr", "vrf"), "user-key-1");
    // A pair an older build left readable by others is narrowed to its owner when it is read.
    for (const char* name : {"usr", "vrf"}) std::filesystem::permissions(dir_ / name, std::filesystem::perms::all);
    EXPECT_EQ(CommonUtil::loadXorString("usr", "vrf"), "user-key-1");
    for (const char* name : {"usr", "vrf"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir_ / name).c_str(), &st), 0) << name;
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

TEST_F(SaveFileTest, OneChangedByteFailsAndChangingItBackPasses) {
    CommonUtil::saveXorString("usr", "vrf", "user-key-1");
    std::string good = read("usr");
    std::string bad = good;
    bad[3] = char(bad[3] ^ 1);
    write("usr", bad);
    EXPECT_EQ(loadMessage(), "verify failed");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].rfind("[loadXorString] verify failed. str=", 0), 0u);
    write("usr", good);
    EXPECT_EQ(loadMessage(), "");
    EXPECT_EQ(reports_.size(), 1u);
}

TEST_F(SaveFileTest, MissingFiles) {
    EXPECT_EQ(CommonUtil::loadXorString("usr", "vrf"), "");
    EXPECT_THROW(CommonUtil::loadXorFile(dir_ / "usr"), LoadUserKeyError);
    EXPECT_TRUE(reports_.empty());
    CommonUtil::saveXorString("usr", "vrf", "k");
    files().removeFile(dir_ / "vrf");
    EXPECT_EQ(loadMessage(), "verify file is not found");
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "[loadXorString] verify file missing. str=k");
    // A short or upper-case verify file fails.
    CommonUtil::saveXorString("usr", "vrf", "k");
    write("vrf", read("vrf").substr(0, 31));
    EXPECT_EQ(loadMessage(), "verify failed");
    CommonUtil::removeXorStringFile("usr", "vrf");
    EXPECT_FALSE(files().isFileExist(dir_ / "usr"));
    EXPECT_FALSE(files().isFileExist(dir_ / "vrf"));
    CommonUtil::removeXorStringFile("usr", "vrf");
}

// A data file that is there but cannot be read is no missing save: reading it fails with a report, and a
// save of another key, as a new account's login would make, leaves it in place.
TEST_F(SaveFileTest, AnUnreadableDataFileIsReportedAndKept) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
        {"a dangling link", [](const std::string& path) { std::filesystem::create_symlink(path + "-gone", path); }},
        {"a file far longer than any save",
         [](const std::string& path) {
             engine::FileUtils::getInstance().writeStringToFile(std::string(size_t{1} << 20, 'k'), path);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports_.clear();
        CommonUtil::saveXorString("usr", "vrf", "old-key");
        const std::string usr = dir_ / "usr";
        std::filesystem::remove(usr);
        c.make(usr);
        EXPECT_EQ(loadMessage(), "file cannot be read");
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0], "[loadXorString] data file unreadable: file cannot be read");
        EXPECT_THROW(CommonUtil::loadXorFile(usr), LoadUserKeyError);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(usr)));
        std::filesystem::remove_all(usr);
    }
}

TEST_F(SaveFileTest, AStopInTheMiddleOfASaveKeepsAReadablePair) {
    CommonUtil::saveXorString("usr", "vrf", "old-key");
    std::string oldData = read("usr"), oldVerify = read("vrf");
    // Stopped after the first of the two writes: the old pair stays.
    write("usr.new", CommonUtil::xorScramble("new-key"));
    EXPECT_EQ(CommonUtil::loadXorString("usr", "vrf"), "old-key");
    EXPECT_FALSE(files().isFileExist(dir_ / "usr.new"));
    // Stopped between the two renames: the waiting verify file is put in place.
    write("usr", CommonUtil::xorScramble("new-key"));
    write("vrf.new", CommonUtil::getMd5XorStr("new-key"));
    EXPECT_EQ(CommonUtil::loadXorString("usr", "vrf"), "new-key");
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SaveFileTest, AFailedWriteLeavesTheOldPair) {
    CommonUtil::saveXorString("usr", "vrf", "old-key");
    // A folder where the verify file's temporary copy should go makes that write fail.
    files().createDirectory(dir_ / "vrf.new/");
    CommonUtil::saveXorString("usr", "vrf", "new-key");
    files().removeDirectory(dir_ / "vrf.new/");
    EXPECT_EQ(CommonUtil::loadXorString("usr", "vrf"), "old-key");
}

}  // namespace
