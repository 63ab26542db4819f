// Time: the real game's stage screen stepped without drawing, against real time. The veteran plays the first stage
// of the full board in the last area, the largest group each move, so that chains, the gauges, pop-ups and refills run
// until its moves run out or it is cleared.
#include "Tools/bench/Bench.h"
#include "Tools/bench/StageSteps.h"

BENCH_CASE("time: stepping a stage without drawing") {
    const bench::StageSteps steps = bench::stepStage(bench::packageDir().string(),
                                                     "launch veteran\n"
                                                     "play-stage 22\n"
                                                     "measure\n"
                                                     "stage-moves largest 40\n"
                                                     "measure-end\n");
    return {steps.result("stage 22", 30)};
}
