// The readings of a long session and the slope they share, stage by stage.
#include "Tools/drive/SessionMemory.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

namespace drive {

namespace {

constexpr const char* READING_FORMAT = "autoplay: resident memory %ld KB after play %d of stage %d, peak %ld KB";

}  // namespace

std::string formatMemoryReading(const MemoryReading& reading) {
    char line[160];
    std::snprintf(line, sizeof line, READING_FORMAT, reading.kb, reading.play, reading.stage, reading.peakKb);
    return line;
}

std::optional<MemoryReading> parseMemoryReading(const std::string& line) {
    MemoryReading reading;
    if (std::sscanf(line.c_str(), READING_FORMAT, &reading.kb, &reading.play, &reading.stage, &reading.peakKb) != 4)
        return std::nullopt;
    return reading;
}

std::optional<SessionGrowth> fitSessionGrowth(const std::vector<MemoryReading>& readings) {
    std::vector<MemoryReading> byPlay = readings;
    std::stable_sort(byPlay.begin(), byPlay.end(),
                     [](const MemoryReading& a, const MemoryReading& b) { return a.play < b.play; });
    std::set<int> warmed;
    std::map<int, std::vector<const MemoryReading*>> counted;  // by stage
    SessionGrowth growth;
    double sumX = 0, sumY = 0;
    for (const MemoryReading& r : byPlay) {
        if (warmed.insert(r.stage).second) continue;
        counted[r.stage].push_back(&r);
        if (growth.readings++ == 0) growth.firstPlay = r.play;
        growth.lastPlay = r.play;
        sumX += r.play;
        sumY += double(r.kb);
    }
    // Each stage's readings against its own means, so that its level drops out.
    double sxx = 0, sxy = 0;
    for (const auto& [stage, points] : counted) {
        if (points.size() < 2) continue;
        ++growth.stages;
        double meanX = 0, meanY = 0;
        for (const MemoryReading* r : points) {
            meanX += r->play;
            meanY += double(r->kb);
        }
        meanX /= double(points.size());
        meanY /= double(points.size());
        for (const MemoryReading* r : points) {
            sxx += (r->play - meanX) * (r->play - meanX);
            sxy += (r->play - meanX) * (double(r->kb) - meanY);
        }
    }
    if (sxx <= 0) return std::nullopt;
    growth.kbPerPlay = sxy / sxx;
    const double n = growth.readings;
    growth.kbAtFirst = sumY / n - growth.kbPerPlay * (sumX / n - growth.firstPlay);
    if (growth.kbAtFirst <= 0) return std::nullopt;
    return growth;
}

}  // namespace drive
