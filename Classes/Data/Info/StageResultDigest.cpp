// A stage result's digest for the server, which proves the play's values untouched.
#include "Data/Info/StageResult.h"

#include <string>

#include "Util/CommonUtil.h"

namespace StageResult {

int reportedStars(int stars, int resultType) {
    return resultType == RESULT_TYPE_CLEAR && stars < 1 ? 1 : stars;
}

std::string matchString(int score, int skillCoin, int gimmickCoin, int eventPoint, int stars, int resultType,
                        const std::string& keepData) {
    std::string text;
    for (int value : {score, skillCoin, gimmickCoin, eventPoint, reportedStars(stars, resultType), resultType})
        text += std::to_string(value);
    return CommonUtil::getMD5(text + keepData);
}

}  // namespace StageResult
