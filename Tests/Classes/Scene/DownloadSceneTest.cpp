// The download's rules: the size read from response headers, the megabytes confirmed, the scramble of a pack's
// start, unpacking into the resource folder, where no entry may land outside it, and the partial file that a
// killed download leaves.
#include "Scene/DownloadScene.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "Engine/Base/Ref.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Checks the download from the size request to the unpacked files, mostly through DownloadScene's
// static functions, so no network is needed. Entry lists go through makePack, which builds a real
// zip in a temporary directory and returns its bytes; unpack then writes them to a folder that
// read and the file checks inspect. The last test builds whole scenes instead, because the removal
// of a partial file happens while a scene is created.
struct Entry {
    std::string name;
    std::string data;  // ignored for a folder, whose name ends in "/"
};

// Builds the archive on disk and reads it back whole. An entry's name must not be empty, since its
// last character decides between folder and file. A second call with the same directory replaces
// the first pack.
std::vector<uint8_t> makePack(const testing_support::TempDir& dir, const std::vector<Entry>& entries) {
    const std::string path = dir / "pack.zip";
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(zip, nullptr);
    for (const Entry& entry : entries) {
        if (entry.name.back() == '/') {
            zip_dir_add(zip, entry.name.c_str(), ZIP_FL_ENC_RAW);
        } else {
            // The source refers to the entry's bytes without copying them (last argument 0), so
            // the entries must stay alive until zip_close has read them.
            zip_file_add(zip, entry.name.c_str(), zip_source_buffer(zip, entry.data.data(), entry.data.size(), 0),
                         ZIP_FL_ENC_RAW);
        }
    }
    // libzip writes the archive only on closing, so the file must not be read before this.
    EXPECT_EQ(zip_close(zip), 0);
    return engine::FileUtils::getInstance().getDataFromFile(path);
}

std::string read(const fs::path& path) {
    std::vector<uint8_t> bytes = engine::FileUtils::getInstance().getDataFromFile(path.string());
    return std::string(bytes.begin(), bytes.end());
}

TEST(DownloadScene, ReadsTheContentLengthHeaderInAnyLetterCase) {
    const struct {
        const char* headers;
        int64_t size;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: 3145727\r\n\r\n", 3145727},
        {"HTTP/2 200\r\ncontent-length:  42\r\n\r\n", 42},
        {"HTTP/1.1 200 OK\r\nCONTENT-LENGTH:7", 7},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n", 0},
        {"HTTP/1.1 200 OK\r\nContent-Length: many\r\n", 0},
        {"", 0},
        // Only a header of that name counts, wherever a longer name holding it stands.
        {"HTTP/1.1 200 OK\r\nX-Content-Length: 9\r\nContent-Length: 12\r\n\r\n", 12},
        {"HTTP/1.1 200 OK\r\nX-Content-Length: 9\r\n\r\n", 0},
        {"Content-Length: 5\r\n", 5},
    };
    // A missing header, a value that is no number and empty text all give 0, so 0 means that the
    // size is unknown.
    for (const auto& c : cases) EXPECT_EQ(DownloadScene::contentLengthOf(c.headers), c.size) << c.headers;
}

TEST(DownloadScene, AHeaderLineIsKeptAtExactlyTheLengthHanded) {
    // The transfer's buffer holds more than the line and no terminator after it.
    char buffer[] = {'C', 'o', 'n', 't', 'e', 'n', 't',  '-',  'L', 'e', 'n', 'g',
                     't', 'h', ':', ' ', '4', '2', '\r', '\n', '9', '9', '9', '9'};
    std::string headers = "HTTP/1.1 200 OK\r\n";
    // The length is 1 * 20 bytes: 18 of text plus the line break. The four nines behind it must
    // not reach the string, and the result is the number of bytes taken.
    EXPECT_EQ(DownloadScene::collectHeader(buffer, 1, 20, &headers), 20u);
    EXPECT_EQ(headers, "HTTP/1.1 200 OK\r\nContent-Length: 42\r\n");
    EXPECT_EQ(DownloadScene::contentLengthOf(headers), 42);
}

