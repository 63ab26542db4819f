// The gacha's small dialogs on their common base: the draw confirmations of the machines and the box, the notice
// that the gacha points are too few, the box's explanation sheet and the bonus of a finished box.
#pragma once

#include <string>
#include <vector>

#include "Engine/UI/ScrollView.h"
#include "UI/BaseDialog.h"
#include "UI/SaleEventChecker.h"

class CommodityMast;
class NumberSpriteCell;
class ScrollBarView;

// Every gacha dialog plays from the collection's project and can show the gacha points a draw brought.
class GachaBaseDialog : public BaseDialog {
public:
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    void opened() override;
    // The points before the draw, counting up to the points now once the dialog is open.
    void initGachaPoint();

protected:
    NumberSpriteCell* gachaPointCell_ = nullptr;  // a child of the dialog's player
};

class GachaConfirmDialog : public GachaBaseDialog, public GachaSaleEventChecker {
public:
    static GachaConfirmDialog* createWithCommodity(int commodityId, bool discount, bool serial);
    bool initWithCommodity(int commodityId, bool discount, bool serial);
    std::string getSsaeName() override { return "anm_dlg_gacha"; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    UiPart* getTutorialFocusPart(int stepId, int& anime) override;
    virtual std::string getLayoutName() const;
    // The price shown: times ten for a ten-draw of rubies.
    int shownPrice(bool sale) const;

private:
    bool serial_ = false;
    const CommodityMast* commodity_ = nullptr;  // the commodity table's
    std::string layout_;                        // the button table points into it
};

class BoxGachaConfirmDialog : public GachaBaseDialog, public GachaSaleEventChecker {
public:
    static BoxGachaConfirmDialog* createWithCommodity(int commodityId, bool discount);
    bool initWithCommodity(int commodityId, bool discount);
    std::string getSsaeName() override { return "anm_dlg_gacha"; }
    std::string getMotionName() override { return "dlg_gacha_box"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
    UiPart* getTutorialFocusPart(int stepId, int& anime) override;
    virtual std::string getLayoutName() const { return "dlg_gacha:dlg_gacha_box_1"; }

private:
    const CommodityMast* commodity_ = nullptr;
};

class GachaPointLackDialog : public GachaBaseDialog {
public:
    static GachaPointLackDialog* create();
    std::string getSsaeName() override { return "anm_dlg_gachapo_not"; }
    std::string getMotionName() override { return "dlg_gachapo_not"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({"dlg_gachapo_not", "button_common:ok_1", RESULT_OK});
    }
};

class BoxGachaInfoDialog : public GachaBaseDialog, public engine::ScrollViewDelegate {
public:
    static BoxGachaInfoDialog* create();
    bool init() override;
    std::string getSsaeName() override { return "anm_dlg_mplist_info_box"; }
    std::string getMotionName() override { return "dlg_mplist_info_box"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    virtual std::string getLayoutName() const { return "dlg_mplist_info_box"; }
    void scrollViewDidScroll(engine::ScrollView* view) override;
    ScrollBarView* getScrollBar() const { return scrollBar_; }
    engine::ScrollView* getScrollView() const { return scrollView_; }

private:
    engine::ScrollView* scrollView_ = nullptr;  // a child of the anchor part
    ScrollBarView* scrollBar_ = nullptr;        // none when the sheet fits
};

class BoxGachaGetRewardDialog : public GachaBaseDialog {
public:
    static BoxGachaGetRewardDialog* create();
    bool init() override;
    std::string getSsaeName() override { return "anm_dlg_gacha_box_bonus"; }
    std::string getMotionName() override { return "dlg_gacha_box_bonus"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({"dlg_gacha_box_bonus", "button_common:ok_1", RESULT_OK});
    }
    virtual std::string getLayoutName() const { return "dlg_gacha_box_bonus"; }
};
