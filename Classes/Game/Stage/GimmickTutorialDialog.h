// The gimmick help of a stage: an index of picture buttons, one per gimmick kind that the stage in play uses,
// and for each kind a page, a tall picture in a scroll view, opened over the index.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Engine/Base/Ref.h"
#include "Engine/UI/TableView.h"
#include "UI/BaseDialog.h"
#include "UI/ListLayer.h"
#include "UI/ScrollBarView.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

using GimmickId = int;

class GimmickTutorialBaseDialog : public NoTutorialBaseDialog, public engine::TableViewDelegate {
public:
    virtual std::string getLayoutName() { return {}; }
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    bool ignoreTutorialCheckOnAndroidBackKey() const override { return true; }
    std::string getSsbpPath() override { return "ui/ui_menu_option.ssbp"; }
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_tuto_gi"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }

    engine::ScrollView* getPageView() const { return pageView_; }
    ListLayer* getIndexList() const { return indexList_; }
    ScrollBarView* getScrollBar() const { return scrollBar_; }

protected:
    engine::ScrollView* pageView_ = nullptr;  // on the page's anchor part
    ListLayer* indexList_ = nullptr;          // on the index's anchor part
    ScrollBarView* scrollBar_ = nullptr;
};

class GimmickTutorialIndexDialog : public GimmickTutorialBaseDialog {
public:
    static GimmickTutorialIndexDialog* create();
    ~GimmickTutorialIndexDialog() override;

    std::string getMotionName() override { return "tuto_gi_index"; }
    std::string getLayoutName() override { return "dlg_tuto_gi:dlg_tuto_gi_index_1"; }
    bool init() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void initIndexView();

    // Shared by every index: one row per gimmick kind of the stage, and each row's button picture.
    static const engine::Size ROW_SIZE;
    static std::vector<GimmickId>& rows();
    static std::map<GimmickId, engine::RefPtr<engine::Texture2D>>& buttonTextures();
};

class GimmickTutorialPopupDialog : public GimmickTutorialBaseDialog {
public:
    static GimmickTutorialPopupDialog* createWithGimmickId(GimmickId gimmickId);
    bool initWithGimmickId(GimmickId gimmickId);

    std::string getMotionName() override { return "tuto_gi_page"; }
    std::string getLayoutName() override { return "dlg_tuto_gi:dlg_tuto_gi_page_1"; }
    void initScrollView(engine::Sprite* sprite);
    GimmickId getGimmickId() const { return gimmickId_; }

    // The page's sheet, a name without ".plist".
    static std::string sheetOf(GimmickId gimmickId);
    static std::string frameName(GimmickId gimmickId);

private:
    GimmickId gimmickId_ = 0;
    HeldSheets sheets_;  // the page's picture's
};

// The name the game's code knows this class by; no library uses it.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
class _GimmickListDataSource : public _ListDataSource {
public:
    engine::Size tableCellSizeForIndex(engine::TableView*, ssize_t) override {
        return GimmickTutorialIndexDialog::ROW_SIZE;
    }
    engine::Size cellSizeForTable(engine::TableView*) override { return GimmickTutorialIndexDialog::ROW_SIZE; }
    ssize_t numberOfCellsInTableView(engine::TableView*) override {
        return ssize_t(GimmickTutorialIndexDialog::rows().size());
    }
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getAnmName(ssize_t) override { return "set_tuto_gi_index/set_tuto_gi_index"; }
    void getBtnVec(std::vector<std::string>& names, ssize_t index) override;
    void playerSetting(UiAnime* player, ssize_t index) override;
};