TEST(DownloadScene, EachSizeCheckAttemptStartsFromEmptyHeaders) {
    // A failed attempt that got headers before it broke off, then one that went through.
    int calls = 0;
    // A marker that no header here yields, so an untouched size can be told from a written one.
    int64_t size = -1;
    EXPECT_TRUE(DownloadScene::sizeOfPack(
        [&calls](std::string& headers) {
            // Headers left from the first attempt would put 999 ahead of the 12 that counts.
            EXPECT_EQ(headers, "");
            headers += ++calls == 1 ? "HTTP/1.1 200 OK\r\nContent-Length: 999\r\n"
                                    : "HTTP/1.1 200 OK\r\nContent-Length: 12\r\n";
            return calls > 1;
        },
        size));
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(size, 12);

    calls = 0;
    size = -1;
    EXPECT_FALSE(DownloadScene::sizeOfPack(
        [&calls](std::string& headers) {
            headers += "Content-Length: 5\r\n";
            ++calls;
            return false;
        },
        size));
    EXPECT_EQ(calls, DownloadScene::SIZE_CHECK_ATTEMPTS);
    // The failed attempts did deliver a length of 5, but the size is written only when an attempt
    // succeeds.
    EXPECT_EQ(size, -1);
}

TEST(DownloadScene, ConfirmsWholeMegabytesAndAtLeastOne) {
    const struct {
        int64_t bytes;
        int megabytes;
    } cases[] = {{1, 1}, {500000, 1}, {1048576, 1}, {3145727, 2}, {3145728, 3}, {int64_t(5000) * 1048576, 5000}};
    // The division rounds down, with 1 as the minimum: 3145727 is one byte short of three
    // megabytes and gives 2, while 500000 gives 1 rather than 0. The last case, 5242880000 bytes,
    // does not fit in 32 bits.
    for (const auto& c : cases) EXPECT_EQ(DownloadScene::megabytesOf(c.bytes), c.megabytes) << c.bytes;
}

TEST(DownloadScene, ScramblesOnlyTheFirstFiveHundredBytes) {
    std::vector<uint8_t> longer(700, 0x11);
    DownloadScene::unscramble(longer);
    EXPECT_EQ(longer[0], 0x11 ^ DownloadScene::PACK_KEY);
    // Index 499 is the last byte changed, and 500 the first left alone.
    EXPECT_EQ(longer[499], 0x11 ^ DownloadScene::PACK_KEY);
    EXPECT_EQ(longer[500], 0x11);

    std::vector<uint8_t> shorter(20, 0x11);
    DownloadScene::unscramble(shorter);
    EXPECT_EQ(shorter, std::vector<uint8_t>(20, 0x11 ^ DownloadScene::PACK_KEY));
    // XOR with the same key undoes itself, so one function both scrambles and restores. A pack
    // shorter than 500 bytes is changed over its whole length.
    DownloadScene::unscramble(shorter);
    EXPECT_EQ(shorter, std::vector<uint8_t>(20, 0x11));
}

TEST(DownloadScene, EntryNamesThatLeaveTheFolderAreUnsafe) {
    const struct {
        const char* name;
        bool safe;
    } cases[] = {{"ui/ui_title.ssbp", true},
                 {"sound/", true},
                 {"a..b/c", true},
                 {"../escape.txt", false},
                 {"ui/../../x", false},
                 {"ui/..", false},
                 {"/etc/x", false},
                 {"\\windows\\x", false},
                 {"c:/x", false},
                 {"ui\\..\\..\\x", false},
                 {"", false}};
    // Two dots count only as a whole path component, so a..b/c passes while ui/.. does not.
    // Backslashes separate components too, and a leading separator, a drive letter or an empty
    // name is refused.
    for (const auto& c : cases) EXPECT_EQ(DownloadScene::isSafeEntryName(c.name), c.safe) << c.name;
}

TEST(DownloadScene, UnpacksFoldersAndFilesAndSkipsEntriesOutsideTheFolder) {
    testing_support::TempDir dir;
    // Two levels deep, so that both escaping entries would land in Library, still inside the
    // temporary directory, where the last two checks look for them.
    const fs::path folder = fs::path(dir.path()) / "Library" / "r";
    fs::create_directories(folder);
    std::vector<uint8_t> bytes = makePack(dir, {{"sound/", ""},
                                                {"sound/music/new.ogg", "music"},
                                                {"ui/deep/layer.ssbp", "layout"},
                                                {"../outside.txt", "no"},
                                                {"ui/../../outside2.txt", "no"}});
    // The pack arrives scrambled, as the server keeps it.
    DownloadScene::unscramble(bytes);
    // The call before this one scrambled the plain pack; this one restores it, as is needed before
    // unpacking.
    DownloadScene::unscramble(bytes);
    std::vector<std::string> reports;
    EXPECT_EQ(DownloadScene::unpack(bytes, folder.string() + "/", reports), DownloadScene::DECOMPRESS_OK);
    // Entries that point outside are skipped silently: they add no report and the result stays OK.
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(fs::is_directory(folder / "sound"));
    EXPECT_EQ(read(folder / "sound/music/new.ogg"), "music");
    // The pack has no entry for ui/ or ui/deep/, so unpack has to create the parent folders of a
    // file itself.
    EXPECT_EQ(read(folder / "ui/deep/layer.ssbp"), "layout");
    EXPECT_FALSE(fs::exists(folder.parent_path() / "outside.txt"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "outside2.txt"));
}

