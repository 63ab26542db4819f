// Which pages of the normal map are readied ahead of the scroll.
#pragma once

#include <vector>

namespace maprules {

// The pages just below and above the three built at `y` (see wantedAreaIds), whose pictures are readied before
// they come into view.
std::vector<int> nextAreaIds(float y, int mapCount);

}  // namespace maprules
