// The offer wall's placement as the server last named it.
#include "Platform/TapjoyIntegration.h"

namespace {

std::string& placement() {
    static std::string name = TapjoyIntegration::DEFAULT_PLACEMENT;
    return name;
}

}  // namespace

void TapjoyIntegration::setTapjoyPlacement(const std::string& name) {
    placement() = name;
}

const std::string& TapjoyIntegration::getTapjoyPlacement() {
    return placement();
}
