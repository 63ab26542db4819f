#include "Tools/bench/RunApart.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <stdexcept>

namespace {

int runsSeen = 0;

// A case that leaves state behind, as a case filling the game's masters or managers does.
std::vector<bench::Result> countingCase() {
    ++runsSeen;
    return {bench::Result{double(runsSeen), 1, "runs", true, "a run\tof its own\n"}};
}

}  // namespace

TEST(RunApartTest, EachCaseStartsFromTheStateTheBenchStartedWithAndLeavesItSo) {
    for (int run = 0; run < 2; ++run) {
        const std::vector<bench::Result> results = bench::runApart(countingCase);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].figure, 1) << "run " << run << " saw what an earlier case left";
        EXPECT_FALSE(results[0].failed);
        EXPECT_EQ(results[0].note, "a run of its own ");
    }
    EXPECT_EQ(runsSeen, 0);
}

TEST(RunApartTest, FiguresComeBackAsTheCaseGaveThem) {
    const std::vector<bench::Result> results = bench::runApart([] {
        bench::Result skipped{0, 5, "s", true, "no display here"};
        skipped.skipped = true;
        return std::vector<bench::Result>{bench::Result{0.1 + 0.2, 100, "x", false, "stepping"}, skipped};
    });
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].figure, 0.1 + 0.2);
    EXPECT_EQ(results[0].budget, 100);
    EXPECT_EQ(results[0].unit, "x");
    EXPECT_FALSE(results[0].atMost);
    EXPECT_FALSE(results[0].met());
    EXPECT_TRUE(results[1].skipped);
    EXPECT_TRUE(results[1].met());
    EXPECT_EQ(results[1].note, "no display here");
}

TEST(RunApartTest, ACaseThatEndsWithoutItsFiguresMissesWithWhy) {
    const struct {
        const char* ending;
        std::function<std::vector<bench::Result>()> run;
        const char* why;
    } cases[] = {
        {"throws", []() -> std::vector<bench::Result> { throw std::runtime_error("the game cannot start"); },
         "the case ended with a fault: the game cannot start"},
        {"aborts", []() -> std::vector<bench::Result> { std::abort(); }, "signal 6"},
        {"exits", []() -> std::vector<bench::Result> { _exit(3); }, "exit code 3 before its figures"},
    };
    for (const auto& c : cases) {
        const std::vector<bench::Result> results = bench::runApart(c.run);
        ASSERT_EQ(results.size(), 1u) << c.ending;
        EXPECT_TRUE(results[0].failed) << c.ending;
        EXPECT_FALSE(results[0].met()) << c.ending;
        EXPECT_NE(results[0].note.find(c.why), std::string::npos) << c.ending << ": " << results[0].note;
    }
}
