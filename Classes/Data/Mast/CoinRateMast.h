// One offer of the coin shop.
#pragma once

#include "Data/Mast/MastRecord.h"

// Holds four ints that `set` takes in this order, so swapping ruby and coin would still compile.
#define MIPO_COIN_RATE_MAST_COLUMNS(F) \
    F(int, coinRateId)                 \
    F(int, ruby)                       \
    F(int, coin)                       \
    F(int, campaignType)

class CoinRateMast {
public:
    MIPO_MAST_RECORD(CoinRateMast, "MastCoinRate", MIPO_COIN_RATE_MAST_COLUMNS)
    MIPO_MAST_MAKE(CoinRateMast)
};
