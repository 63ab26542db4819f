// Asking friends for a favour: for clovers (opened by the clover shop) or for the key of a locked area
// (opened by that area's unlock dialog). Friends who may still be asked this period come first, the most
// recently active on top; a row's button sends the request and the done notice confirms it.
#pragma once

#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "UI/UiListBaseDialog.h"

namespace engine {
class Label;
}

class FriendAskDialog : public UiListBaseDialog {
public:
    static FriendAskDialog* create();
    static FriendAskDialog* createWithMapId(int mapId);
    bool init() override { return initWithMapId(0); }
    virtual bool initWithMapId(int mapId);

    std::string getSsbpPath() override { return "ui/ui_menu_friendask.ssbp"; }
    std::string getDataKey() override { return "ui_menu_friendask"; }
    std::string getSsaeName() override { return "anm_dlg_friend_ask"; }
    std::string getMotionName() override { return "dlg_friend_ask"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void updateList();

    // The ids of the rows, top to bottom.

private:
    void askDone(ssize_t index, const std::string& button, bool clover);
    // What a server answer's callback holds: the dialog may have closed and gone before the answer comes.
    WeakRef<FriendAskDialog> weakSelf() { return {this, weakSource_}; }

    engine::Label* friendCountLabel = nullptr;  // owned by its part
    HeldSheets sheets_;                         // the medals' sheet
    WeakRefSource weakSource_;                  // last, so that it is gone before any member is
};
