// The ids of the commodities that the code names: the rows of the price list it looks up, and what rewards,
// gifts and purchases hand out. The values are those of the masters' commodityId columns.
#pragma once

enum ECommodityId : int {
    COMMODITY_NONE = 0,
    // Price list rows: the rubies or coins a spare copy of a piece turns into, a draw paid in gacha points, and
    // the first and second continue of a failed stage.
    COMMODITY_SPARE_COPY_RUBIES = 10,
    COMMODITY_GACHA_POINT_DRAW = 11,
    COMMODITY_SPARE_COPY_COINS = 20,
    COMMODITY_CONTINUE = 201,
    COMMODITY_CONTINUE_SECOND = 202,
    // What is handed out.
    COMMODITY_CLOVER = 101,
    COMMODITY_ENDLESS_CLOVER_30 = 110,
    COMMODITY_ENDLESS_CLOVER_60 = 111,
    // Pre-stage items from the score-up to the moves-up, then the in-puzzle items.
    COMMODITY_ITEM_SCORE_UP = 301,
    COMMODITY_ITEM_MOVES_UP = 304,
    COMMODITY_PUZZLE_ITEM_FIRST = 401,
    COMMODITY_PUZZLE_ITEM_LAST = 403,
    // The in-puzzle items one by one, and the free copies of them that the items tutorial hands out instead.
    COMMODITY_HANDBELL = 401,
    COMMODITY_SNOW_DRUM = 402,
    COMMODITY_RAINBOW_DRUM = 403,
    COMMODITY_FREE_HANDBELL = 411,
    COMMODITY_FREE_SNOW_DRUM = 412,
    COMMODITY_FREE_RAINBOW_DRUM = 413,
    COMMODITY_COIN_PURCHASE = 501,
    COMMODITY_RUBY_PURCHASE = 502,
    COMMODITY_GACHA_POINT = 503,
    COMMODITY_COIN = 511,
    COMMODITY_RUBY = 512,
    COMMODITY_POWERUP = 621,
    COMMODITY_MAP_KEY = 701,
    COMMODITY_PIECE = 801,
    // The rolling lottery's own results: a piece's letter, the running event's object and a piece's score-up
    // item, each with the piece or letter as its parameter.
    COMMODITY_LETTER = 901,
    COMMODITY_EVENT_OBJECT = 911,
    COMMODITY_SCORE_UP_LETTER = 1001,
    COMMODITY_GARDEN_MATERIAL = 1101,
    COMMODITY_MEDAL = 1501,
    COMMODITY_MAP_UNLOCK = 2000,
    COMMODITY_EVENT_POINT = 270001,
};

// A pre-stage item.
constexpr bool isBeforeItemCommodity(int id) {
    return id >= COMMODITY_ITEM_SCORE_UP && id <= COMMODITY_ITEM_MOVES_UP;
}

// An in-puzzle item.
constexpr bool isPuzzleItemCommodity(int id) {
    return id >= COMMODITY_PUZZLE_ITEM_FIRST && id <= COMMODITY_PUZZLE_ITEM_LAST;
}
