// How a player aims a tap on a stage board: each tappable group is weighed by what the board's press preview
// says the tap would delete, and the group that brings the stage nearest its end is chosen.
#pragma once

#include <cstddef>
#include <vector>

namespace drive {

// What one tap would delete, as the press preview shows it.
struct GroupAim {
    bool hitsBoss = false;  // the deletion reaches the boss, so its score hurts the boss
    int wanted = 0;         // pieces that the missions still want, at most as many as each still wants
    int deleted = 0;        // every occupant that goes
};

// The aim to take: the first that hits the boss, then wants the most pieces, then deletes the most; of equals the
// first. The list may not be empty.
size_t bestAim(const std::vector<GroupAim>& aims);

}  // namespace drive
