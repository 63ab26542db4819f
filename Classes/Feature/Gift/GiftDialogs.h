// The small dialogs that tell how receiving a gift or a reward went: the received gift (and its form that offers
// a friend a thank-you clover), the list of what get-all took, the questions before get-all and before endless
// clovers, and the refusals (holding limits, endless clovers running, map keys refused or still waiting, nothing
// to receive, the piece book not yet released). None sends a request; each closes with a code for its opener.
#pragma once

#include <memory>
#include <vector>

#include "Data/Info/EventData.h"
#include "UI/BaseDialog.h"
#include "UI/ListLayer.h"
#include "UI/UiListBaseDialog.h"

struct GiftboxData;
class NumberSpriteCell;

class GiftBaseDialog : public BaseDialog {
public:
    // False when the layout could not be made, so that no dialog without buttons opens.
    virtual bool initWithGiftData(const GiftboxData& gift);
    std::string getSsbpPath() override { return "ui/ui_menu_giftlist.ssbp"; }
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getSsaeName() override { return "anm_dlg_giftlist_sub"; }
    // The nested player that holds the content; none in the base.
    virtual std::string getLayoutName() { return {}; }
    virtual void dispatchPlayGetCloverEvent();
    UiAnime* getLayout();
    // A copy: the box may be emptied by a refetch while the dialog is open.
    const GiftboxData* getGift() const { return gift_.get(); }

protected:
    std::unique_ptr<GiftboxData> gift_;
};

class GiftGetDialog : public GiftBaseDialog {
public:
    static GiftGetDialog* create(const GiftboxData& gift);
    std::string getMotionName() override;
    std::string getLayoutName() override;
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    void opened() override { setTapable(true); }
    void closed() override;
    bool ignoreTutorialCheckOnAndroidBackKey() const override { return true; }

private:
    std::string layoutName_;  // the button table keeps a pointer to it
};

