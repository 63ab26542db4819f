// The two order pickers of the collection window's books: four options each, the one in force shown on the
// top button and highlighted (and not pickable) in the list. Closing with 0 leaves the chosen option in
// `sortId`; the top button and the back key close with 1.
#pragma once

#include <string>

#include "UI/BaseDialog.h"

class ListSortDialog : public NoTutorialBaseDialog {
public:
    static constexpr int OPTION_COUNT = 4;

    ~ListSortDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_mplist.ssbp"; }
    std::string getDataKey() override { return "ui_mplist"; }
    std::string getSsaeName() override { return "anm_dlg_sort_2"; }
    bool initWithSortId(int sortId);

    int sortId = 0;

protected:
    // The option texts' key, with %d for the option.
    virtual const char* optionKey() const = 0;
};

class MipoListSortDialog : public ListSortDialog {
public:
    static MipoListSortDialog* createWithSortId(int sortId);
    std::string getMotionName() override { return "dlg_sort_ch"; }

protected:
    const char* optionKey() const override { return "LS_TEXT_MIPO_SORT_%d"; }
};

class BgListSortDialog : public ListSortDialog {
public:
    static BgListSortDialog* createWithSortId(int sortId);
    std::string getMotionName() override { return "dlg_sort_bg"; }

protected:
    const char* optionKey() const override { return "LS_TEXT_BG_SORT_%d"; }
};
