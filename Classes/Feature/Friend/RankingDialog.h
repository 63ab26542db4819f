// The friend ranking: every friend and the player, in the server's rank order, each with picture, name,
// title, companions, rank, flags and last visit, and a button to present a clover; a reward video that
// presents one clover to every friend; the count of friends against the limit; and the way to the friend
// search (closing with 201).
#pragma once

#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "UI/UiListBaseDialog.h"

class FriendData;

namespace engine {
class Label;
}

class RankingDialog : public UiListBaseDialog {
public:
    static RankingDialog* create() { return engine::createWithInit<RankingDialog>(); }
    ~RankingDialog() override;
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_friendranking.ssbp"; }
    std::string getDataKey() override { return "ui_menu_friendranking"; }
    std::string getSsaeName() override { return "anm_dlg_friend_ranking"; }
    std::string getMotionName() override { return "dlg_friend_ranking"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void updateList();
    bool isVideoButtonVisible();
    static bool compareFriendRank(const FriendData* a, const FriendData* b);
    // The key of the last-visit text for a friend last active `elapsedMs` ago.
    static const char* lastActiveTextKey(int64_t elapsedMs);
    // The rank as shown: 999 at most.
    static int shownRank(int rank) { return rank > 999 ? 999 : rank; }

private:
    void playCloverAllVideo();
    void presentCloverAll();
    // The clovers went out: the video follows, and the rows show them sent.
    void cloversPresentedToAll();
    // What a server answer's callback holds: the dialog may have closed and gone before the answer comes.
    WeakRef<RankingDialog> weakSelf() { return {this, weakSource_}; }

    engine::Label* friendCountLabel = nullptr;  // owned by its part
    HeldSheets sheets_;                         // the medals' sheet
    WeakRefSource weakSource_;                  // last, so that it is gone before any member is
};
