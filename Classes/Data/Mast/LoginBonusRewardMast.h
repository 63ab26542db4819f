// The reward of one day of one login bonus.
#pragma once

#include "Data/Mast/MastRecord.h"

// Gives each reward a row of its own, with loginBonusId and day repeated in it, so two rewards on
// one day would take two rows.
#define MIPO_LOGIN_BONUS_REWARD_MAST_COLUMNS(F) \
    F(int, loginBonusId)                        \
    F(int, day)                                 \
    F(int, commodityId)                         \
    F(int, paramId)                             \
    F(int, amount)

class LoginBonusRewardMast {
public:
    MIPO_MAST_RECORD(LoginBonusRewardMast, "MastLoginBonusReward", MIPO_LOGIN_BONUS_REWARD_MAST_COLUMNS)
    MIPO_MAST_MAKE(LoginBonusRewardMast)
};
