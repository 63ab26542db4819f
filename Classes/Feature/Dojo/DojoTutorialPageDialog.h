// The dojo's rules: one tall picture in a scrolling page, its top shown first.
#pragma once

#include <string>
#include <vector>

#include "Core/ResourcesManager.h"
#include "Engine/UI/ScrollView.h"
#include "UI/BaseDialog.h"

class ScrollBarView;

// The dialog is its own scroll delegate: init passes it to the scroll view, and each scroll
// reported back refreshes the bar.
class DojoTutorialPageDialog : public BaseDialog, public engine::ScrollViewDelegate {
public:
    static constexpr const char* CONTENT = "dlg_option_tutorial:dlg_tutori_2";
    static constexpr const char* SHEET = "ui/texture/ui_tuto_dojo";
    static constexpr const char* FRAME = "ui_tuto_dojo.png";

    static DojoTutorialPageDialog* create();
    bool init() override;
    // The opener loads the project.
    std::string getSsbpPath() override { return ""; }
    std::string getDataKey() override { return "ui_menu_option"; }
    std::string getSsaeName() override { return "anm_dlg_tutorial"; }
    std::string getMotionName() override { return "tutorial_page"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override {
        buttons.push_back({nullptr, "button_common:close2_1", RESULT_OK});
    }
    void scrollViewDidScroll(engine::ScrollView* view) override;

    // Null when init found no content part, scroll area or picture frame; init succeeds even so,
    // and callers have to check. The same holds for getPage.
    engine::ScrollView* getScrollView() const { return scrollView_; }
    engine::Node* getPage() const { return page_; }

private:
    DojoTutorialPageDialog() = default;
    // Init sets the page first, then the scroll view and last the bar, so a bar that is set means
    // the other two are as well.
    engine::ScrollView* scrollView_ = nullptr;
    ScrollBarView* scrollBar_ = nullptr;
    // The scroll view's container, as large as the picture it holds; its y position is the scroll
    // position.
    engine::Node* page_ = nullptr;
    HeldSheets sheets_;  // the rules picture's
};
