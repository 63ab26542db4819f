/*
 * Tests ZipFile on archives that libzip writes to a temporary folder and that are read back as
 * bytes. Each test hands those bytes to createWithBuffer whole, cut short or altered in place,
 * then checks the result and what was logged. The alterations rely on the zip layout: an end
 * record, fixed header offsets and a stored entry.
 */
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
    // libzip does not copy these buffers and reads them only in zip_close, so they must live until
    // then; static storage ensures it.
    static const std::string small = "hello";
    static const std::string large(20000, 'm');
    zip_dir_add(zip, "ui/", ZIP_FL_ENC_UTF_8);
    zip_int64_t a = zip_file_add(zip, "ui/a.txt", zip_source_buffer(zip, small.data(), small.size(), 0), 0);
    // Stored, not deflated, so that the letters of "hello" appear unchanged in the file;
    // DamagedEntryBytesFailTheirRead searches for them.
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
    // An empty name ends the walk.
    for (std::string name = zip->getFirstFilename(); !name.empty(); name = zip->getNextFilename()) {
        walked.push_back(name);
    }
    EXPECT_EQ(walked, zip->entryNames());

    std::vector<uint8_t> data;
    ASSERT_TRUE(zip->getFileData("ui/a.txt", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), "hello");
    ASSERT_TRUE(zip->getFileData("big.bin", data));
    EXPECT_EQ(std::string(data.begin(), data.end()), std::string(20000, 'm'));
    // A folder entry reads successfully as no bytes, and the 20000 left in `data` by the read
    // before must be gone.
    ASSERT_TRUE(zip->getFileData("ui/", data));
    EXPECT_TRUE(data.empty());

    testing_support::LogCapture log;
    EXPECT_FALSE(zip->getFileData("missing", data));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ZipFile, CutOrGarbageBuffersGiveNoArchiveAndOneLogLine) {
    testing_support::TempDir dir;
    const std::vector<uint8_t> bytes = makeArchive(dir);
    // With no archive comment, the end record is the last 22 bytes: one cut removes exactly that
    // record, and the last leaves it a single byte short. The others leave nothing, a bare
    // signature's length and half the file.
    const std::vector<size_t> cuts{0, 4, bytes.size() / 2, bytes.size() - 22, bytes.size() - 1};
    for (size_t cut : cuts) {
        testing_support::LogCapture log;
        EXPECT_EQ(ZipFile::createWithBuffer(bytes.data(), cut), nullptr) << cut;
        EXPECT_EQ(log.countContaining("ZipFile"), 1u) << cut;
    }
    // Longer than the 22 bytes of an end record, so length alone does not rule it out.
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
    // Only an entry's content changed, to "jello", while the directory is intact. The archive
    // therefore still opens, and the mismatch with the entry's stored CRC-32 shows only when it is
    // read.
    auto zip = ZipFile::createWithBuffer(bytes.data(), bytes.size());
    ASSERT_NE(zip, nullptr);
    std::vector<uint8_t> data;
    testing_support::LogCapture log;
    EXPECT_FALSE(zip->getFileData("ui/a.txt", data));
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(log.countContaining("damaged"), 1u);
    // Damage to one entry leaves the others readable.
    EXPECT_TRUE(zip->getFileData("big.bin", data));
}

// Writes `size` as the unpacked size of every entry, in its local header and in the central directory, as an
// archive made to fill the memory would declare it.
void declareUnpackedSize(std::vector<uint8_t>& bytes, uint32_t size) {
    // Zip fields are little-endian: 1000, which is 0x3E8, goes in as E8 03 00 00.
    auto put = [&bytes, size](size_t at) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = uint8_t(size >> (8 * i));
    };
    // Finds headers by their signatures instead of parsing the archive. A central header has 46
    // fixed bytes, so this bound keeps every write inside the buffer; local headers are shorter
    // and come before the directory, so none is missed. The unpacked size sits at offset 22 in a
    // local header and at 24 in a central one.
    for (size_t i = 0; i + 46 <= bytes.size(); ++i) {
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 3 && bytes[i + 3] == 4) put(i + 22);
        if (bytes[i] == 'P' && bytes[i + 1] == 'K' && bytes[i + 2] == 1 && bytes[i + 3] == 2) put(i + 24);
    }
}

// An archive whose entries say they unpack past the limits is refused before anything is unpacked.
TEST(ZipFile, ArchivesThatUnpackPastTheLimitsAreRefused) {
    testing_support::TempDir dir;
    const std::string path = dir / "bomb.zip";
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(zip, nullptr);
    static const std::string text(1000, 'z');
    for (int i = 0; i < 9; ++i)
        zip_file_add(zip, ("e" + std::to_string(i)).c_str(), zip_source_buffer(zip, text.data(), text.size(), 0), 0);
    ASSERT_EQ(zip_close(zip), 0);
    const std::vector<uint8_t> whole = engine::FileUtils::getInstance().getDataFromFile(path);
    // The untouched archive, nine entries of 1000 bytes, must open; otherwise the refusals below
    // would prove nothing about the declared sizes.
    ASSERT_NE(ZipFile::createWithBuffer(whole.data(), whole.size()), nullptr);

    const struct {
        uint64_t declared;
        bool read;
    } cases[] = {
        {ZipFile::MAX_ENTRY_BYTES, false},      // nine at the entry limit pass the whole archive's
        {ZipFile::MAX_ENTRY_BYTES + 1, false},  // one is past the entry limit
        {ZipFile::MAX_UNPACKED_BYTES / 9, true},
    };
    for (const auto& c : cases) {
        // Each case patches a fresh copy, so no declared size carries over to the next.
        std::vector<uint8_t> bytes = whole;
        // The header field has 32 bits, hence the narrowing.
        declareUnpackedSize(bytes, uint32_t(c.declared));
        testing_support::LogCapture log;
        auto read = ZipFile::createWithBuffer(bytes.data(), bytes.size());
        // In the last case, nine times the rounded-down ninth cannot exceed the total, so the
        // archive opens, although each entry really holds only 1000 bytes: opening goes by the
        // declared sizes and does not compare them with the content.
        EXPECT_EQ(read != nullptr, c.read) << c.declared;
        EXPECT_EQ(log.countContaining("unpacks past the limit"), c.read ? 0u : 1u) << c.declared;
    }
}

}  // namespace
