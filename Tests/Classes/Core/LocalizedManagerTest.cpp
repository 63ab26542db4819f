// The text file's lines, and lookups before and after loading.
#include "Core/LocalizedManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "Core/JsonUtil.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/TempDir.h"

namespace {

TEST(LocalizedManagerTest, LinesAreCleanedAndTheFirstKeyWins) {
    auto table = LocalizedManager::parse(
        "LS_A=one\r\n"
        "\"LS_B\" = \"two = 2\";\n"
        "LS_A=again\n"
        "no equals sign\n"
        "LS_C=a\\nb\\\\nc\n"
        "LS_D=\"  inner  \" ;\n"
        "=empty key\n"
        "LS_E=last");
    const std::pair<const char*, const char*> cases[] = {{"LS_A", "one"},       {"LS_B", "two = 2"},
                                                         {"LS_C", "a\nb\\\nc"}, {"LS_D", "  inner  \" "},
                                                         {"", "empty key"},     {"LS_E", "last"}};
    // The semicolon goes before the quotes are looked at. In LS_D a blank then stands last, so the
    // closing quote is kept along with it. In LS_C each backslash followed by n becomes a line
    // break, and a backslash in front of that pair stays.
    for (auto [key, text] : cases) EXPECT_EQ(table.at(key), text) << key;
    // Eight lines, less the repeated LS_A and the one without an equals sign; an empty key is
    // kept.
    EXPECT_EQ(table.size(), 6u);
}

TEST(LocalizedManagerTest, UnknownKeysComeBackAndAnEmptyFileKeepsTheTable) {
    testing_support::TempDir dir;
    auto& files = engine::FileUtils::getInstance();
    auto paths = files.getSearchPaths();
    files.setSearchPaths({dir.path()});
    files.createDirectory(dir / "localized/");
    auto* manager = LocalizedManager::getInstance();

    files.writeStringToFile("LS_TEXT_OK=\xE7\xA2\xBA\xE5\xAE\x9A\n", dir / "localized/Localized_zhtw");
    EXPECT_TRUE(manager->loadLocalizedString());
    EXPECT_EQ(getLocalizedString("LS_TEXT_OK"), "\xE7\xA2\xBA\xE5\xAE\x9A");
    // An unknown key is returned as its own text, so a missing entry shows on screen by name.
    EXPECT_EQ(getLocalizedString("LS_TEXT_MISSING"), "LS_TEXT_MISSING");
    EXPECT_EQ(manager->getStr("LS_TEXT_OK"), "\xE7\xA2\xBA\xE5\xAE\x9A");
    EXPECT_EQ(manager->getStr("LS_TEXT_MISSING"), "LS_TEXT_MISSING");
    files.writeStringToFile("", dir / "localized/Localized_zhtw");
    // A failed load leaves the earlier table in use, so texts already loaded stay available.
    EXPECT_FALSE(manager->loadLocalizedString());
    EXPECT_EQ(getLocalizedString("LS_TEXT_OK"), "\xE7\xA2\xBA\xE5\xAE\x9A");
    // A file past the bound of any outside text is refused unread, like an unreadable one.
    std::filesystem::resize_file(dir / "localized/Localized_zhtw", JsonUtil::MAX_TEXT_BYTES + 1);
    EXPECT_FALSE(manager->loadLocalizedString());
    EXPECT_EQ(getLocalizedString("LS_TEXT_OK"), "\xE7\xA2\xBA\xE5\xAE\x9A");
    EXPECT_EQ(LocalizedManager::getLanguage(0), 1);
    EXPECT_EQ(LocalizedManager::getLangId(11), 3);
    EXPECT_EQ(LocalizedManager::getLanguageCode(0), "zhtw");
    // Put back by hand, as there is no fixture. The checks above are EXPECTs, so a failed one does
    // not skip this line.
    files.setSearchPaths(paths);
}

}  // namespace
