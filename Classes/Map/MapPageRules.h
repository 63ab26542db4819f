// Which pages of the normal map are readied ahead of the scroll.
#pragma once

#include <vector>

namespace maprules {

// The pages just below and above the three built at `y` (see wantedAreaIds), whose pictures are readied before
// they come into view. A map moving up (`towards` above 0) or down readies only the page it moves towards, as a
// page's pictures are large; the other one only when there is none that way, since the map can but turn back.
std::vector<int> nextAreaIds(float y, int mapCount, int towards = 0);

}  // namespace maprules
