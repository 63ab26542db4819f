// The digest that proves a stage result untouched, sent with the result as "matchString".
#pragma once

#include <string>

namespace StageResult {

// Result type 1 is a cleared stage, which never reports fewer than one star.
constexpr int RESULT_TYPE_CLEAR = 1;

int reportedStars(int stars, int resultType);
// MD5, in lower-case hex, of the play's values joined without separators, then keepData as it came.
std::string matchString(int score, int skillCoin, int gimmickCoin, int eventPoint, int stars, int resultType,
                        const std::string& keepData);

}  // namespace StageResult
