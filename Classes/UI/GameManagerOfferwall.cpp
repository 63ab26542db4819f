// The root manager's offer-wall rewards: the list from the server, then one reward dialog after the other, in list
// order, then the completion.
#include <algorithm>

#include "Core/GameManager.h"
#include "Data/Info/NoticeInfo.h"
#include "Engine/Base/Log.h"
#include "Net/HttpInfo.h"
#include "UI/BaseDialog.h"
#include "UI/RewardVideoDialogs.h"

// Shows the offer-wall rewards as a chain of dialogs once the server has answered. Each step reads
// one entry of noticeInfo's list and opens its dialog, and the closing callback starts the next
// index until the end is reached and the completion runs. Nothing here removes entries, so another
// call shows the list again.
void GameManager::reqGetOfferwallRewardList(const std::function<void()>& completion) {
    HttpInfo::getInstance()->reqGetOfferwallRewardList([this, completion](HttpData*) {
        dispOfferwallRewardDialog([completion] {
            if (completion) completion();
        });
    });
}

void GameManager::dispOfferwallRewardDialog(const std::function<void()>& completion) {
    showOfferwallRewardFrom(0, completion);
}

void GameManager::dispOfferwallRewardDialog(const std::pair<int, int>& reward,
                                            const std::function<void()>& completion) {
    const auto& rewards = noticeInfo->offerwallRewardList;
    // Starts at the first equal entry and goes on to the end of the list. A reward that isn't
    // found gives the list's size as index, so only the completion runs.
    const auto at = std::find(rewards.begin(), rewards.end(), reward);
    showOfferwallRewardFrom(size_t(at - rewards.begin()), completion);
}

void GameManager::showOfferwallRewardFrom(size_t index, const std::function<void()>& completion) {
    const auto& rewards = noticeInfo->offerwallRewardList;
    // Also covers an empty list, whose completion runs at once.
    if (index >= rewards.size()) {
        if (completion) completion();
        return;
    }
    const auto [commodityId, amount] = rewards[index];
    openOfferwallRewardDialog(commodityId, amount,
                              [this, index, completion] { showOfferwallRewardFrom(index + 1, completion); });
}

void GameManager::openOfferwallRewardDialog(int commodityId, int amount, const std::function<void()>& closed) {
    OfferwallRewardDialog* dialog = OfferwallRewardDialog::createWithCommodityId(commodityId, amount);
    if (!dialog) {
        // Without its dialog the reward is still the player's; the next one is shown.
        engine::warn("GameManager: the offer-wall reward %d x %d could not be shown", commodityId, amount);
        if (closed) closed();
        return;
    }
    // The result code is ignored: however the dialog is closed, the chain moves on.
    BaseDialog::openDialog(dialog, [closed](EResultCode) {
        if (closed) closed();
    });
}
