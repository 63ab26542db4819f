/*
 * Runs a driver script and passes chosen frames and touches to the caller's timing functions. Two
 * script verbs switch a flag shared by the whole file, and the hooks set in the options read it at
 * every frame and touch, so one run at a time can use it.
 */
#include "Tools/bench/MeasuredScript.h"

#include <filesystem>

#include "Tools/drive/Registry.h"

namespace bench {

namespace {

bool measuring = false;

const drive::VerbRegistrar verbs[] = {
    drive::VerbRegistrar{{"measure", "measure", "Times every frame from here on (the bench's scripts)", 0, 0,
                          [](drive::Driver&, const drive::Line&) { measuring = true; }}},
    drive::VerbRegistrar{{"measure-end", "measure-end", "Stops timing frames", 0, 0,
                          [](drive::Driver&, const drive::Line&) { measuring = false; }}},
};

}  // namespace

int runMeasured(const std::string& name, const std::string& script, drive::Options options, const Measured& measured) {
    // The hook keeps a reference to the caller's functions, which must outlive the driver. Without
    // a frame function the step still runs, just untimed.
    options.runFrame = [&measured](const std::function<void()>& frame) {
        if (measuring && measured.frame) {
            measured.frame(frame);
        } else {
            frame();
        }
    };
    options.runTouch = [&measured](const std::function<void()>& touch) {
        if (measuring && measured.touch) {
            measured.touch(touch);
        } else {
            touch();
        }
    };
    // A script that ended between its two lines leaves the next one unmeasured until it says so.
    measuring = false;
    int failed = 1;
    std::string shots;
    {
        // The driver lives in a scope of its own, so it is gone before its picture folder is
        // removed.
        drive::Driver driver(options);
        shots = driver.shotsDir();
        failed = driver.run(drive::parseScript(script, "bench " + name, "."));
    }
    // A failure's picture stays, for the line it names.
    std::error_code ignored;
    if (failed == 0 && options.shotsDir.empty()) std::filesystem::remove_all(shots, ignored);
    return failed;
}

}  // namespace bench
