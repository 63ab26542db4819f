// The grid of a ten-draw: each piece drawn in its slot with its new badge and level mark, a tap on one opens its
// details, and the rubies a draw gave back are told once the grid is open.
#pragma once

#include <string>
#include <vector>

#include "Feature/Gacha/GachaDialogs.h"

class GachaSerialResultDialog : public GachaBaseDialog {
public:
    static GachaSerialResultDialog* create();
    bool init() override;
    void opened() override;
    std::string getSsaeName() override { return "anm_gacha_after_10"; }
    std::string getMotionName() override { return "gacha_after_10"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    static constexpr int SLOTS = 10;
};
