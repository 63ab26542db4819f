// The list pop-ups of several rewards at once: just received, received in the garden, put into the gift box,
// a reward bag's contents before it is won, and what a bag gave. Every row is an icon and a right-aligned
// amount from the row layouts of "ui_menu_giftlist"; rows are not tappable and one close button closes
// with 0.
//
// The rows live in two process-wide stores, one of RewardData references (not owned: the caller keeps the
// records alive while the dialog shows) and one of RewardBagData values. A dialog copies its list into its
// store when it is made, so a second dialog of the same store replaces the rows of the first.
#pragma once

#include <string>
#include <vector>

#include "Data/Info/RewardBagData.h"
#include "UI/UiListBaseDialog.h"

class RewardData;

namespace reward_list {
std::vector<RewardData*>& rewardStore();
std::vector<RewardBagData>& rewardBagStore();
}  // namespace reward_list

// Rows of RewardData; the header hears of coins, rubies and clovers as their rows fill.
class RewardGetListDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {580, 100}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getAnmName() override { return "set_get_item/set_get_item"; }
    void playerSetting(UiAnime* player, ssize_t index) override;

protected:
    virtual bool tellsHeader() const { return true; }
};

class GardenRewardListDataSource : public RewardGetListDataSource {
protected:
    bool tellsHeader() const override { return false; }
};

class RewardGetListToGiftboxDataSource : public RewardGetListDataSource {
public:
    void playerSetting(UiAnime* player, ssize_t index) override;
};

class RewardBagListDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {580, 100}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getAnmName(ssize_t index) override;
    void playerSetting(UiAnime* player, ssize_t index) override;
};

// What the list dialogs share: one close button, untappable rows, and a list anchored on a nested player.
class RewardListBaseDialog : public UiListBaseDialog {
public:
    // The OK under the rows.
    static constexpr const char* CLOSE_BUTTON = "button_common:close2_1";
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, CLOSE_BUTTON, RESULT_OK});
    }
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

protected:
    // The part whose nested player holds the list, and a new data source of the dialog's rows.
    virtual std::string getListAnchorPart() = 0;
    virtual ListDataSource* makeDataSource() = 0;
    UiAnime* getListAnchor();
    // Finishes the list: no bounce at its ends, and a scroll bar with its track.
    bool initList();
    // The dialog's text on "systemfont_1" of the list anchor.
    void setListText(const std::string& text);
};

class RewardGetListDialog : public RewardListBaseDialog {
public:
    static RewardGetListDialog* createWithCommodityId(const std::vector<RewardData*>& list);
    bool initWithCommodityId(const std::vector<RewardData*>& list);
    std::string getSsbpPath() override { return "ui/ui_menu_giftlist.ssbp"; }
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getSsaeName() override { return "anm_dlg_giftget_list"; }
    std::string getMotionName() override { return "dlg_giftget_list"; }

protected:
    std::string getListAnchorPart() override { return "dlg_giftget_list:dlg_giftget_l_1"; }
    ListDataSource* makeDataSource() override { return new RewardGetListDataSource(); }
};

class RewardGetListToGiftboxDialog : public RewardListBaseDialog {
public:
    static RewardGetListToGiftboxDialog* createWithCommodityId(const std::vector<RewardData*>& list);
    bool initWithCommodityId(const std::vector<RewardData*>& list);
    std::string getSsbpPath() override { return "ui/ui_menu_fes.ssbp"; }
    std::string getDataKey() override { return "ui_menu_fes"; }
    std::string getSsaeName() override { return "anm_dlg_giftget_toBox_all"; }
    std::string getMotionName() override { return "dlg_giftget_toBox_all"; }

protected:
    std::string getListAnchorPart() override { return "dlg_giftget_toBox_all"; }
    ListDataSource* makeDataSource() override { return new RewardGetListToGiftboxDataSource(); }
};

// The garden's harvest in the same layout, with the garden's own rows; it tells the header of what it brought.
class GardenRewardGetListDialog : public RewardGetListToGiftboxDialog {
public:
    static GardenRewardGetListDialog* createWithCommodityId(const std::vector<RewardData*>& list);
    bool initWithCommodityId(const std::vector<RewardData*>& list);

protected:
    ListDataSource* makeDataSource() override { return new GardenRewardListDataSource(); }
};

class RewardBagListDialog : public RewardListBaseDialog {
public:
    // Kind 2 is the bag of a stage's first clear, in its own layout; number is the stage's.
    static RewardBagListDialog* createWithRewardBagData(int kind, int number, const std::vector<RewardBagData>& list);
    bool initWithRewardBagData(int kind, int number, const std::vector<RewardBagData>& list);
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return kind_ == 2 ? "anm_dlg_rewardbag_be" : "anm_dlg_rewardbag"; }
    std::string getMotionName() override { return kind_ == 2 ? "dlg_rewardbag_list_be" : "dlg_rewardbag_list"; }

protected:
    std::string getListAnchorPart() override { return kind_ == 2 ? "dlg_rewardbag_be" : "dlg_rewardbag_list"; }
    ListDataSource* makeDataSource() override { return new RewardBagListDataSource(); }

private:
    int kind_ = 0;
};

class RewardBagGetListDialog : public RewardListBaseDialog {
public:
    static RewardBagGetListDialog* createWithRewardBagData(const std::vector<RewardBagData>& list);
    bool initWithRewardBagData(const std::vector<RewardBagData>& list);
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_rewardbag"; }
    std::string getMotionName() override { return "dlg_rewardbag_get"; }

protected:
    std::string getListAnchorPart() override { return "dlg_rewardbag_get"; }
    ListDataSource* makeDataSource() override { return new RewardBagListDataSource(); }
};
