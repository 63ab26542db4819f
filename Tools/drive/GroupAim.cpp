// The choice between the aims of the board's groups.
#include "Tools/drive/GroupAim.h"

#include <tuple>

namespace drive {

size_t bestAim(const std::vector<GroupAim>& aims) {
    const auto key = [](const GroupAim& aim) { return std::make_tuple(aim.hitsBoss, aim.wanted, aim.deleted); };
    size_t best = 0;
    for (size_t k = 1; k < aims.size(); ++k)
        if (key(aims[k]) > key(aims[best])) best = k;
    return best;
}

}  // namespace drive
