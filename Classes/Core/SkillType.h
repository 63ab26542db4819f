// The types of the pieces' active skills, with the values of the skill masters' type column: what a skill does
// on the board when it is used. The hundreds tell the family: score-ups, moves, gathers, changes, move-aways,
// deletes, then coins and refills.
#pragma once

// The type of an active skill.
using SkillType = int;

enum ESkillType : SkillType {
    SKILL_TYPE_NONE = 0,
    // Score-ups: the owner's kin, the kin around a picked piece, one picked piece, every piece, and the two
    // special sets of pieces.
    SKILL_SCORE_UP = 1,
    SKILL_SCORE_UP_NEIGHBOR = 2,
    SKILL_SCORE_UP_ONE = 3,
    SKILL_SCORE_UP_ALL = 4,
    SKILL_SCORE_UP_SPECIAL_1 = 5,
    SKILL_SCORE_UP_SPECIAL_2 = 6,
    // More moves on a lucky roll, a score-up otherwise.
    SKILL_MOVES_UP = 11,
    SKILL_MOVE_FRONT = 101,
    SKILL_MOVE_BACK = 102,
    SKILL_GATHER = 111,
    SKILL_GATHER_OTHER = 112,
    SKILL_GATHER_RANDOM = 113,
    // Gathers other pieces on a lucky roll, random ones otherwise.
    SKILL_GATHER_OTHER_OR_RANDOM = 114,
    SKILL_CHANGE_MOST = 201,
    SKILL_CHANGE_CHAIN = 202,
    SKILL_INCREASE = 203,
    SKILL_CHANGE_CHAIN_RANDOM = 204,
    SKILL_CHANGE_DRUM_OR_COIN = 211,
    SKILL_MOVE_AWAY = 301,
    SKILL_MOVE_AWAY_NEIGHBOR = 302,
    SKILL_MOVE_AWAY_EXCEPT = 303,
    SKILL_MOVE_AWAY_CHAIN = 304,
    // Deletes one neighbouring gimmick, or a chocolate, on a lucky roll; a score-up otherwise.
    SKILL_DELETE_NEIGHBOR_ONE = 401,
    SKILL_DELETE_NEIGHBOR_CHOCOLATE = 402,
    SKILL_DELETE_RANDOM = 451,
    SKILL_GET_COIN = 501,
    SKILL_FILL_FIX = 511,
    SKILL_SPACE_DROP = 521,
};
