// One text cue of a skill cut-in: the motion of the skill's project to play, whether it plays on the skill's
// target, and how many times.
#pragma once

#include <string>

namespace engine {
class AnimePlayer;
struct AnimeUserData;
}  // namespace engine

class SSUserDataSkill {
public:
    virtual ~SSUserDataSkill() = default;

    // Resets, then reads the key's text; false when the key carries none.
    bool initData(const engine::AnimeUserData& data);
    // The user data of that part at that frame of the player's motion; false without a player or such data.
    bool initData(engine::AnimePlayer* player, const char* partName, int frame);
    void clear();
    // Reads the text line by line: "animeName", else "pos", else "loop", each up to the first ':' behind it.
    void parse(const std::string& text);

    const std::string& getAnimeName() const { return animeName; }
    bool isOnTarget() const { return onTarget; }
    int getLoop() const { return loop; }

private:
    std::string animeName;
    bool onTarget = true;
    int loop = 1;
};
