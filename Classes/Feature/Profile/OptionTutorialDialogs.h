// The rules explained in numbered picture pages: an index of page buttons that scrolls down, and a page of one
// tall picture or up to three stacked, also scrolling. A page holds its pictures' sheet from when its dialog is built
// until it goes. The garden's two pages leave the index while the garden is switched off.
#pragma once

#include <string>

#include "Core/ResourcesManager.h"
#include "Engine/UI/ScrollView.h"
#include "UI/BaseDialog.h"

class ScrollBarView;

struct TutorialPages {
    static constexpr float INDEX_STEP = 102.4f;
    static constexpr int FIRST_SCROLLED_PAGE = 7;
    static constexpr int GARDEN_PAGES[] = {9, 10};

    // How far down the index starts so that the page's button is in view: the top for pages 1 to 6.
    static float indexScroll(int page);
    static bool isGardenPage(int page);
    static std::string sheetOf(int page);
    // The whole-page frame, else the frame of part `part` (from 1); the three-digit name first.
    static std::string findPageFrame(int page, int part);
};

class OptionTutorialIndexDialog : public BaseDialog, public engine::ScrollViewDelegate {
public:
    static constexpr const char* CONTENT = "dlg_option_tutorial:dlg_tutori_1";

    static OptionTutorialIndexDialog* create();
    static OptionTutorialIndexDialog* createWithPage(int page);
    bool init() override { return initWithPage(0); }
    bool initWithPage(int page);
    void opened() override;
    std::string getSsbpPath() override { return "ui/ui_menu_option.ssbp"; }
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_tutorial"; }
    std::string getMotionName() override { return "tutorial_index"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    void scrollViewDidScroll(engine::ScrollView* view) override;

    engine::ScrollView* getScrollView() const { return scrollView_; }
    UiAnime* getList() const { return list_; }

private:
    engine::ScrollView* scrollView_ = nullptr;  // under the content's list anchor
    ScrollBarView* scrollBar_ = nullptr;
    UiAnime* list_ = nullptr;  // the scroll view's content
    int pageToOpen_ = 0;
};

class OptionTutorialPageDialog : public BaseDialog, public engine::ScrollViewDelegate {
public:
    static constexpr const char* CONTENT = "dlg_option_tutorial:dlg_tutori_2";

    static OptionTutorialPageDialog* createWithPage(int page);
    virtual bool initWithPage(int page);
    std::string getSsbpPath() override { return "ui/ui_menu_option.ssbp"; }
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_tutorial"; }
    std::string getMotionName() override { return "tutorial_page"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    void scrollViewDidScroll(engine::ScrollView* view) override;

    engine::ScrollView* getScrollView() const { return scrollView_; }
    engine::Node* getPage() const { return page_; }

private:
    engine::ScrollView* scrollView_ = nullptr;
    ScrollBarView* scrollBar_ = nullptr;
    engine::Node* page_ = nullptr;  // the scroll view's content
    HeldSheets sheets_;             // the page's pictures'
};
