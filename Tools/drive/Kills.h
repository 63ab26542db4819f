// The kill runner: the game plays stages on one data folder in a child process that is killed with SIGKILL at a
// random moment, again and again, and every kill is followed by a start. Each start must sign in to the same
// account, show what the server holds, and find every stage clear that the server had confirmed before.
#pragma once

#include "Tools/drive/Driver.h"

namespace drive {

// 0 when every start after the `kills` kills passed its checks; 1 at the first that did not.
int runKills(const Options& options, int kills);

}  // namespace drive
