// The kinds of request the game server knows, each with its path, how its record is built and the step that
// files its answer.
#pragma once

#include <cstdint>
#include <string>

class HttpInfo;
class HttpData;

enum class HttpProtocol : int {
    NONE = 0,
    GET_INFO_BANNER_LIST = 1,
    GET_RECOMMEND_BANNER_LIST = 2,
    GET_MASTER_VERSION = 3,
    GET_ALL_MASTER_DATA = 4,
    GET_SERVER_URL = 5,
    LOGIN = 6,
    LOGIN_FORCE = 7,
    GET_PLAYER_ALL_DATA = 8,
    GET_PLAYER_EVENT_INFO = 9,
    MAKE_PLAYER_DATA = 10,
    LOGIN_BONUS = 11,
    GET_PLAYER_PURCHASE_DATA = 12,
    FRIEND_LIST = 20,
    FRIEND_OFFER_LIST = 21,
    REPLY_FRIEND_OFFER = 22,
    SEND_OFFER = 23,
    STOP_OFFER = 24,
    FRIEND_CANCEL = 25,
    SEARCH_FRIEND = 26,
    REQUEST_CLOVER = 27,
    PRESENT_CLOVER = 28,
    REQUEST_MAP_UNLOCK = 29,
    REPLY_GIFT = 30,
    STAGE_OVER_TAKE_BRAG = 31,
    SET_PLAY_STAGE_RESULT = 32,
    TRIAL_SET_PLAY_STAGE_RESULT = 33,
    USE_SKIP_TICKET = 34,
    MAP_UNLOCK = 35,
    STAGE_PLAY = 36,
    TRIAL_STAGE_PLAY = 37,
    USE_SKILL = 38,
    TRIAL_USE_SKILL = 39,
    GET_DROP_GARDENING_MATERIAL = 40,
    TRIAL_GET_DROP_GARDENING_MATERIAL = 41,
    BUY_COMMODITY = 42,
    TRIAL_BUY_COMMODITY = 43,
    GET_GACHA_LINEUP = 44,
    BUY_GACHA = 45,
    BUY_SERIAL_GACHA = 46,
    BUY_BOX_GACHA = 47,
    POBBIN_INFO = 48,
    MIPOGAMI_INFO = 49,
    USE_COMMODITY = 50,
    TRIAL_USE_COMMODITY = 51,
    GET_GIFT_BOX_LIST = 52,
    GET_GIFT = 53,
    SET_MY_MIPO = 54,
    MIPO_DECK_SAVE = 55,
    LEVEL_UP_MIPO = 56,
    GARDENING_RESULT = 57,
    SET_TUTORIAL_LOG = 58,
    DRAW_LOTS_ROLLING = 59,
    GET_REWARD = 60,
    LOT = 61,
    STAGE_SCORE_RANKING = 62,
    SET_PLAY_EVENT_STAGE_RESULT = 63,
    EVENT_STAGE_PLAY = 64,
    EVENT_USE_SKILL = 65,
    EVENT_GET_DROP_GARDENING_MATERIAL = 66,
    EVENT_BUY_COMMODITY = 67,
    EVENT_USE_COMMODITY = 68,
    EVENT_STAGE_SCORE_RANKING = 69,
    SET_EVENT_TUTORIAL_LOG = 70,
    GET_EVENT_AREA_MISSION_REWARD = 71,
    REFRESH_TOKEN = 72,
    CHECK_BADGE = 73,
    SET_USER_NAME = 74,
    SET_PICTURE_ID = 75,
    SET_TITLE_ID = 76,
    LINK_PROVIDER = 77,
    LINK_PROVIDER_FORCE = 78,
    UNLINK_PROVIDER = 79,
    TAPJOY_MOVIE_BONUS = 80,
    MAP_MOVIE_BONUS = 81,
    ITEM_MOVIE_BONUS = 82,
    GET_OFFERWALL_REWARD_LIST = 83,
    CLOVER_ALL_PRESENT = 84,
    MAP_UNLOCK_KEY_MOVIE_BONUS = 85,
    HANDSHAKE = 86,
    EVENT_GET_REWARD = 87,
    GET_ALL_AREA_MISSION_REWARD = 88,
    RAINBOW_CHALLENGE_STAGE_INFO = 89,
    MAP_POUCH_STAGE_INFO = 90,
    FEST_STAGE_RESULT = 91,
    FEST_STAGE_PLAY = 92,
    FEST_USE_SKILL = 93,
    FEST_GET_DROP_GARDENING_MATERIAL = 94,
    FEST_BUY_COMMODITY = 95,
    FEST_USE_COMMODITY = 96,
    FEST_RANKING = 97,
    FEST_POINT_RANKING = 98,
    GET_POINT_REWARD = 99,
    GET_DOJO_INFO = 100,
    DOJO_STAGE_PLAY = 101,
    DOJO_STAGE_RESULT = 102,
    DOJO_USE_SKILL = 103,
    DOJO_GET_DROP_GARDENING_MATERIAL = 104,
    DOJO_BUY_COMMODITY = 105,
    DOJO_USE_COMMODITY = 106,
    GET_PLAYER_AD_INFOS = 107,
    AD_WATCH_MOVIE_BONUS = 108,
    RUBY_BUY_GOLD_AD_BONUS = 109,
    QUESTION_MOVIE_AD_BONUS = 110,
    LEVEL_MOVIE_AD_BONUS = 111,
    SEND_ERROR_REPORT = 112,
};

struct HttpProtocolEntry {
    enum class Build {
        COMMON_OVERLAY,  // common builder with the busy overlay
        COMMON_NO_OVERLAY,
        COMMON_CALLER,  // the caller chooses the overlay
        DIRECT,         // built by its operation, no overlay; 90003 is handled apart
    };
    using AnswerStep = void (*)(HttpInfo& info, HttpData& data);

    HttpProtocol id;
    const char* path;
    Build build;
    // Files the answer of result code 0 before the mission progress and the caller's callback; null when the
    // answer goes to the caller as it is.
    AnswerStep answer;
};

// The whole table in id order; null for an id that has no entry.
const HttpProtocolEntry* findHttpProtocol(HttpProtocol id);
// Throws std::out_of_range for an id without an entry, as a map lookup would.
const HttpProtocolEntry& httpProtocolAt(HttpProtocol id);
