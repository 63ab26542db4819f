// One line of the announcement ticker that windows play over their content.
#pragma once

#include <string>

#include "Data/Info/DataFields.h"

class UiAnime;

#define MIPO_ANNOUNCE_FIELDS(F)          \
    F(int, Type, type, 0)                \
    F(std::string, Message, message, {}) \
    F(UiAnime*, Player, player, nullptr) \
    F(std::string, AnmName, anmName, {})

// The player belongs to the window that shows the line, not to the line.
class AnnounceData {
public:
    enum EType : int { MISSION = 0, SALE = 1, NEWS = 2 };

    AnnounceData() = default;
    AnnounceData(int kind, std::string text, std::string motion)
        : type(kind), message(std::move(text)), anmName(std::move(motion)) {}
    MIPO_ANNOUNCE_FIELDS(MIPO_DATA_ACCESSORS)
    virtual ~AnnounceData() = default;

private:
    MIPO_ANNOUNCE_FIELDS(MIPO_DATA_MEMBER)
};
