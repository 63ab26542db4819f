// The server client's notices as the windows draw them: message boxes, the maintenance, update and
// event-ended notices, the busy overlay, and the way back to the title through the windows' own.
#pragma once

namespace NetNotices {

// Puts them into NetServices and into what its reset goes back to; a program does so once at start, the
// application before it installs the root manager's own.
void install();

}  // namespace NetNotices
