// The end of the game day that the running app last saw, which tells it that a new day has come. A new process
// starts without one.
#pragma once

namespace day_mark {

// Forgets the day seen, as a new process would; the next look takes today's.
void forget();

}  // namespace day_mark
