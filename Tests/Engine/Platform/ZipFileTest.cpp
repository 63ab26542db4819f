#include "Engine/Platform/ZipFile.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/LogCapture.h"
#include "Engine/Platform/TempDir.h"

using engine::ZipFile;

namespace {

// An archive of a folder, a stored text and a compressed, repetitive one.
std::vector<uint8_t> makeArchive(const testing_support::TempDir& dir) {
    const std::string path = dir / "pack.zip";
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    static const std::string small = "hello";
    static const std::string large(20000, 'm');
    zip_dir_add(zip, "ui/", ZIP_FL_ENC_UTF_8);
    zip_int64_t a = zip_file_add(zip, "ui/a.txt", zip_source_buffer(zip, small.data(), small.size(), 0), 0);
    zip_set_file_compression(zip, a, ZIP_CM_STORE, 0);
    zip_file_add(zip, "big.bin", zip_source_buffer(zip, large.data(), large.size(), 0), 0);
    EXPECT_EQ(zip_close(zip), 0);
    return engine::FileUtils::getInstance().getDataFromFile(path);
}

TEST(ZipFile, ListsAndReadsEntriesFromMemory) {
    testing_support::TempDir dir;
    std::vector<uint8_t> bytes = makeArchive(dir);
    auto zip = ZipFile::createWithBuffer(bytes.data(), bytes.size());
    bytes.assign(bytes.size(), 0);  // the archive keeps its own copy
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(zip->entryNames(), (std::vector<std::string>{"ui/", "ui/a.txt", "big.bin"}));

    std::vector<std::string> walked;
    for (std::string name = zip->getFirstFilename(); !name.empty(); name = zip->getNextFilename()) {
        walked.push_back(name);
    }
    EXPECT_EQ(walked, zip->entryNames());

    std::vector<uint8_t> data;
    ASSERT_TRUE(zip->getFileData("ui/a.txt", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "hello");
    ASSERT_TRUE(zip->getFileData("big.bin", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), std::string(20000, 'm'));
    ASSERT_TRUE(zip->getFileData("ui/", data));
    EXPECT_TRUE(data.empty());

    testing_support::LogCapture log;
    EXPECT_FALSE(zip->getFileData("missing", data));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ZipFile, CutOrGarbageBuffersGiveNoArchiveAndOneLogLine) {
    testing_support::TempDir dir;
    const std::vector<uint8_t> bytes = makeArchive(dir);
    const std::vector<size_t> cuts{0, 4, bytes.size() / 2, bytes.size() - 22, bytes.size() - 1};
    for (size_t cut : cuts) {
        testing_support::LogCapture log;
        EXPECT_EQ(ZipFile::createWithBuffer(bytes.data(), cut), nullptr) << cut;
        EXPECT_EQ(log.countContaining("ZipFile"), 1u) << cut;
    }
    const std::string text = "this is not an archive, though it is long enough to look for one";
    EXPECT_EQ(ZipFile::createWithBuffer(text.data(), text.size()), nullptr);
}

TEST(ZipFile, DamagedEntryBytesFailTheirRead) {
    testing_support::TempDir dir;
    std::vector<uint8_t> bytes = makeArchive(dir);
    // The stored text sits verbatim in the archive: change one letter of it.
    const std::string hello = "hello";
    auto at = std::search(bytes.begin(), bytes.end(), hello.begin(), hello.end());
    ASSERT_NE(at, bytes.end());
    *at = 'j';
    auto zip = ZipFile::createWithBuffer(bytes.data(), bytes.size());
    ASSERT_NE(zip, nullptr);
    std::vector<uint8_t> data;
    testing_support::LogCapture log;
    EXPECT_FALSE(zip->getFileData("ui/a.txt", data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(log.countContaining("damaged"), 1u);
    EXPECT_TRUE(zip->getFileData("big.bin", data));
}

}  // namespace
