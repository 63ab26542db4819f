// The friend dialog: four pages behind tabs (search, offers sent, offers received, invite), the player's own
// picture, the number of friends against the limit, a marker when the next area raises the limit, and the
// badge of received offers. It asks for the offer list on opening (after the friend list when no friend is
// known yet) and redraws its pages from every answer.
#pragma once

#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "UI/BaseTabDialog.h"

namespace engine {
class Label;
}

class FriendDialog : public BaseTabDialog {
public:
    // The page index of each tab.
    using BAT_TYPE = int;
    enum : BAT_TYPE { TAB_SEARCH = 0, TAB_APPLICATION = 1, TAB_APPROVAL = 2, TAB_INVITE = 3 };

    static FriendDialog* create();
    static FriendDialog* createWithTabType(const BAT_TYPE& type);
    virtual bool initWithTabType(const BAT_TYPE& type);
    bool init() override;
    void opened() override;

    std::string getSsbpPath() override { return "ui/ui_menu_frienddata.ssbp"; }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getSsaeName() override { return "anm_dlg_friend_tab"; }
    std::string getMotionName() override { return "dlg_friend_tab"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    void createTab() override;
    void changeTab(const std::string& tabButtonName) override;
    void pageRowsChanged(TabSubLayer* page) override;

    void updateFriendCount();
    void updateBadgeOfferedFriendCount();

    // The tab button and page part of each tab, by page index.
    static const std::vector<std::string>& tabButtonNames();
    static const std::vector<std::string>& pagePartNames();
    TabSubLayer* getPage(const BAT_TYPE& type) const;

private:
    void requestOffers();
    void offerListArrived();
    void showOwnPicture();
    // The shared panel fitted to the rows of the page shown; a page without a list has the layout's panel.
    void fitPanelToPage();
    void openProfile(const std::string& playerId);
    // What a server answer's callback holds: the dialog may have closed and gone before the answer comes.
    WeakRef<FriendDialog> weakSelf() { return {this, weakSource_}; }

    BAT_TYPE tabType = TAB_SEARCH;
    engine::Label* friendCountLabel = nullptr;  // owned by its part
    HeldSheets sheets_;                         // the medals' sheet
    WeakRefSource weakSource_;                  // last, so that it is gone before any member is
};
