// The two lines that tell what a gift is, by its kind, for the gift box's rows and the analytics reason.
#include "Data/Info/GiftKindTexts.h"

#include <vector>

#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/PlayerInfo.h"

namespace {

// Each gift kind maps to one or two text keys, and a lookup turns them into localized lines. The
// first line may be a format filled with the sender's name or the piece's name, while the second
// is used as it stands. The table holds keys, not texts, so the language is resolved at each call.
struct KindTexts {
    int kind;
    const char* first;
    const char* second;
    bool namesSender;  // the first text is a format taking the sender's name
};

// These two kinds put the piece's name into their first text. They are recognised by number, so
// their rows leave namesSender false.
constexpr int PIECE_ROLLING = 14;
constexpr int PIECE_ROLLING_2 = 15;

// A kind should appear once, since the search stops at the first match. Numbers may have gaps: 16
// has no row and yields no texts.
const KindTexts KIND_TEXTS[] = {
    {1, "LS_TEXT_GIFT_LOGIN_BONUS", nullptr, false},
    {2, "LS_TEXT_GIFT_MISSION", nullptr, false},
    {3, "LS_TEXT_GIFT_WORLD_RECORD", nullptr, false},
    {4, "LS_TEXT_GIFT_GACHA", nullptr, false},
    {5, "LS_TEXT_GIFT_STAGE_CLEAR_FIRST", nullptr, false},
    {6, "LS_TEXT_GIFT_INVITE", nullptr, false},
    {7, "LS_TEXT_GIFT_EVENT", nullptr, false},
    {8, "LS_TEXT_GIFT_OVERTAKE_STAGE", nullptr, false},
    {9, "LS_TEXT_GIFT_OVERTAKE_SCORE", nullptr, false},
    {10, "LS_TEXT_GIFT_SPECIAL", nullptr, false},
    {11, "LS_TEXT_GIFT_APOLOGY", nullptr, false},
    {12, "LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_0", "LS_MSG_FORMAT_GIFT_FRIEND_PRESENT_1", true},
    {13, "LS_MSG_FORMAT_GIFT_REQUEST", nullptr, true},
    {PIECE_ROLLING, "LS_MSG_FORMAT_GIFT_MAP_SKILL_ROLLING_0", "LS_MSG_FORMAT_GIFT_MAP_SKILL_ROLLING_1", false},
    {PIECE_ROLLING_2, "LS_MSG_FORMAT_GIFT_MAP_SKILL_ROLLING_0", "LS_MSG_FORMAT_GIFT_MAP_SKILL_ROLLING_1", false},
    {17, "LS_MSG_FORMAT_GIFT_REPLY_REQUEST_0", "LS_MSG_FORMAT_GIFT_REPLY_REQUEST_1", true},
    {18, "LS_MSG_FORMAT_GIFT_MAP_UNLOCK_GRATITUDE_0", "LS_MSG_FORMAT_GIFT_MAP_UNLOCK_GRATITUDE_1", true},
    {19, "LS_TEXT_GIFT_TAPJOY_REWARD", nullptr, false},
    {20, "LS_TEXT_GIFT_FROM_GM", nullptr, false},
    {21, "LS_TEXT_GIFT_PACK_SALE", nullptr, false},
    {22, "LS_TEXT_GIFT_OFFER_REWARD", nullptr, false},
    {23, "LS_TEXT_GIFT_BOX_GACHA_BONUS", nullptr, false},
    {24, "LS_TEXT_GIFT_FEST_RANKING_REWARD", nullptr, false},
    {25, "LS_TEXT_GIFT_FEST_RANKING_LUCKY", nullptr, false},
    {26, "LS_TEXT_GIFT_FEST_MY_FESPO", nullptr, false},
    {27, "LS_TEXT_GIFT_FEST_ALL_FESPO", nullptr, false},
    {28, "LS_TEXT_GIFT_FEST_POINT_RANKING_REWARD", nullptr, false},
    {29, "LS_TEXT_GIFT_HI_SCORE_UPDATE_REWARD", nullptr, false},
    {30, "LS_TEXT_GIFT_GARA_GARA_CP", nullptr, false},
    {31, "LS_TEXT_GIFT_DROP_STAGEPLAY", nullptr, false},
    {32, "LS_TEXT_GIFT_GARDENING_REWARD", nullptr, false},
    {33, "LS_TEXT_DOJO_STAGE_CLEAR_REWARD", nullptr, false},
    {34, "LS_TEXT_DOJO_LEVEL_RANKING_REWARD", nullptr, false},
    {35, "LS_TEXT_DOJO_LEVEL_UP_REWARD", nullptr, false},
};

// The localized text itself is the format, so its wording in each language must take exactly one
// string argument.
std::string formatted(const char* key, const std::string& value) {
    return printed(getLocalizedString(key), value.c_str());
}

}  // namespace

std::optional<std::pair<std::string, std::string>> giftKindTexts(const GiftboxData& gift,
                                                                 const std::string& pieceName) {
    for (const KindTexts& row : KIND_TEXTS) {
        // A gift of type 13, for example, passes over twelve rows, then gets its first line from
        // displayName and an empty second line.
        if (row.kind != gift.type) continue;
        std::string first;
        if (row.namesSender)
            first = formatted(row.first, gift.displayName);
        else if (row.kind == PIECE_ROLLING || row.kind == PIECE_ROLLING_2)
            first = formatted(row.first, pieceName);
        else
            first = getLocalizedString(row.first);
        // A row without a second key gives an empty string, so callers can tell a one-line kind
        // from an unknown one, which gives nullopt.
        return std::pair{first, row.second ? getLocalizedString(row.second) : std::string()};
    }
    return std::nullopt;
}
