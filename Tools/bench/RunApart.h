// Each case of the bench runs in a process of its own, forked from a bench that has run nothing yet: it starts from
// the game's state as a fresh program has it, whatever the cases before it loaded or changed (masters, managers,
// caches, the clock), so that a case measures the same in the whole run as alone. A case that throws or dies ends
// without its figures, and the others still run.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Tools/bench/Bench.h"

namespace bench {

// The figures of `run`, run in a child process; when it ends without them, one failed result whose note says why.
std::vector<Result> runApart(const std::function<std::vector<Result>()>& run);

}  // namespace bench
