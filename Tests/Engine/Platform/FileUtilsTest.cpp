/*
 * Tests name lookup through search paths, plain file and folder operations, property lists, and
 * reads with a size bound, on real files in a temporary folder. FileUtils is a single shared
 * object, so the fixture saves its search paths and resource root and puts them back. Bare names
 * go through the search paths in order, while absolute paths are used as they are. Failures come
 * back as values, such as an empty string, an empty map, false or -1, and for property lists with
 * one log line.
 */
#include "Engine/Platform/FileUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <thread>

#include "Engine/Platform/GuardedFiles.h"
#include "Engine/Platform/LogCapture.h"
#include "Engine/Platform/TempDir.h"

using engine::FileUtils;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// Gives each test its own temporary folder and undoes changes to the shared lookup settings, which
// would otherwise send later tests to a folder that is gone.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = files().getSearchPaths();
        savedRoot_ = files().getDefaultResourceRootPath();
    }
    void TearDown() override {
        files().setSearchPaths(saved_);
        files().setDefaultResourceRootPath(savedRoot_);
    }
    static FileUtils& files() { return FileUtils::getInstance(); }

    testing_support::TempDir dir;

private:
    std::vector<std::string> saved_;
    std::string savedRoot_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    files().createDirectory(dir / "high");
    files().createDirectory(dir / "low");
    files().writeStringToFile("high", dir / "high/a.txt");
    files().writeStringToFile("low", dir / "low/a.txt");
    files().writeStringToFile("only low", dir / "low/b.txt");

    files().setSearchPaths({dir / "low"});
    // With true the new path goes to the front, so high is searched before low although it was
    // added later.
    files().addSearchPath(dir / "high", true);
    EXPECT_EQ(files().getStringFromFile("a.txt"), "high");
    // The file is absent from high, so the search goes on to the next path instead of failing.
    EXPECT_EQ(files().fullPathForFilename("b.txt"), dir / "low/b.txt");
    EXPECT_EQ(files().fullPathForFilename("missing.txt"), "");
    EXPECT_EQ(files().fullPathForFilename(dir / "low/a.txt"), dir / "low/a.txt");
    EXPECT_TRUE(files().isFileExist("b.txt"));
    EXPECT_FALSE(files().isFileExist("missing.txt"));

    // Adding a path twice keeps its first place.
    files().addSearchPath(dir / "low", true);
    // Paths are stored with a closing slash even when given without one. Had the second add of low
    // moved it to the front, the order would be reversed.
    EXPECT_EQ(files().getSearchPaths(), (std::vector<std::string>{dir / "high/", dir / "low/"}));
}

TEST_F(FileUtilsTest, RelativeSearchPathsLieUnderTheResourceRoot) {
    // Downloaded resources (absolute) before the package's language folder and the package root.
    const std::string downloaded = dir / "data/r/";
    files().createDirectory(dir / "package/localized/zhtw");
    files().createDirectory(downloaded);
    files().writeStringToFile("root", dir / "package/a.txt");
    files().writeStringToFile("root", dir / "package/b.txt");
    files().writeStringToFile("language", dir / "package/localized/zhtw/b.txt");
    files().writeStringToFile("downloaded", downloaded + "c.txt");
    files().writeStringToFile("root", dir / "package/c.txt");
    files().setDefaultResourceRootPath(dir / "package");
    // An absolute entry is used as it is, a relative one is joined to the resource root, and an
    // empty one means the root itself. So b.txt comes from the language folder and c.txt from the
    // downloaded one, although the root holds both.
    files().setSearchPaths({downloaded, "localized/zhtw", ""});
    EXPECT_EQ(files().getStringFromFile("a.txt"), "root");
    EXPECT_EQ(files().getStringFromFile("b.txt"), "language");
    EXPECT_EQ(files().getStringFromFile("c.txt"), "downloaded");
    EXPECT_EQ(files().fullPathForFilename("b.txt"), dir / "package/localized/zhtw/b.txt");
    // Without search paths the root itself is searched.
    files().setSearchPaths({});
    EXPECT_EQ(files().fullPathForFilename("c.txt"), dir / "package/c.txt");
}

TEST(FileExtension, IsLowerCaseWithItsDot) {
    // Only a dot after the last slash counts, so folder.d/name has no extension, and only the last
    // such dot, so archive.tar.GZ gives .gz.
    const std::pair<const char*, const char*> cases[] = {
        {"https://host/news/page.HTML", ".html"},
        {"pstmp/banner.png", ".png"},
        {"folder.d/name", ""},
        {"noext", ""},
        {"archive.tar.GZ", ".gz"},
        {"", ""},
    };
    for (const auto& [path, extension] : cases) EXPECT_EQ(FileUtils::getFileExtension(path), extension) << path;
}

