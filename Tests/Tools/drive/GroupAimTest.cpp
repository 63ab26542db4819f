// The aim of a tap on the stage board: a group that reaches the boss comes before any other, then the one that
// takes the most pieces the missions still want, then the one that deletes the most, the first of equals.
#include "Tools/drive/GroupAim.h"

#include <gtest/gtest.h>

namespace {

using drive::GroupAim;

TEST(GroupAimTest, TheBossThenWantedPiecesThenTheLargestDeletionWin) {
    const struct {
        const char* name;
        std::vector<GroupAim> aims;
        size_t best;
    } cases[] = {
        {"one group", {{false, 0, 2}}, 0},
        {"the largest deletion", {{false, 0, 3}, {false, 0, 9}, {false, 0, 4}}, 1},
        {"wanted pieces before a larger deletion", {{false, 0, 12}, {false, 2, 3}, {false, 1, 8}}, 1},
        {"the larger deletion of equally wanted", {{false, 3, 4}, {false, 3, 7}}, 1},
        {"a small hit on the boss before a large miss", {{false, 0, 20}, {true, 0, 2}, {false, 0, 9}}, 1},
        {"the larger of two hits", {{true, 0, 3}, {false, 0, 30}, {true, 0, 6}}, 2},
        {"the first of equals", {{false, 1, 5}, {false, 1, 5}, {false, 0, 5}}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(drive::bestAim(c.aims), c.best) << c.name;
}

}  // namespace
