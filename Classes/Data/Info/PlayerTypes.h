// The commodity ids and gift result codes that the player's holdings are checked against.
#pragma once

enum class ECommodity : int {
    CLOVER = 101,
    UNLIMITED_CLOVER = 110,
    UNLIMITED_CLOVER_2 = 111,
    CONTINUE = 201,
    CONTINUE_2 = 202,
    PRE_ITEM_FIRST = 301,
    PRE_ITEM_LAST = 304,
    GAME_ITEM_FIRST = 401,
    GAME_ITEM_LAST = 403,
    GACHA_POINT = 503,
    MIPO = 801,
    COIN = 511,
    RUBY = 512,
    MULTI_RECEIVE = 1101,
    MEDAL = 1501,
    MAP_UNLOCK = 2000,
};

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
