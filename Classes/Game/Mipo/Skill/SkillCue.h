// The cue types a skill cut-in sends to the board, and the sub-type that marks the failure score-up's moment.
#pragma once

enum ESkillCue : int {
    CUE_APPLY = 1,
    CUE_TARGET_JUMP = 2,
    CUE_STOP_GUIDE = 11,
    CUE_STOP_1 = 21,
    CUE_STOP_2 = 22,
    CUE_STOP_3 = 23,
    CUE_GLOW = 31,
    CUE_THIRD_LEFT = 41,
    CUE_THIRD_MIDDLE = 42,
    CUE_THIRD_RIGHT = 43,
    CUE_END = 999,
};

// An apply cue of this sub-type applies only the failure score-up; the delete skills and the space drop pass it by.
constexpr int SKILL_SUB_TYPE_FAILURE = 99;
