// The gift box and the player's own lists. It holds no master table, so a master load leaves it alone.
#pragma once

class PlayerInfo {
public:
    static PlayerInfo* getInstance();
    PlayerInfo() = default;
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    void clearAllMaster() {}
};
