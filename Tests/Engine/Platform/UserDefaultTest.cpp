#include "Engine/Platform/UserDefault.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"

using engine::FileUtils;
using engine::UserDefault;

namespace {

TEST(UserDefault, KeepsTypedValuesAcrossReopening) {
    testing_support::TempDir dir;
    const std::string path = dir / "store.xml";
    {
        UserDefault store(path);
        EXPECT_EQ(store.getIntegerForKey("missing", 9), 9);
        EXPECT_EQ(store.getStringForKey("missing", "none"), "none");
        EXPECT_TRUE(store.getBoolForKey("missing", true));
        store.setBoolForKey("flag", true);
        store.setIntegerForKey("count", -12);
        store.setLargeIntForKey("time", int64_t{1700000000123});
        store.setFloatForKey("volume", 0.7f);
        store.setDoubleForKey("ratio", 1.0 / 3);
        store.setStringForKey("name", "名字 & <x>");
        store.setStringForKey("one", "1");
        store.setStringForKey("gone", "soon");
        store.deleteValueForKey("gone");
        store.deleteValueForKey("never there");
    }
    UserDefault store(path);
    EXPECT_TRUE(store.getBoolForKey("flag"));
    EXPECT_EQ(store.getIntegerForKey("count"), -12);
    EXPECT_EQ(store.getLargeIntForKey("time"), 1700000000123);
    EXPECT_EQ(store.getFloatForKey("volume"), 0.7f);
    EXPECT_EQ(store.getDoubleForKey("ratio"), 1.0 / 3);
    EXPECT_EQ(store.getStringForKey("name"), "名字 & <x>");
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.getStringForKey("gone", "default"), "default");
    // Text "1" reads as true, and numbers read as text.
    EXPECT_TRUE(store.getBoolForKey("one"));
    EXPECT_EQ(store.getIntegerForKey("one"), 1);
    EXPECT_EQ(store.getStringForKey("count"), "-12");
}

// A stored real beyond what a float holds, as another program's file can give, reads as a float as the nearest
// one, and one that is no number as zero: never the undefined result of the conversion.
TEST(UserDefault, ARealBeyondAFloatReadsAsTheNearestFloat) {
    testing_support::TempDir dir;
    UserDefault store(dir / "store.xml");
    const struct {
        double stored;
        float read;
    } cases[] = {{1e300, FLT_MAX}, {-1e300, -FLT_MAX}, {1e39, FLT_MAX}, {std::nan(""), 0.0f}, {0.25, 0.25f}};
    for (const auto& c : cases) {
        store.setDoubleForKey("real", c.stored);
        EXPECT_EQ(store.getFloatForKey("real", 7.0f), c.read) << c.stored;
    }
}

TEST(UserDefault, FailedOrKilledWriteKeepsTheOldContent) {
    testing_support::TempDir dir;
    const std::string path = dir / "store.xml";
    const std::string pending = FileUtils::pendingWritePath(path);
    UserDefault store(path);
    store.setStringForKey("key", "old");

    // A folder where the temporary file should go makes the next write fail.
    ASSERT_TRUE(FileUtils::getInstance().createDirectory(pending));
    store.setStringForKey("key", "new");
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getStringForKey("key"), "new");
    EXPECT_EQ(UserDefault(path).getStringForKey("key"), "old");

    // A half-written temporary file from a killed run is ignored, and the next write replaces it.
    FileUtils::getInstance().removeDirectory(pending);
    FileUtils::getInstance().writeStringToFile("<plist><dict><key>key</key><str", pending);
    EXPECT_EQ(UserDefault(path).getStringForKey("key"), "old");
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(UserDefault(path).getStringForKey("key"), "new");
    EXPECT_FALSE(FileUtils::getInstance().isFileExist(pending));
}

TEST(UserDefault, SharedStoreLivesInTheWritableFolder) {
    testing_support::TempDir dir;
    std::string saved = FileUtils::getInstance().getWritablePath();
    FileUtils::getInstance().setWritablePath(dir.path());
    UserDefault::destroyInstance();
    UserDefault::getInstance()->setIntegerForKey("k", 5);
    EXPECT_EQ(UserDefault::getInstance()->getFilePath(), dir / UserDefault::FILE_NAME);
    EXPECT_EQ(UserDefault(dir / UserDefault::FILE_NAME).getIntegerForKey("k"), 5);
    UserDefault::destroyInstance();
    FileUtils::getInstance().setWritablePath(saved);
}

}  // namespace
