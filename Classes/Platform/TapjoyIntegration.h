// The offer wall of this platform: no wall is shown here, but the placement the server names for it is kept, so
// the wall's requests would ask for the one the server chose.
#pragma once

#include <string>

class TapjoyIntegration {
public:
    static constexpr const char* DEFAULT_PLACEMENT = "Insufficient Clover";

    static void setTapjoyPlacement(const std::string& placement);
    static const std::string& getTapjoyPlacement();
    // No wall runs on this platform, so it has no name.
    static std::string getOfferWallName() { return {}; }
};
