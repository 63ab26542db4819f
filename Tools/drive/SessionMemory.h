// What a long autoplay session holds, read back on the map after every play, and how fast it grows. The driver
// prints the readings and the bench reads them back, so the line is written and parsed here alone.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace drive {

struct MemoryReading {
    int play = 0;
    int stage = 0;  // the stage that play played: the map holds what lies around it
    long kb = 0;    // resident
    long peakKb = 0;
};

std::string formatMemoryReading(const MemoryReading& reading);
std::optional<MemoryReading> parseMemoryReading(const std::string& line);

struct SessionGrowth {
    double kbPerPlay = 0;
    double kbAtFirst = 0;  // the fitted level at the first play counted, over the stages read
    int firstPlay = 0;
    int lastPlay = 0;
    int readings = 0;  // counted
    int stages = 0;    // read twice or more once counted
    // The growth from the first play counted to the last, against the level at the first.
    double percent() const { return 100 * kbPerPlay * (lastPlay - firstPlay) / kbAtFirst; }
};

// What the map holds depends on where the stage played stands on it, so readings are compared stage with stage:
// the growth is the median of the slopes between each two readings of the same stage. A swing from stage to stage,
// however it falls against the plays, fits no slope, nor does a big block held at some readings and not at others.
// A stage's first reading is its warm-up and is not counted. None when no stage was read twice after that.
std::optional<SessionGrowth> fitSessionGrowth(const std::vector<MemoryReading>& readings);

}  // namespace drive