TEST_F(FileUtilsTest, FilesAndFolders) {
    // The zeros in the middle would cut the data short if it were handled as C text anywhere on
    // the way.
    const std::vector<uint8_t> bytes{0, 1, 2, 0, 255};
    // Creates the missing parents a and b as well, since none of the three folders exists yet.
    ASSERT_TRUE(files().createDirectory(dir / "a/b/c"));
    ASSERT_TRUE(files().writeDataToFile(bytes, dir / "a/b/c/data.bin"));
    EXPECT_EQ(files().getDataFromFile(dir / "a/b/c/data.bin"), bytes);
    EXPECT_EQ(files().getFileSize(dir / "a/b/c/data.bin"), 5);
    // An absent file gives -1, because 0 is the proper size of an empty one, as checked below.
    EXPECT_EQ(files().getFileSize(dir / "a/b/c/none.bin"), -1);
    // The temporary name used during a write must be gone once the write has succeeded.
    EXPECT_FALSE(files().isFileExist(FileUtils::pendingWritePath(dir / "a/b/c/data.bin")));

    ASSERT_TRUE(files().writeStringToFile("text", dir / "a/t.txt"));
    ASSERT_TRUE(files().writeStringToFile("", dir / "a/empty.txt"));
    EXPECT_EQ(files().getFileSize(dir / "a/empty.txt"), 0);
    // Folders carry a closing slash, names are sorted, and the listing does not descend: c inside
    // b is not shown.
    EXPECT_EQ(files().listFiles(dir / "a"), (std::vector<std::string>{"b/", "empty.txt", "t.txt"}));

    ASSERT_TRUE(files().renameFile(dir / "a/t.txt", dir / "a/u.txt"));
    EXPECT_EQ(files().getStringFromFile(dir / "a/u.txt"), "text");
    EXPECT_FALSE(files().isFileExist(dir / "a/t.txt"));
    EXPECT_FALSE(files().renameFile(dir / "a/t.txt", dir / "a/v.txt"));

    EXPECT_TRUE(files().removeFile(dir / "a/u.txt"));
    EXPECT_FALSE(files().removeFile(dir / "a/u.txt"));
    EXPECT_FALSE(files().removeFile(dir / "a/b"));  // a folder is not a file

    EXPECT_TRUE(files().isDirectoryExist(dir / "a/b"));
    EXPECT_TRUE(files().removeDirectory(dir / "a"));
    EXPECT_FALSE(files().isDirectoryExist(dir / "a"));
    // Removing a folder that is not there counts as success, whereas removeFile returns false for
    // an absent file.
    EXPECT_TRUE(files().removeDirectory(dir / "never"));
    // Writing does not create parent folders; a caller has to call createDirectory first.
    EXPECT_FALSE(files().writeStringToFile("x", dir / "no/such/folder/f.txt"));
    EXPECT_EQ(files().getStringFromFile(dir / "no/such/file"), "");
}

TEST_F(FileUtilsTest, PropertyListsRoundTrip) {
    // 1099511627776 does not fit in 32 bits. The literal must be an int64_t before the shift,
    // because shifting a plain int by 40 is undefined.
    const int64_t big = int64_t{1} << 40;
    ValueMap inner{{"deep", Value("yes")}, {"n", Value(-3)}};
    ValueMap map{
        {"int", Value(42)},
        {"big", Value(big)},
        {"max", Value(std::numeric_limits<int64_t>::max())},
        {"min", Value(std::numeric_limits<int64_t>::min())},
        {"intMax", Value(INT_MAX)},
        {"real", Value(0.1)},
        {"float", Value(0.3f)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"text", Value("a <b> & \"c\" 中文")},
        {"numberText", Value("17")},
        {"empty", Value("")},
        {"inner", Value(inner)},
        {"list", Value(ValueVector{Value(1), Value(ValueMap{{"k", Value(2.5)}}), Value(ValueVector{})})},
    };
    ASSERT_TRUE(files().writeValueMapToFile(map, dir / "p.plist"));
    ValueMap back = files().getValueMapFromFile(dir / "p.plist");

    EXPECT_EQ(back.size(), map.size());
    EXPECT_EQ(back["int"].asInt(), 42);
    EXPECT_EQ(back["big"].asInt64(), big);
    EXPECT_EQ(back["max"].asInt64(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(back["min"].asInt64(), std::numeric_limits<int64_t>::min());
    // The largest 32-bit value must still come back as INTEGER, so the choice of type at that
    // boundary may not be off by one.
    EXPECT_EQ(back["intMax"].getType(), Value::Type::INTEGER);
    // Compared exactly, so the text in the file must carry enough digits to give back the same
    // double.
    EXPECT_EQ(back["real"].asDouble(), 0.1);
    EXPECT_EQ(back["float"].asFloat(), 0.3f);
    EXPECT_TRUE(back["yes"].asBool());
    EXPECT_FALSE(back["no"].asBool());
    EXPECT_EQ(back["text"].asString(), "a <b> & \"c\" 中文");
    EXPECT_EQ(back["empty"].asString(), "");
    EXPECT_EQ(back["inner"], Value(inner));
    // Refers into the map just read, so the entry must stay in place while the list is used.
    const ValueVector& list = back["list"].asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].asValueMap().at("k").asDouble(), 2.5);
    // An empty list must not come back as null or as an empty map.
    EXPECT_EQ(list[2].getType(), Value::Type::VECTOR);

    // Values convert on reading: text to numbers, numbers to text and flags.
    EXPECT_EQ(back["numberText"].asInt(), 17);
    EXPECT_EQ(back["int"].asString(), "42");
    EXPECT_TRUE(back["int"].asBool());
    EXPECT_EQ(back["yes"].asInt(), 1);

    // The same map always gives the same file.
    EXPECT_EQ(files().valueMapToXml(back), files().getStringFromFile(dir / "p.plist"));

    // -5000000000 lies below the 32-bit minimum of -2147483648, which tests negative wide numbers
    // inside a list as well.
    ValueVector vector{Value("a"), Value(int64_t{-5000000000}), Value(inner)};
    ASSERT_TRUE(files().writeValueVectorToFile(vector, dir / "v.plist"));
    ValueVector vectorBack = files().getValueVectorFromFile(dir / "v.plist");
    ASSERT_EQ(vectorBack.size(), 3u);
    EXPECT_EQ(vectorBack[1].asInt64(), -5000000000);
    EXPECT_EQ(vectorBack[2], Value(inner));
}

