// The choice of the profile picture and the title at once: a row of the ten pictures and a row of the titles
// held, with the choice previewed at the top. Nothing is sent while the player browses; closing keeps the
// choice, writes what changed into the local data and sends it, picture first.
#pragma once

#include <memory>
#include <vector>

#include "UI/UiListBaseDialog.h"

// The choice being browsed; only one such dialog is open at a time.
struct ProfileIconChoice {
    static constexpr int PICTURE_COUNT = 10;
    static constexpr float CELL_WIDTH = 120;
    static constexpr float CELL_HEIGHT = 136;

    static std::vector<int>& pictures();
    static std::vector<int>& titles();
    static int picture;
    static int title;

    // Where a list stands after a paging button: one cell at a time, never past either end.
    static float pageLeft(float x);
    static float pageRight(float x, float viewWidth, float contentWidth);
    // The offset that brings the chosen cell to the right edge when it lies beyond the first screen.
    static float offsetShowing(float cellOffset, float viewWidth);
};

class PictureDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override {
        return {ProfileIconChoice::CELL_WIDTH, ProfileIconChoice::CELL_HEIGHT};
    }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getAnmName() override { return "set_prof_icon/prof_icon_select"; }
    void getBtnVec(std::vector<std::string>& names) override { names.push_back("button_base_select"); }
    void playerSetting(UiAnime* player, ssize_t index) override;
};

class TitleDataSource : public _ListDataSource {
public:
    engine::Size cellSizeForTable(engine::TableView*) override {
        return {ProfileIconChoice::CELL_WIDTH, ProfileIconChoice::CELL_HEIGHT};
    }
    ssize_t numberOfCellsInTableView(engine::TableView*) override;
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    std::string getAnmName(ssize_t index) override;
    void getBtnVec(std::vector<std::string>& names) override { names.push_back("button_base_select"); }
    void playerSetting(UiAnime* player, ssize_t index) override;
};

class ProfileIconDialog : public UiListBaseDialog {
public:
    ~ProfileIconDialog() override;
    bool init() override;
    void closed() override;
    UiPart* getTutorialFocusPart(int number, int& kind) override;
    std::string getSsbpPath() override { return "ui/ui_menu_frienddata.ssbp"; }
    std::string getDataKey() override { return "ui_menu_frienddata"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:ok_1", RESULT_OK});
    }
    ListLayer* makeListLayer() override;
    virtual int getPictureId() = 0;
    virtual UiAnime* getLayout() = 0;
    virtual const char* getPictureAnchor() { return "anc_list_item_1"; }
    virtual const char* getPictureArea() { return "scroll_area_1"; }
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    void setPicture(int id);
    void setTitleId(int id);
    void setOffsetMyPictureIdRight();
    void setOffsetMyTitleIdRight();
    void savePictureAndTitle();

private:
    void makePagingButtons(UiAnime* layout, ListLayer* list, const char* left, const char* right);

    ListLayer* titleList_ = nullptr;  // a child of its anchor part
    std::unique_ptr<TitleDataSource> titleSource_;
};

// The first choice, in the tutorial: it starts on a random picture and does not replay the tutorial step.
class ProfileIconInitialDialog : public ProfileIconDialog {
public:
    static ProfileIconInitialDialog* create();
    void opened() override { setTapable(true); }
    std::string getSsaeName() override { return "anm_dlg_prof_icon"; }
    std::string getMotionName() override { return "dlg_prof_icon_1"; }
    const char* getPictureAnchor() override { return "anc_list_item"; }
    const char* getPictureArea() override { return "scroll_area"; }
    int getPictureId() override;
    UiAnime* getLayout() override;
};

class ProfileIconNormalDialog : public ProfileIconDialog {
public:
    static ProfileIconNormalDialog* create();
    std::string getSsaeName() override { return "anm_dlg_prof_icon_new"; }
    std::string getMotionName() override { return "dlg_prof_icon_normal"; }
    int getPictureId() override;
    UiAnime* getLayout() override;
};

// The same choice on the second layout; no screen opens it.
class ProfileIconFaceBookDialog : public ProfileIconNormalDialog {
public:
    static ProfileIconFaceBookDialog* create();
    std::string getMotionName() override { return "dlg_prof_icon_facebook"; }
    UiAnime* getLayout() override;
};
