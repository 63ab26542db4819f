/*
 * Turns the values of one play into the digest sent with its result, first lifting a clear without
 * stars to one star.
 */
#include "Data/Info/StageResult.h"

#include "Util/CommonUtil.h"

namespace StageResult {

int reportedStars(int stars, int resultType) {
    return resultType == RESULT_TYPE_CLEAR && stars < 1 ? 1 : stars;
}

std::string matchString(int score, int skillCoin, int gimmickCoin, int eventPoint, int stars, int resultType,
                        const std::string& keepData) {
    // TODO(GameData): GameData::getMatchString(resultType) passes the play's values here.
    std::string text;
    // Order matters: 1200, 3, 0, 5, stars 0 and type 1 join as "120030511", the stars counting as
    // 1.
    for (int value : {score, skillCoin, gimmickCoin, eventPoint, reportedStars(stars, resultType), resultType})
        text += std::to_string(value);
    return CommonUtil::getMD5(text + keepData);
}

}  // namespace StageResult