TEST_F(FileUtilsTest, ReadsHandWrittenListsWithAndWithoutPlistElement) {
    // The outer plist element is left out, and the spaces around 7 must not spoil the number.
    const char* bare = "<dict><key>a</key><integer> 7 </integer><key>b</key><real>1.5</real></dict>";
    ValueMap map = files().getValueMapFromData(bare, std::strlen(bare));
    EXPECT_EQ(map["a"].asInt(), 7);
    EXPECT_EQ(map["b"].asDouble(), 1.5);

    files().writeStringToFile(
        "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>on</key>\n\t<true/>\n</dict>\n</plist>\n",
        dir / "hand.plist");
    EXPECT_TRUE(files().getValueMapFromFile(dir / "hand.plist")["on"].asBool());
}

TEST_F(FileUtilsTest, BrokenListsGiveEmptyMapsAndOneLogLine) {
    ValueMap map{{"a", Value(1)}, {"b", Value(ValueMap{{"c", Value("text")}})}};
    std::string whole = files().valueMapToXml(map);
    std::vector<std::string> broken;
    // Cuts at a quarter and at half lose data, while the last two drop no more than the final 12
    // and 9 characters: a text that breaks off close to its end is still refused, not half
    // accepted.
    for (size_t cut : {whole.size() / 4, whole.size() / 2, whole.size() - 12, whole.size() - 9}) {
        broken.push_back(whole.substr(0, cut));
    }
    broken.push_back("not xml at all <<<");
    broken.push_back("<plist><array><integer>1</integer></array></plist>");  // a list, not a map
    broken.push_back("");

    for (const std::string& text : broken) {
        files().writeStringToFile(text, dir / "broken.plist");
        // Created anew in each pass, so lines from an earlier text are not counted again.
        testing_support::LogCapture log;
        EXPECT_TRUE(files().getValueMapFromFile(dir / "broken.plist").empty()) << text;
        EXPECT_EQ(log.countContaining("broken.plist"), 1u) << text;
    }
    testing_support::LogCapture log;
    // A file that is not there is treated like a broken one: an empty map and a single line.
    EXPECT_TRUE(files().getValueMapFromFile(dir / "missing.plist").empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

// Nesting or a size past what is read is refused whole, with one line, as a broken list is.
TEST_F(FileUtilsTest, ListsNestedOrGrownPastTheLimitsAreRefused) {
    // Builds a list with exactly the given number of nested containers. The outer dict is level 1,
    // odd steps add an array and even steps a dict, and closing tags go in at the front so that
    // they end up in reverse order. Depth 3 gives a dict holding an array holding a dict, with the
    // leaf inside.
    auto nested = [](int depth, const char* leaf) {
        std::string open, close;
        for (int i = 1; i < depth; ++i) {
            open += i % 2 ? "<key>k</key><array>" : "<dict><key>k</key>";
            close.insert(0, i % 2 ? "</array>" : "</dict>");
        }
        return "<plist><dict>" + open + leaf + close + "</dict></plist>";
    };
    // The reader takes 64 levels and 16 MB.
    const int limit = 64;
    // This is 16777216 bytes. The long list below holds that many letters in one string, so its
    // tags alone carry it over the limit.
    const size_t largest = size_t{16} << 20;
    files().writeStringToFile(nested(limit, "<integer>5</integer>"), dir / "deepest.plist");
    ValueMap read = files().getValueMapFromFile(dir / "deepest.plist");
    const Value* walk = &read["k"];
    // The walk starts at level 2, an array, so even steps take element 0 and odd steps the key k.
    // The last step, 63, is odd and lands on the array of level 64 that holds the 5.
    for (int i = 2; i < limit; ++i) walk = i % 2 ? &walk->asValueMap().at("k") : &walk->asValueVector().at(0);
    EXPECT_EQ(walk->asValueVector().at(0).asInt(), 5);

    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"one level deeper", nested(limit + 1, "<integer>5</integer>")},
        {"ten thousand levels", nested(10000, "<true/>")},
        {"a long list", "<plist><dict><key>a</key><string>" + std::string(largest, 'x') + "</string></dict></plist>"},
    };
    for (const Case& c : cases) {
        files().writeStringToFile(c.text, dir / "hostile.plist");
        testing_support::LogCapture log;
        EXPECT_TRUE(files().getValueMapFromFile(dir / "hostile.plist").empty()) << c.what;
        // Text read from memory has no file name, so the count of lines naming hostile.plist below
        // still concerns the file alone.
        EXPECT_TRUE(files().getValueMapFromData(c.text.data(), c.text.size()).empty()) << c.what;
        EXPECT_EQ(log.countContaining("hostile.plist"), 1u) << c.what;
    }
}

