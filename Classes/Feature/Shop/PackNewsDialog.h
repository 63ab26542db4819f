// The news of one pack sale: its picture by pack kind, the sale's end date, a tap that opens the pack list at
// that sale, and a check box that hides the news of that sale for three days.
#pragma once

#include <string>

#include "Core/ResourcesManager.h"
#include "Data/Info/PurchaseProductInfo.h"
#include "UI/BaseDialog.h"

class PackNewsDialog : public BaseDialog {
public:
    static PackNewsDialog* createWithPackSaleId(const std::string& packSaleId);
    bool initWithPackSaleId(const std::string& packSaleId);

    std::string getSsbpPath() override { return "ui/ui_menu_otoku.ssbp"; }
    std::string getDataKey() override { return "ui_menu_otoku"; }
    std::string getSsaeName() override;
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    void closed() override;

    // The key is the pack sale id itself; the value the epoch second until which its news stays hidden.
    static void setNotDisplay3DaysLeft(const std::string& packSaleId);
    static bool isNotDisplay3DaysLeft(const std::string& packSaleId);

    EProductPackType getPackType() const { return packType; }
    bool isHidden() const { return hide; }

private:
    std::string packSaleId;
    EProductPackType packType = EProductPackType::NONE;
    bool hide = false;
    HeldSheets sheets_;  // the pack's event sheet, for its picture
};
