// The builder's registry and its reporting of source mistakes.
#include "Tools/assetc/Command.h"

#include <gtest/gtest.h>

namespace {

int ranWith = -1;
// Runs during static initialisation, before main, so the command is known by the first test. The
// setup returns before the arguments are parsed, so the option's target lives on the heap and is
// shared with the returned action.
const bool registered = assetc::addCommand({"test-echo", "Exits with its argument", [](CLI::App& cmd) {
                                                auto value = std::make_shared<int>(0);
                                                cmd.add_option("value", *value)->required();
                                                return [value] {
                                                    ranWith = *value;
                                                    if (*value == 7) throw assetc::SourceError("a.txt", 3, "bad");
                                                    return *value;
                                                };
                                            }});

// argv points into the strings of args, which is taken by value so that they can be written to and
// last until runMain returns.
int run(std::vector<std::string> args) {
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (auto& a : args) argv.push_back(a.data());
    return assetc::runMain(static_cast<int>(argv.size()), argv.data());
}

TEST(AssetCommand, RunsTheChosenSubcommandAndReportsSourceErrors) {
    ASSERT_TRUE(registered);
    EXPECT_EQ(run({"mipomipo-assets", "test-echo", "5"}), 5);
    EXPECT_EQ(ranWith, 5);
    testing::internal::CaptureStderr();
    EXPECT_EQ(run({"mipomipo-assets", "test-echo", "7"}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("a.txt:3: error: bad"), std::string::npos);
    EXPECT_NE(run({"mipomipo-assets", "no-such-command"}), 0);
}

TEST(AssetCommand, LineAtCountsFromOne) {
    EXPECT_EQ(assetc::lineAt("ab\ncd\nef", 0), 1);
    EXPECT_EQ(assetc::lineAt("ab\ncd\nef", 4), 2);
    EXPECT_EQ(assetc::lineAt("ab\ncd\nef", 99), 3);
}

}  // namespace