// A file of outside data is read no further than its bound: one byte past it is refused unread, however large the
// file (a sparse one here, that takes no room).
TEST_F(FileUtilsTest, ABoundedReadRefusesALongerFileUnread) {
    // A file of exactly 1000 bytes must be read whole; growing it to 1001 below must get it
    // refused.
    constexpr size_t BOUND = 1000;
    files().writeStringToFile(std::string(BOUND, 'x'), dir / "at.txt");
    std::vector<uint8_t> data;
    EXPECT_TRUE(engine::readFileWithin(dir / "at.txt", BOUND, data));
    EXPECT_EQ(data.size(), BOUND);
    EXPECT_EQ(engine::readTextWithin(dir / "at.txt", BOUND), std::string(BOUND, 'x'));
    std::filesystem::resize_file(dir / "at.txt", BOUND + 1);
    EXPECT_FALSE(engine::readFileWithin(dir / "at.txt", BOUND, data));
    // The vector still held the 1000 bytes of the earlier read, so a refusal must also empty it,
    // or a caller could take old data for new.
    EXPECT_TRUE(data.empty());
    EXPECT_EQ(engine::readTextWithin(dir / "at.txt", BOUND), "");
    // At 1099511627776 bytes the file could hardly be loaded at all, so the answer has to come
    // from its size.
    std::filesystem::resize_file(dir / "at.txt", uintmax_t{1} << 40);
    EXPECT_FALSE(engine::readFileWithin(dir / "at.txt", BOUND, data));
    EXPECT_FALSE(engine::readFileWithin(dir / "missing.txt", BOUND, data));
}

TEST_F(FileUtilsTest, WorksFromSeveralThreadsAtOnce) {
    // Set before the threads start, since their reads use bare names and need this folder from the
    // first pass on.
    files().setSearchPaths({dir.path()});
    std::vector<std::thread> workers;
    workers.reserve(4);
    for (int t = 0; t < 4; ++t) {
        // The number is captured by value because the loop changes it while the workers run. It
        // gives each worker its own file, so they share the FileUtils object but no content.
        workers.emplace_back([t, this] {
            std::string name = "w" + std::to_string(t) + ".plist";
            for (int i = 0; i < 50; ++i) {
                // Writes by full path and reads back by bare name, so every pass goes through the
                // search paths. A failed ASSERT leaves just this worker's function.
                ASSERT_TRUE(files().writeValueMapToFile({{"i", Value(i)}}, dir / name));
                ASSERT_EQ(files().getValueMapFromFile(name)["i"].asInt(), i);
            }
        });
    }
    // Changes the search paths while the workers look names up in them. The added folders do not
    // exist, so the files are still found in the temporary folder.
    for (int i = 0; i < 50; ++i) files().addSearchPath(dir / std::to_string(i));
    // All workers must be joined before the vector goes, as destroying a running thread ends the
    // program, and before TearDown restores the paths they rely on.
    for (auto& worker : workers) worker.join();
}

}  // namespace
