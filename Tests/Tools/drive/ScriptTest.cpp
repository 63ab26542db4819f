/*
 * Checks how script text becomes the lines a driver runs, and how durations and dates are read.
 * Word splitting is tested alone through a small helper; parsing from a string adds line numbers,
 * variables and errors; loading from disk adds nested includes. Malformed scripts are reported by
 * a thrown ScriptError carrying file and line, while a malformed duration or date yields an empty
 * result. The include test writes its own files to a temporary folder, and the variable test sets
 * and unsets its own environment name.
 */
#include "Tools/drive/Script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Tools/drive/TimeText.h"

using drive::Line;
using drive::ScriptError;

namespace {

// No case using this expects an error, so the file name and line number passed are arbitrary.
std::vector<std::string> words(const std::string& text) {
    return drive::splitWords(text, "t.txt", 1);
}

}  // namespace

// A # starts a comment outside quotes, even straight after a closing quote, but is plain text
// inside them. Empty quotes still give one empty word, whereas a blank line gives no words.
TEST(ScriptTest, WordsQuotesAndComments) {
    struct Case {
        const char* text;
        std::vector<std::string> want;
    } cases[] = {
        {"tap button_ok", {"tap", "button_ok"}},
        {"  \ttap   a:b  ", {"tap", "a:b"}},
        {"# a comment", {}},
        {"", {}},
        {"wait 2 # two seconds", {"wait", "2"}},
        {"type \"第 1 行 # not a comment\"", {"type", "第 1 行 # not a comment"}},
        {"type \"\"", {"type", ""}},
        {"type \"say \\\"hi\\\" \\\\ there\"", {"type", "say \"hi\" \\ there"}},
        {"type \"a\"# note", {"type", "a"}},
        {"expect-miss text T_1 \"key not in the build yet\"",
         {"expect-miss", "text", "T_1", "key not in the build yet"}},
    };
    for (const Case& c : cases) EXPECT_EQ(words(c.text), c.want) << c.text;
}

TEST(ScriptTest, BadLinesNameTheirLine) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"tap a\n\ntype \"open\n", 3, "unclosed quote"},
        {"wait 1\ntype \"a\"b\n", 2, "must end at a space"},
        {"tap a\"b\n", 1, "quote inside a word"},
        {"# x\ninclude\n", 2, "include takes one file"},
        {"include nowhere.txt\n", 1, "cannot read"},
        {"wait 1\ntype ${MIPO_TEST_UNSET_NAME}\n", 2, "no MIPO_TEST_UNSET"},
        {"type ${lower}\n", 1, "names no environment"},
        {"type ${OPEN\n", 1, "not closed"},
    };
    for (const Case& c : cases) {
        try {
            drive::parseScript(c.text, "flow.txt", "/nonexistent");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line, c.line) << c.text;
            EXPECT_EQ(error.file, "flow.txt");
            EXPECT_NE(std::string(error.what()).find("flow.txt:" + std::to_string(c.line) + ": "), std::string::npos);
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Runs that share a server hand each other values through the environment.
TEST(ScriptTest, TheEnvironmentFillsInNamedValues) {
    ::setenv("MIPO_TEST_CODE", "AB 3", 1);
    // Values go in before the line is split, so the space in "AB 3" divides the unquoted word into
    // xAB and 3y, while the quotes keep the first line's value whole.
    std::vector<Line> lines = drive::parseScript("type \"${MIPO_TEST_CODE}\"\ntap x${MIPO_TEST_CODE}y\n", "f.txt", ".");
    ::unsetenv("MIPO_TEST_CODE");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].args, std::vector<std::string>{"AB 3"});
    EXPECT_EQ(lines[1].args, (std::vector<std::string>{"xAB", "3y"}));
}

TEST(ScriptTest, IncludesKeepTheirOwnFileAndLineAndMayNotLoop) {
    auto dir = std::filesystem::temp_directory_path() / ("drive_script_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "common");
    // Each temporary stream closes at the end of its statement, so the text is on disk before
    // loadScript reads it.
    std::ofstream(dir / "common/login.txt") << "# shared steps\ntap start\n\nwait 1\n";
    // The include line ends in \r\n to show that the carriage return does not become part of the
    // file name.
    std::ofstream(dir / "main.txt") << "seed 3\ninclude common/login.txt\r\nshot done\n";
    std::ofstream(dir / "a.txt") << "include b.txt\n";
    std::ofstream(dir / "b.txt") << "wait 1\ninclude a.txt\n";

    std::vector<Line> lines = drive::loadScript((dir / "main.txt").string());
    // Seed, tap, wait and shot remain; the include, the comment and the blank line leave no entry.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].verb, "seed");
    EXPECT_EQ(lines[1].verb, "tap");
    EXPECT_EQ(lines[1].number, 2);
    EXPECT_EQ(std::filesystem::path(lines[1].file).filename(), "login.txt");
    EXPECT_EQ(lines[2].number, 4);
    EXPECT_EQ(lines[3].verb, "shot");
    EXPECT_EQ(lines[3].number, 3);
    EXPECT_EQ(std::filesystem::path(lines[3].file).filename(), "main.txt");

    try {
        drive::loadScript((dir / "a.txt").string());
        ADD_FAILURE() << "the loop was not found";
    } catch (const ScriptError& error) {
        EXPECT_EQ(std::filesystem::path(error.file).filename(), "b.txt");
        EXPECT_EQ(error.line, 2);
        EXPECT_NE(std::string(error.what()).find("loops back"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

TEST(ScriptTest, DurationsAndDates) {
    EXPECT_EQ(drive::parseDuration("+90s"), 90'000);
    EXPECT_EQ(drive::parseDuration("+1h30m"), 5'400'000);
    EXPECT_EQ(drive::parseDuration("+2d"), 172'800'000);
    EXPECT_EQ(drive::parseDuration("+250ms"), 250);
    // A duration needs its plus sign, and a unit after every number; a second sign is refused.
    for (const char* bad : {"90s", "+", "+5", "+5x", "+m", "+1h-2m"}) EXPECT_FALSE(drive::parseDuration(bad)) << bad;

    // 2026-04-01 is day 20544 after the epoch.
    EXPECT_EQ(drive::parseDateUtc("2026-04-01"), int64_t(20544) * 86'400'000);
    EXPECT_EQ(drive::parseDateUtc("2026-04-01T03:00"), int64_t(20544) * 86'400'000 + int64_t(3) * 3'600'000);
    EXPECT_EQ(drive::parseDateUtc("2024-02-29T23:59:59"), int64_t(19782) * 86'400'000 + 86'399'000);
    // Fields must have their full width and lie in range, 2025 has no 29 February, and neither a
    // space for the T nor a trailing Z is accepted.
    for (const char* bad : {"2026-4-1", "2025-02-29", "2026-13-01", "2026-04-01T24:00", "2026-04-01T10:00:5",
                            "2026-04-01 10:00", "2026-04-01T10:00:00Z"})
        EXPECT_FALSE(drive::parseDateUtc(bad)) << bad;
    EXPECT_EQ(drive::formatDateUtc(*drive::parseDateUtc("2024-02-29T23:59:59")), "2024-02-29T23:59:59");
    // One second before the epoch belongs to day -1 with 86,399 seconds gone, so the day must
    // round down rather than towards zero.
    EXPECT_EQ(drive::formatDateUtc(-1000), "1969-12-31T23:59:59");
}
