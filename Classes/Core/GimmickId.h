// The ids of the kinds of board occupant that the code names, and the families that several ids share. The
// values are those of the masters' gimmickId columns.
#pragma once

// The kind of a board occupant.
using GimmickId = int;

// The kinds the code names. A family of levels or directions is named by its first and last id.
enum EGimmickId : GimmickId {
    GIMMICK_NONE = 0,
    GIMMICK_NORMAL = 1,
    GIMMICK_WALKING_1 = 11,
    GIMMICK_WALKING_2 = 21,
    GIMMICK_HOLE = 101,
    // Sodas: the kind in the tens, the level in the ones.
    GIMMICK_SODA_1_1 = 111,
    GIMMICK_SODA_1_2 = 112,
    GIMMICK_SODA_2_1 = 121,
    GIMMICK_SODA_2_2 = 122,
    GIMMICK_SODA_3_1 = 131,
    GIMMICK_SODA_3_2 = 132,
    GIMMICK_SODA_4_1 = 141,
    GIMMICK_SODA_4_2 = 142,
    GIMMICK_WALL_FIXED = 151,
    GIMMICK_WALL_PROTRUDE = 152,
    GIMMICK_SPRING_OUT = 161,
    GIMMICK_MACARON = 201,
    GIMMICK_MACARON_LAST = 203,
    GIMMICK_BOX_FIRST = 220,
    GIMMICK_COUNT_DOWN_BOX = 221,
    GIMMICK_BOX_LAST = 229,
    GIMMICK_JELLY = 301,
    GIMMICK_CHOCOLATE = 401,
    GIMMICK_CHOCOLATE_LAST = 407,
    GIMMICK_DOUGHNUT = 501,
    GIMMICK_COTTON_CANDY = 801,
    GIMMICK_COTTON_CANDY_MAKER = 891,
    GIMMICK_BALLOON = 900,
    GIMMICK_BALLOON_FIRST = 901,
    GIMMICK_BALLOON_LAST = 909,
    GIMMICK_BALLOON_KEY = 910,
    GIMMICK_BALLOON_KEY_FIRST = 911,
    GIMMICK_BALLOON_KEY_LAST = 915,
    GIMMICK_COOKIE = 1101,
    GIMMICK_JELLY_PORTRAIT = 1201,
    GIMMICK_WAFFLE_1 = 1401,
    GIMMICK_WAFFLE_2 = 1402,
    GIMMICK_WAFFLE_MAKER_1 = 1491,
    GIMMICK_WAFFLE_MAKER_2 = 1492,
    GIMMICK_JUICER = 1511,
    GIMMICK_FRUIT = 1512,
    GIMMICK_FRUIT_JUICE = 1513,
    // Arrow chocolates: the direction in the tens; the random ones take a direction when placed.
    GIMMICK_ARROW_CHOCOLATE_RANDOM = 1691,
    GIMMICK_ARROW_CHOCOLATE_SPIN_FIRST = 1711,
    GIMMICK_ARROW_CHOCOLATE_SPIN_LAST = 1761,
    GIMMICK_ARROW_CHOCOLATE_SPIN_RANDOM = 1791,
    GIMMICK_MARSHMALLOW = 1901,
    GIMMICK_MARSHMALLOW_BOX = 1991,
    GIMMICK_MACARON_MAKER_FIRST = 2201,
    GIMMICK_MACARON_MAKER_LAST = 2204,
    GIMMICK_CIRCLE = 10001,
    GIMMICK_LINE_V = 10002,
    GIMMICK_LINE_H = 10003,
    GIMMICK_RANDOM_LINE = 10004,
    GIMMICK_RAINBOW = 20000,
    GIMMICK_COMBI_CROSS = 30001,
    GIMMICK_COMBI_BIG_CIRCLE = 30002,
    GIMMICK_COMBI_BIG_CROSS = 30003,
    GIMMICK_COMBI_RAINBOW_CIRCLE = 30005,
    GIMMICK_COMBI_BIG_WAVE = 30006,
    GIMMICK_COMBI_RAINBOW_LINE_V = 30007,
    GIMMICK_COMBI_RAINBOW_LINE_H = 30008,
    GIMMICK_ITEM_HANDBELL = 40001,
    GIMMICK_ITEM_SNOW_DRUM = 40002,
    GIMMICK_ITEM_RAINBOW_DRUM = 40003,
    GIMMICK_BOSS = 99999,
};

// A special piece: the circle, the two lines or the rainbow.
constexpr bool isSpecialPieceId(GimmickId id) {
    return id == GIMMICK_CIRCLE || id == GIMMICK_LINE_V || id == GIMMICK_LINE_H || id == GIMMICK_RAINBOW;
}

// One of the two lines.
constexpr bool isLineId(GimmickId id) {
    return id == GIMMICK_LINE_V || id == GIMMICK_LINE_H;
}

// What two special pieces swapped into each other become.
constexpr bool isCombiId(GimmickId id) {
    return (id >= GIMMICK_COMBI_CROSS && id <= GIMMICK_COMBI_BIG_CROSS) ||
           (id >= GIMMICK_COMBI_RAINBOW_CIRCLE && id <= GIMMICK_COMBI_RAINBOW_LINE_H);
}

// A piece that walks towards the goal, on foot or by propeller.
constexpr bool isWalkingId(GimmickId id) {
    return id == GIMMICK_WALKING_1 || id == GIMMICK_WALKING_2;
}

// A piece that a puzzle item turns into: the handbell and the two drums.
constexpr bool isItemPieceId(GimmickId id) {
    return id >= GIMMICK_ITEM_HANDBELL && id <= GIMMICK_ITEM_RAINBOW_DRUM;
}
