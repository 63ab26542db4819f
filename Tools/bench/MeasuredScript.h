// A short script of the driver run on the real game against the local server, its frames and touches between the
// script's `measure` and `measure-end` lines handed to the caller to time: the screen cases draw them, the stepping
// case steps them undrawn. The rest of the script (the launch, the way to the screen) runs untimed.
#pragma once

#include <functional>
#include <string>

#include "Tools/drive/Driver.h"

namespace bench {

struct Measured {
    // Runs one measured frame, given the driver's step of it.
    std::function<void(const std::function<void()>& frame)> frame;
    // Dispatches one touch made while measuring: the game reads it as the next frame starts.
    std::function<void(const std::function<void()>& touch)> touch;
};

// Runs `script` (`name` in its failures) with `options`, which name the package and say whether frames are drawn;
// their own frame and touch calls are replaced. 0 when every line passed. The folder of pictures made for the run
// goes with it, unless a failure left its picture there.
int runMeasured(const std::string& name, const std::string& script, drive::Options options, const Measured& measured);

}  // namespace bench