// A friend's present was received: 0 sends a thank-you clover back.
class GiftGetPresentDialog : public GiftBaseDialog {
public:
    static GiftGetPresentDialog* create(const GiftboxData& gift);
    bool initWithGiftData(const GiftboxData& gift) override;
    std::string getMotionName() override { return "dlg_giftlist_getsend"; }
    std::string getLayoutName() override { return "dlg_giftlist_getsend"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    void dispatchPlayGetCloverEvent() override;
};

// What get-all received, one row per commodity and param with the amounts summed.
class GiftGetAllDialog : public UiListBaseDialog {
public:
    static GiftGetAllDialog* create();
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_menu_giftlist.ssbp"; }
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getSsaeName() override { return "anm_dlg_giftget_list"; }
    std::string getMotionName() override { return "dlg_giftget_list"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    ListLayer* makeListLayer() override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    // The rows of the last dialog; they outlive it until the next one is made.
};

class GiftGetListDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override { return {580, 100}; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_menu_giftlist"; }
    std::string getAnmName() override { return "set_get_item/set_get_item"; }
    void playerSetting(UiAnime* player, ssize_t index) override;
};

// A notice of the gift family with one fixed motion and its buttons: the questions and the refusals.
class GiftNoticeDialog : public GiftBaseDialog {
public:
    std::string getMotionName() override { return motion_; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;

protected:
    GiftNoticeDialog(const char* motion, const char* buttonLayout, bool asks)
        : motion_(motion), buttonLayout_(buttonLayout), asks_(asks) {}

private:
    const char* motion_;
    const char* buttonLayout_;
    bool asks_;  // OK and cancel, else OK alone
};

// The class name is declared by the macro, so it cannot be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define MIPO_GIFT_NOTICE(Class, motion, buttonLayout, asks)                \
    class Class : public GiftNoticeDialog {                                \
    public:                                                                \
        Class() : GiftNoticeDialog(motion, buttonLayout, asks) {}          \
        static Class* create() { return engine::createWithInit<Class>(); } \
    };
// NOLINTEND(bugprone-macro-parentheses)

MIPO_GIFT_NOTICE(GiftAskGetAllDialog, "dlg_giftlist_all_ask", "dlg_giftlist_all_ask", true)
MIPO_GIFT_NOTICE(GiftFailGetAllDialog, "dlg_giftlist_fail_all", "dlg_giftlist_fail_all", false)
MIPO_GIFT_NOTICE(GiftGetCloverEndlessAskDialog, "dlg_giftlist_endless_ask", "dlg_giftlist_endless_ask", true)
MIPO_GIFT_NOTICE(GiftFailGetCloverDialog, "dlg_giftlist_fail_clover", "dlg_giftlist_fail_clover", false)
MIPO_GIFT_NOTICE(GiftFailGetCloverEndlessDialog, "dlg_giftlist_fail_endless", "dlg_giftlist_fail_endless", false)
// The item refusal's OK button lies in the layout named like the received dialog's, as the project has it.
MIPO_GIFT_NOTICE(GiftFailGetItemDialog, "dlg_giftlist_fail_item", "dlg_giftlist_get", false)
MIPO_GIFT_NOTICE(GiftFailBridgeUnlockedDialog, "dlg_giftlist_fail_bridge_1", "dlg_giftlist_fail_bridge_1", false)
MIPO_GIFT_NOTICE(GiftFailBridgeOverflowDialog, "dlg_giftlist_fail_bridge_2", "dlg_giftlist_fail_bridge_2", false)

#undef MIPO_GIFT_NOTICE

// A map key still in its waiting time, with the time left read from its refusal record once.
class GiftFailBridgeWaitLimitDialog : public GiftNoticeDialog {
public:
    GiftFailBridgeWaitLimitDialog()
        : GiftNoticeDialog("dlg_giftlist_fail_bridge_3", "dlg_giftlist_fail_bridge_3", false) {}
    static GiftFailBridgeWaitLimitDialog* createWithGiftboxSeq(uint64_t giftboxSeq);
    bool initWithGiftboxSeq(uint64_t giftboxSeq);
    NumberSpriteCell* getTimeCell() const { return timeCell_; }

protected:
    GiftFailBridgeWaitLimitDialog(const char* motion) : GiftNoticeDialog(motion, motion, false) {}

private:
    NumberSpriteCell* timeCell_ = nullptr;  // a child of its part once shown
};

// The same for a map whose key may also be opened by a video.
class BeginnerGiftFailBridgeWaitLimitDialog : public GiftFailBridgeWaitLimitDialog {
public:
    BeginnerGiftFailBridgeWaitLimitDialog() : GiftFailBridgeWaitLimitDialog("dlg_giftlist_fail_bridge_4") {}
    static BeginnerGiftFailBridgeWaitLimitDialog* createWithGiftboxSeq(uint64_t giftboxSeq);
};

// A piece that waits for the piece book: it can be received once the book is open.
class AfterReleasingMipoBookDialog : public NoTutorialBaseDialog {
public:
    static AfterReleasingMipoBookDialog* create() { return engine::createWithInit<AfterReleasingMipoBookDialog>(); }
    std::string getSsbpPath() override { return "ui/ui_qr.ssbp"; }
    std::string getDataKey() override { return "ui_qr"; }
    std::string getSsaeName() override { return "anm_dlg_qr_locked"; }
    std::string getMotionName() override { return "dlg_qr_locked"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"qr_scan_release", "button_common:ok_1", RESULT_OK});
    }
};

// The gift family's pure rules, apart from the dialogs.
namespace giftrules {

// The rows of get-all's list: the distinct (commodity, param) pairs in order of first appearance, amounts summed.
// `onNewRow` hears each new commodity once, for the header's counters.
std::vector<std::unique_ptr<RewardData>> mergeReceived(const std::vector<GiftboxData*>& received,
                                                       const std::function<void(int commodityId)>& onNewRow);
// HHMMSS shown for a key that may be received at `intervalDate`; 0 under a second.
int64_t waitLimitTime(uint64_t intervalDate, int64_t now);

}  // namespace giftrules
