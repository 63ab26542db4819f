// The digest that proves a stage result untouched, sent with the result as "matchString", and the bookkeeping
// once the server has accepted a result.
#pragma once

#include <string>

class GameData;

namespace StageResult {

// Result type 1 is a cleared stage, which never reports fewer than one star.
constexpr int RESULT_TYPE_CLEAR = 1;

// The codes of the result dialog, with which the map opens after a stage: the clears, and the ends of a play
// that show no result.
enum EResultDialogCode : int {
    NO_RECORD = 0,
    REPLAYED = 101,
    FIRST_CLEAR = 102,
    FAILED = 103,
    FIRST_CLEAR_NEWEST = 104,
    FIRST_CLEAR_MAP_END = 105,
    TRIAL = 106,
    FEST_TERM_ENDED = 108,
    DOJO = 109,
    DOJO_NOT_CLEARED = 110,
    DOJO_GAVE_UP = 111,
};
// The newest-stage clear from which the first-pass milestone is due.
constexpr int FIRST_PASS_CLEARED_STAGE = 20;

int reportedStars(int stars, int resultType);
// MD5, in lower-case hex, of the play's values joined without separators, then keepData as it came.
std::string matchString(int score, int skillCoin, int gimmickCoin, int eventPoint, int stars, int resultType,
                        const std::string& keepData);

// Raises the record of the stage in play by the play's score and stars and returns the dialog's code.
int updatePlayStageResult(GameData& play);

}  // namespace StageResult
