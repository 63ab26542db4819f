// The sizes that a piece's name, and the name of the work it comes from under it, are set in.
#pragma once

namespace mipo_name_look {

// Before it is fitted to the part it stands in.
inline constexpr int NAME_SIZE = 28;
inline constexpr int WORK_SIZE = 18;

}  // namespace mipo_name_look
