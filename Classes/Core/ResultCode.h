// The code with which a window or dialog closes, handed once to its opener's callback; and the variant a
// window is created with. The values are shared by every screen that produces or reads them.
#pragma once

#include <cstdint>

enum EResultCode : int32_t {
    RESULT_OK = 0,
    RESULT_CANCEL = 1,
    RESULT_SHOP_CHANGED = 10,
    RESULT_NEXT = 101,
    RESULT_RETRY = 102,
    RESULT_CLOSE = 103,
    RESULT_NEXT_PAGE = 104,
    RESULT_GIVE_UP = 105,
    RESULT_GIVE_UP_2 = 106,
    RESULT_RESTART = 107,
    RESULT_RESUME = 108,
    RESULT_STAGE_CLEAR = 109,
    RESULT_STAGE_CLEAR_SPECIAL = 110,
    RESULT_STAGE_FAILED = 111,
    RESULT_STAGE_FAILED_DEAD_END = 112,
    RESULT_GACHA_SKIP_ALL = 113,
    RESULT_TUTORIAL_SKIP = 114,
    RESULT_TUTORIAL_SKIP_ALL = 115,
    RESULT_FRIEND_SEARCH = 201,
    RESULT_START_STAGE = 251,
    RESULT_RETURN_TO_MAP = 252,
    RESULT_COLLECTION = 253,
    RESULT_GACHA = 254,
    RESULT_NORMAL_MAP = 401,
    RESULT_EVENT_MAP = 402,
    RESULT_FEST_MAP = 403,
    RESULT_FEST_MAP_2 = 404,
    RESULT_DOJO = 405,
    RESULT_UNLOCK_AREA_1 = 501,
    RESULT_UNLOCK_AREA_2 = 502,
    RESULT_UNLOCK_AREA_3 = 503,
    RESULT_STAGE_SHORT_OF_STARS = 504,
    RESULT_RAINBOW_FLAG = 505,
    RESULT_MINIMAP_AREA = 506,
    RESULT_RAINBOW_DAY_CHANGED = 601,
    RESULT_BACK_TO_TITLE = 901,
};

using ECreateCode = int32_t;
