// The terms of a fest, shown as tabs a, b and c, and NONE while no term runs: the event data answers them and
// the layouts of the pause, result and stage screens show the running one.
#pragma once

struct FestTerm {
    enum EFestTerm : int { TERM_1 = 1, TERM_2 = 2, TERM_3 = 3, NONE = 4 };
};
