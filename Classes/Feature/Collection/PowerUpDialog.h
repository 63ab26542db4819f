// Choosing the piece that a power-up gift raises: a list of the owned pieces with the progress of both skills,
// and a confirmation that shows both skills now and one count later. The gift box sends the gift with the piece
// chosen here.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"
#include "UI/UiListBaseDialog.h"

class MipoMast;
struct PlayerMipoData;

class PowerUpDialog : public UiListBaseDialog {
public:
    static PowerUpDialog* create() { return engine::createWithInit<PowerUpDialog>(); }
    ~PowerUpDialog() override = default;
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsaeName() override { return "anm_dlg_powerup_list"; }
    std::string getMotionName() override { return "dlg_powerup_list"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    ListLayer* makeListLayer() override;
    virtual std::string getLayoutName() { return "dlg_powerup_list"; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    // Pieces in a companion slot first, the last of them by display order at the top, then the others.
    void updateList();
    // The piece ids of the rows, in row order.
    static const std::vector<int>& shownMipoIds();
};

class PowerUpConfirmDialog : public BaseDialog {
public:
    static PowerUpConfirmDialog* createWithMipoId(int mipoId);
    bool initWithMipoId(int mipoId);
    ~PowerUpConfirmDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsaeName() override { return "anm_dlg_powerup_confirm"; }
    std::string getMotionName() override { return "dlg_powerup_confirm"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_powerup_confirm", "button_common:ok_1", RESULT_OK});
        rows.push_back({"dlg_powerup_confirm", "button_common:cancel_1", RESULT_CANCEL});
    }
    virtual std::string getLayoutName() { return "dlg_powerup_confirm"; }
};

// One skill's block on a row or the confirmation: its level of the maximum and the gauge towards the next
// level; `after` shows it one count later. A skill without growth rows shows no block.
void setPowerUpSkillPart(UiAnime* player, const MipoMast& mast, const PlayerMipoData& owned, bool active, bool after);