TEST(DownloadScene, APackOfFoldersOnlyMakesTheFolders) {
    testing_support::TempDir dir;
    // This folder does not exist yet; unpack creates it along with the entries.
    const std::string folder = dir / "r/";
    std::vector<std::string> reports;
    EXPECT_EQ(DownloadScene::unpack(makePack(dir, {{"a/", ""}, {"a/b/", ""}}), folder, reports),
              DownloadScene::DECOMPRESS_OK);
    EXPECT_TRUE(fs::is_directory(folder + "a/b"));
}

TEST(DownloadScene, BytesThatAreNoArchiveAreReported) {
    testing_support::TempDir dir;
    std::vector<uint8_t> bytes = makePack(dir, {{"a.txt", "a"}});
    // A zip keeps its central directory at the end, so the first half alone cannot be opened as an
    // archive.
    bytes.resize(bytes.size() / 2);  // cut in the middle
    std::vector<std::string> reports;
    EXPECT_EQ(DownloadScene::unpack(bytes, dir / "r/", reports), DownloadScene::DECOMPRESS_NOT_ARCHIVE);
    EXPECT_EQ(reports, std::vector<std::string>{"decompress error network::DownloadTask::ERROR_IMPL_INTERNAL"});
}

TEST(DownloadScene, AFailedWriteIsReportedAndTheOtherEntriesStillLand) {
    testing_support::TempDir dir;
    const fs::path folder = fs::path(dir.path()) / "r";
    // A folder stands where the first file should go, so that file cannot be written.
    fs::create_directories(folder / "blocked.txt");
    std::vector<std::string> reports;
    const int result =
        DownloadScene::unpack(makePack(dir, {{"blocked.txt", "x"}, {"fine.txt", "y"}}), folder.string() + "/", reports);
    // One failed entry decides the result, but the loop goes on: fine.txt comes after the blocked
    // entry and is still written.
    EXPECT_EQ(result, DownloadScene::DECOMPRESS_WRITE_FAILED);
    EXPECT_EQ(reports, std::vector<std::string>{"decompress error network::DownloadTask::ERROR_FILE_OP_FAILED"});
    EXPECT_EQ(read(folder / "fine.txt"), "y");
}

// A download cut off by a kill leaves its partial file; the next run's scene removes it before anything starts,
// and the last finished download stays where it was.
TEST(DownloadScene, ANewSceneRemovesThePartialFileOfAKilledDownload) {
    testing_support::TempDir dir;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string saved = files.getWritablePath();
    // Must be set before a scene is created, because creation already looks for the partial file
    // under this path.
    files.setWritablePath(dir.path());
    const fs::path tmp = fs::path(dir.path()) / "pstmp";
    fs::create_directories(tmp);
    const fs::path partial = tmp / (DownloadScene::DOWNLOAD_FILE + DownloadScene::PARTIAL_SUFFIX);
    const fs::path finished = tmp / DownloadScene::DOWNLOAD_FILE;
    // Both files get the same content, so only the suffix in the name can decide which one is
    // removed.
    for (const fs::path& path : {partial, finished}) files.writeStringToFile("PK", path.string());
    engine::RefPtr<DownloadScene> first(DownloadScene::create());
    EXPECT_TRUE(first);
    EXPECT_FALSE(fs::exists(partial));
    EXPECT_TRUE(fs::exists(finished));
    // With nothing left to remove, the scene still builds.
    engine::RefPtr<DownloadScene> second(DownloadScene::create());
    EXPECT_TRUE(second);
    // The path is shared by the whole process, and this test has no fixture to restore it. The
    // checks above are EXPECTs, which do not return early, so a failed one still reaches this
    // line.
    files.setWritablePath(saved);
}

}  // namespace
