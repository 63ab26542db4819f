// Each case of the bench runs in a process of its own, forked from a bench that has run nothing yet: it starts from
// the game's state as a fresh program has it, whatever the cases before it loaded or changed (masters, managers,
// caches, the clock), so that a case measures the same in the whole run as alone. A case that throws, dies or
// overruns its time ends without its figures, and the others still run. The case runs in a process group of its
// own, which the programs it starts stay in, and the whole group is ended with it, as are the programs that made a
// group of their own once the bench takes them over: nothing a case started runs beside the cases after it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Tools/bench/Bench.h"

namespace bench {

// The figures of `run`, run in a child process that is stopped after `limitSeconds`; when it ends without them,
// one failed result whose note says why.
std::vector<Result> runApart(const std::function<std::vector<Result>()>& run, double limitSeconds);
// Watches the cases as on a system that has no descriptors of processes, for a test of that way.
void watchWithoutProcessDescriptors(bool without);

}  // namespace bench
