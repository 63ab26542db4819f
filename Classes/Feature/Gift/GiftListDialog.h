// The gift box: the player's gifts as a list, each received on its own or all together through the server,
// friends answered with a reply or a thank-you clover, and the notice that tells each outcome. Any change of
// the box elsewhere ("event_UpdateGiftBox") reloads the open list in place.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Core/EventManager.h"
#include "Core/ResourcesManager.h"
#include "Data/Info/PlayerInfo.h"
#include "UI/ListLayer.h"
#include "UI/UiListBaseDialog.h"

class GiftListDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {580, 120}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getAnmName() override { return "set_user_7/set_user_7"; }
    void getBtnVec(std::vector<std::string>& names) override {
        names.push_back("button_all:get_1");
        names.push_back("button_all:send_1");
    }
    void playerSetting(UiAnime* player, ssize_t index) override;
};

class GiftListDialog : public UiListBaseDialog {
public:
    using Done = std::function<void(EResultCode)>;
    static constexpr int TUTORIAL_CLOSE = 1001;
    static constexpr const char* LAYOUT = "dlg_giftlist:dlg_giftlist_1";

    static GiftListDialog* create();
    ~GiftListDialog() override = default;
    bool init() override;
    void opened() override;
    std::string getSsbpPath() override { return "ui/ui_menu_giftlist.ssbp"; }
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getSsaeName() override { return "anm_dlg_giftlist"; }
    std::string getMotionName() override { return "dlg_giftlist"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void setUpButtonTutorial(int step) override;
    UiPart* getTutorialFocusPart(int step, int& kind) override;

    // The rows shown: the box in display order, owned by the player's gift box.
    static const std::vector<GiftboxData*>& getShownList();

    void updateListData();
    void reqGetGiftAll();
    void reqReplyGift(const GiftboxData& gift, const Done& done);
    static bool isGiftReplayable(const GiftboxData& gift);
    void onGetGiftSucceed(const GiftboxData& gift, const Done& done);
    // Opens the notice of a refusal; false when the refusal has none, and the list is then tapable again.
    bool onGetGiftFail(const GiftboxData& gift, EGiftResultCode code);
    void openExpiredDialog();
    // The power-up item's receive answered: shown and counted once, or refused without leaving its refusal
    // behind for the next gift.
    void onPowerUpReceived(const GiftboxData& gift, EGiftResultCode code);

private:
    void onGetTapped(const GiftboxData& gift);
    void onSendTapped(const GiftboxData& gift);
    void receivePowerUp(const GiftboxData& gift);
    void onGetAllAnswered();
    // Opens a notice over the list; when it cannot be made the list takes taps again and `done` runs at once.
    void openNotice(BaseWnd* notice, ResultCallback done);
    // Fetches the box again and reloads the list from the answer.
    void refetch(std::function<void()> then);
    // Asks in the background for the pictures of every row not asked for yet, as the box fills: rows are made in
    // the frames of a fling, and so find their pictures filed.
    void askForRowPictures();

    EventManager events_;
    ResourcesManager::PictureHold rowPictures_ = ResourcesManager::makePictureHold();
    std::set<std::string> askedPictures_;
};
