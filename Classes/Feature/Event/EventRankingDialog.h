// The ranking of the friends on the event last entered: the friends (and the player) the server sent progress
// for, in their event rank order, each with picture, name, title, companions, rank, the flags won on the event's
// stages and a button to present a clover; the event's name, the count of friends against the limit, and the way
// to the friend dialog (closing with 201).
#pragma once

#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "UI/UiListBaseDialog.h"

class FriendData;

namespace engine {
class Label;
}

class EventRankingDialog : public UiListBaseDialog {
public:
    static EventRankingDialog* create() { return engine::createWithInit<EventRankingDialog>(); }
    ~EventRankingDialog() override;
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_friendranking.ssbp"; }
    std::string getDataKey() override { return "ui_menu_friendranking"; }
    std::string getSsaeName() override { return "anm_dlg_eventranking"; }
    std::string getMotionName() override { return "dlg_eventranking"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void updateList();
    // The order of the event's ranks; on a tie the player's own row comes first.
    static bool compareEventFriendRank(const FriendData* a, const FriendData* b);

private:
    void showEventName(UiAnime* frame);

    engine::Label* friendCountLabel = nullptr;  // owned by its part
    HeldSheets sheets_;                         // the medals' sheet
};
