// Parsing of the skill cut-ins' text cues.
#include "Game/Mipo/Skill/SSUserDataSkill.h"

#include <cstdlib>
#include <sstream>

#include "Engine/Anime/AnimeData.h"
#include "Engine/Anime/AnimePlayer.h"

// Turns a cue's text into three fields. The player form of initData finds the entry by part and
// frame and passes it to the other form, which resets the fields and lets parse overwrite those
// that the lines name.
void SSUserDataSkill::clear() {
    animeName.clear();
    onTarget = true;
    loop = 1;
}

bool SSUserDataSkill::initData(const engine::AnimeUserData& data) {
    clear();
    if (!data.hasText) return false;
    parse(data.text);
    return true;
}

bool SSUserDataSkill::initData(engine::AnimePlayer* player, const char* partName, int frame) {
    if (!player || !player->getMotion()) return false;
    const int part = player->getPartIndex(partName);
    for (const engine::AnimeUserData& data : player->getMotion()->userData) {
        // The first match wins, and a negative part index matches nothing.
        if (data.frame == frame && data.part == part && part >= 0) return initData(data);
    }
    // Nothing has been reset on this path, so the fields keep their earlier values.
    return false;
}

void SSUserDataSkill::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    // The value is what follows the first ':' after the key, untrimmed; npos when the line has none.
    auto valueAfter = [&line](size_t keyAt, size_t keyLength, std::string& value) {
        const size_t colon = line.find(':', keyAt + keyLength);
        if (colon == std::string::npos) return false;
        value = line.substr(colon + 1);
        return true;
    };
    while (std::getline(lines, line)) {
        std::string value;
        // Tested first, so "animeName:loop_a" sets the name to "loop_a" and leaves loop alone.
        if (size_t at = line.find("animeName"); at != std::string::npos) {
            if (valueAfter(at, 9, value)) animeName = value;
        } else if (size_t at = line.find("pos"); at != std::string::npos) {
            // The match is exact: "pos: target", with a space, gives false.
            onTarget = valueAfter(at, 3, value) && value == "target";
        } else if (size_t at = line.find("loop"); at != std::string::npos) {
            // Text that is no number gives 0; a line without a colon keeps the old count.
            if (valueAfter(at, 4, value)) loop = std::atoi(value.c_str());
        }
    }
}
