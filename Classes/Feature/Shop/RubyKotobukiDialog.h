// The special ruby sale: one pack with its total, its bonus line, the rubies it gives beyond the normal pack
// of its tier and a countdown to the end of the sale. The super look shows the super pack without a countdown
// and asks before the player leaves it. Both close with 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Data/Mast/PurchaseProductMast.h"
#include "UI/BaseDialog.h"
#include "UI/NumberSprite.h"

class NumberSpriteCell;

class RubyKotobukiDialog : public BaseDialog {
public:
    // Shop types of the catalogue that the two looks show.
    static constexpr int KOTOBUKI_SHOP_TYPE = 2;
    static constexpr int SUPER_SHOP_TYPE = 11;

    static RubyKotobukiDialog* createWithSuperFlg(bool super);
    bool initWithSuperFlg(bool super);
    void update(float dt) override;
    std::string getSsbpPath() override { return "ui/ui_menu_trade.ssbp"; }
    std::string getDataKey() override { return "ui_menu_trade"; }
    std::string getSsaeName() override { return superFlg ? "anm_dlg_specialshop_super" : "anm_dlg_specialshop"; }
    std::string getMotionName() override { return getLayoutName(); }
    virtual std::string getLayoutName() { return superFlg ? "dlg_specialshop_super" : "dlg_specialshop"; }

    // One refresh of the countdown, as the once-a-second update does.
    void setTime();
    // Shows the value on the part the format names for its digit count (1 to 4), the others hidden.
    static void setValueCell(UiAnime* player, const std::string& partFormat, int value, NumberSprite::TYPE type);
    // The digit count that picks the part: that of the value from 1 up, else 2.
    static int digitsOf(int value);

    int64_t getSaleEndTime() const { return saleEndTime; }
    NumberSpriteCell* getCountdown() const { return countdown; }

private:
    void onTapClose();

    bool superFlg = false;
    NumberSpriteCell* countdown = nullptr;  // a child of the layout's countdown part
    float elapsed = 0.f;
    int64_t saleEndTime = 0;
    std::vector<PurchaseProductMast*> offers;  // owned by the catalogue
};

// The question before the player leaves the super sale: OK leaves (0), cancel stays (1).
class KotobukiConfirmDialog : public NoTutorialBaseDialog {
public:
    static KotobukiConfirmDialog* create();
    std::string getSsbpPath() override { return "ui/ui_menu_trade.ssbp"; }
    std::string getDataKey() override { return "ui_menu_trade"; }
    std::string getSsaeName() override { return "anm_dlg_kotobuki_confirm"; }
    std::string getMotionName() override { return "dlg_kotobuki_confirm"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_kotobuki_confirm", "button_common:ok_1", RESULT_OK});
        rows.push_back({"dlg_kotobuki_confirm", "button_common:cancel_1", RESULT_CANCEL});
    }
};
