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
    // The slope between each two readings of a stage, so that its level drops out; their median, so that a big
    // block the allocator happens to hold at one reading and not at the next does not tilt it.
    std::vector<double> slopes;
    for (const auto& [stage, points] : counted) {
        const size_t before = slopes.size();
        for (size_t i = 0; i < points.size(); ++i)
            for (size_t j = i + 1; j < points.size(); ++j)
                if (points[j]->play > points[i]->play)
                    slopes.push_back(double(points[j]->kb - points[i]->kb) / (points[j]->play - points[i]->play));
        if (slopes.size() > before) ++growth.stages;
    }
    if (slopes.empty()) return std::nullopt;
    const size_t middle = slopes.size() / 2;
    std::nth_element(slopes.begin(), slopes.begin() + middle, slopes.end());
    growth.kbPerPlay = slopes[middle];
    if (slopes.size() % 2 == 0)
        growth.kbPerPlay = (growth.kbPerPlay + *std::max_element(slopes.begin(), slopes.begin() + middle)) / 2;
    const double n = growth.readings;
    growth.kbAtFirst = sumY / n - growth.kbPerPlay * (sumX / n - growth.firstPlay);
    if (growth.kbAtFirst <= 0) return std::nullopt;
    return growth;
}

}  // namespace drive
