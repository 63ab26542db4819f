// The three saved formations: the slot list to save into or load from, the question before a filled slot
// is saved over, and the notices that a save or a load is done.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

// Offers the saved formations and the small dialogs around saving and loading them. One flag
// switches the slot list between its two uses, and the opener reads the chosen slot from it after
// RESULT_OK. The confirm dialogs differ just in motion, layout part and buttons, and each stores
// its layout name in the shared base before it fills in its button rows.
class MipoListSaveDataDialog : public NoTutorialBaseDialog {
public:
    static MipoListSaveDataDialog* createWithSave(bool save);
    ~MipoListSaveDataDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsaeName() override { return "anm_dlg_save_list_2"; }
    std::string getMotionName() override { return isSave ? "save" : "load"; }
    // Adds the close button alone; initWithSave makes the slot buttons, as their action needs the
    // slot number.
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    bool initWithSave(bool save);
    void onSelected(int deckId);
    // Counts from 1, and is 0 until a slot is tapped. It is a choice only after RESULT_OK, since a
    // refused question leaves the number set.
    int getSelectedDeckId() const { return selectedDeckId; }

private:
    void showDeck(UiAnime* slot, int deckId);

    bool isSave = false;
    int selectedDeckId = 0;
};

// The confirm dialogs share one pack; each names its motion and the layout part its OK button is on.
class SaveConfirmDialogBase : public NoTutorialBaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsaeName() override { return "anm_dlg_save_confirm"; }
    virtual std::string getLayoutName() = 0;

protected:
    // Owns the characters the button rows point at. getLayoutName returns a temporary string, so a
    // pointer taken straight from it would dangle after the statement.
    std::string layoutName_;
};

// Asked by the slot list before a filled slot is saved over. RESULT_OK lets the list close too;
// any other result leaves it open for another pick.
class SaveConfirmAsktDialog : public SaveConfirmDialogBase {
public:
    static SaveConfirmAsktDialog* create() { return engine::createWithInit<SaveConfirmAsktDialog>(); }
    std::string getMotionName() override { return "ask"; }
    std::string getLayoutName() override { return "dlg_save_confirm_ask"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        // Has to come before the rows, because assigning the string later could invalidate the
        // pointers they hold.
        layoutName_ = getLayoutName();
        rows.push_back({layoutName_.c_str(), "button_common:ok_1", RESULT_OK});
        rows.push_back({layoutName_.c_str(), "button_common:cancel_1", RESULT_CANCEL});
    }
};

// A notice with nothing to choose, so its one button gives RESULT_OK.
class SaveConfirmSavedDialog : public SaveConfirmDialogBase {
public:
    static SaveConfirmSavedDialog* create() { return engine::createWithInit<SaveConfirmSavedDialog>(); }
    std::string getMotionName() override { return "saved"; }
    std::string getLayoutName() override { return "dlg_save_confirm_saved"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        layoutName_ = getLayoutName();
        rows.push_back({layoutName_.c_str(), "button_common:ok_1", RESULT_OK});
    }
};

// Works as the notice for a finished save does, with its own motion and layout part.
class SaveConfirmLoadedDialog : public SaveConfirmDialogBase {
public:
    static SaveConfirmLoadedDialog* create() { return engine::createWithInit<SaveConfirmLoadedDialog>(); }
    std::string getMotionName() override { return "loaded"; }
    std::string getLayoutName() override { return "dlg_save_confirm_loaded"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        layoutName_ = getLayoutName();
        rows.push_back({layoutName_.c_str(), "button_common:ok_1", RESULT_OK});
    }
};
