// The reward videos of the ruby and coin shops: the busy overlay and paused music while the video runs, the
// server told when it opens (status 1), not rewarded (2) or not watched to the end (3), and the reward asked
// for and shown when it was earned.
#pragma once

#include <functional>

#include "Net/HttpData.h"

class BaseDialog;
class BaseWnd;
class UiAnime;

namespace shop {

struct RewardVideo {
    std::function<void()> start;                               // runs 0.5 s after the overlay opens
    std::function<void(const HttpData::Callback&)> askReward;  // the server's reward request
    std::function<BaseWnd*(int commodityId, int amount)> rewardDialog;
};

void playRewardVideo(BaseDialog* shop, RewardVideo video);

// The question-movie offer of the coin and clover shops on "button_offer:offer_1" of `content`: its video
// dialog, then the video, whose reward goes to the gift box.
void makeQuestionMovieOffer(BaseDialog* shop, UiAnime* content);

}  // namespace shop
