// What follows a tap on a garden step: the confirmation, with the step's reward, the materials it needs
// against the stock and why it can or cannot be gardened now (OK only when it can); and the results of a
// level-cap raise, a score raise and the piece's room background.
#pragma once

#include <string>
#include <vector>

#include "Core/AudioManager.h"
#include "UI/BaseDialog.h"

// A result's own sound when it opens; the usual one when it closes.
void playOpenSound(BaseDialog& dialog, bool open, AudioManager::SE se);

// GardenMainDialog opens this for one step and gardens the step only if the dialog closes with
// RESULT_OK; any other code leaves the garden as it was.
class GardenConfirmDialog : public BaseDialog {
public:
    static GardenConfirmDialog* createWithMipoData(int mipoId, int lineNo, int stepNo);
    bool initWithMipoData(int mipoId, int lineNo, int stepNo);
    ~GardenConfirmDialog() override = default;

    UiPart* getTutorialFocusPart(int number, int& kind) override;
    UiPart* getButtonForTutorial(int number) override;
    std::string getSsbpPath() override { return "ui/ui_garden.ssbp"; }
    std::string getDataKey() override { return "ui_garden"; }
    std::string getSsaeName() override { return "anm_dlg_ga_confirm"; }
    std::string getMotionName() override;
    // The dialog makes its buttons itself.
    void getButtonSettings(std::vector<ButtonResult>&) override {}
    UiAnime* getLayoutPlayer();

    // okShown starts false, so a dialog whose set-up has not run answers no.
    bool canConfirm() const { return okShown; }

private:
    void showReward(UiAnime* layout, int commodityId, int amount);
    bool showMaterials(UiAnime* layout);

    int mipoId = 0;
    int lineNo = 0;
    int stepNo = 0;
    int materialNum = 0;
    bool okShown = false;
};

// Shares the art, the animation and the close button between the level-cap and score results. A
// subclass chooses its motion through getMotionName and its layout through getLayoutName.
class GardeningResultBaseDialog : public BaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsaeName() override { return "anm_dlg_levelup_new"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        // The single button row of these dialogs. GardenMainDialog ignores the code a result
        // closes with, so RESULT_OK steers nothing there.
        rows.push_back({nullptr, "button_common:close2_", RESULT_OK});
    }
    // Pure virtual, so each concrete result has to name its layout, and it can't be called while
    // the base is still being constructed.
    virtual std::string getLayoutName() = 0;
    UiAnime* getLayoutPlayer();

protected:
    // The two-argument overloads in the subclasses hide this one, so a subclass has to call it
    // with the class name in front.
    bool initWithMipoId(int mipoId);
};

// raise is the amount of the garden step's row, as GardenMainDialog::showResult passes it.
class GardeningResultScoreLevelLimitBreakDialog : public GardeningResultBaseDialog {
public:
    static GardeningResultScoreLevelLimitBreakDialog* createWithMipoId(int mipoId, int raise);
    bool initWithMipoId(int mipoId, int raise);
    ~GardeningResultScoreLevelLimitBreakDialog() override = default;
    std::string getMotionName() override { return "dlg_limit-break"; }
    void playDialogSE(bool open) override;
    std::string getLayoutName() override { return "limit-break"; }
};

// Besides its own motion and layout, this result overrides the tutorial hooks, because a tutorial
// can still be running when a score step has been gardened.
class GardeningResultScoreUpDialog : public GardeningResultBaseDialog {
public:
    static GardeningResultScoreUpDialog* createWithMipoId(int mipoId, int raise);
    bool initWithMipoId(int mipoId, int raise);
    ~GardeningResultScoreUpDialog() override = default;
    UiPart* getTutorialFocusPart(int number, int& kind) override;
    UiPart* getButtonForTutorial(int number) override;
    std::string getMotionName() override { return "dlg_score-up"; }
    void playDialogSE(bool open) override;
    std::string getLayoutName() override { return "score-up"; }
};

// Derives from BaseDialog directly, so a change to the shared art or close button in
// GardeningResultBaseDialog doesn't reach this dialog and has to be repeated here.
class GardeningResultGetRoomBgDialog : public BaseDialog {
public:
    // GardenMainDialog passes the piece's id for both arguments: a piece's room has the same
    // number as the piece.
    static GardeningResultGetRoomBgDialog* createWithMipoId(int mipoId, int roomId);
    bool initWithMipoId(int mipoId, int roomId);
    ~GardeningResultGetRoomBgDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsaeName() override { return "anm_dlg_bg-get"; }
    std::string getMotionName() override { return "bg-get"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_", RESULT_OK});
    }
    void playDialogSE(bool open) override;
    virtual std::string getLayoutName() { return "dlg_bg-get"; }
    UiAnime* getLayoutPlayer();
};
