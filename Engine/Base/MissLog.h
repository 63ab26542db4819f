// The record of misses: every part, motion, label, cell, picture, sound or text that was asked
// for and not found. The game goes on as if it were empty; scenarios fail on what is recorded.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct Miss {
    std::string kind;   // "part", "motion", "label", "cell", "texture", "sound", "text", ...
    std::string name;   // what was asked for
    std::string where;  // the file or player that lacked it
};

class MissLog {
public:
    static void record(const std::string& kind, const std::string& name, const std::string& where = {});
    static std::vector<Miss> all();
    static size_t count();
    static void clear();
};

}  // namespace engine
