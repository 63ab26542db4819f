// The commodity ids and gift result codes that the player's holdings are checked against.
#pragma once

#include "Core/CommodityId.h"

enum class EGiftResultCode : int {
    RECEIVABLE = 22,
    EXPIRED = 24,
    MAP_ALREADY_UNLOCKED = 25,
    OVER_LIMIT = 26,
    BOOK_RELEASED = 27,
    REFUSED = 28,
    MAP_KEY_WAIT = 29,
    REFUSED_2 = 30,
    MAP_KEY_WAIT_2 = 31,
    MAINTENANCE_BEFORE_END = 32,
};
