// The banner lists: the news index (every news banner whose index period runs; a tap opens its page over the
// list) and the title's recommendations (downloaded first behind the busy overlay; a tap opens the banner's
// link outside the game).
#pragma once

#include <vector>

#include "Feature/Notice/BannerDialogs.h"

class BannerData;

class BannerIndexDialog : public BannerBaseDialog {
public:
    static BannerIndexDialog* create();
    std::string getMotionName() override { return "dlg_eventnews_list"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close", RESULT_CANCEL});
    }
    std::string getLayoutName() override { return "dlg_eventnews:dlg_eventnews_li_1"; }
    ListLayer* getList() const { return listLayer; }
};

class RecommendDialog : public BannerBaseDialog {
public:
    static RecommendDialog* create();
    ~RecommendDialog() override;
    bool init() override;
    std::string getSsbpPath() override { return "ui/ui_recommend.ssbp"; }
    std::string getDataKey() override { return "ui_recommend"; }
    std::string getSsaeName() override { return "anm_dlg_recommend"; }
    std::string getMotionName() override { return "dlg_recommend"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    std::string getLayoutName() override { return "dlg_recommend"; }
    void initIndexView() override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    ListLayer* getList() const { return listLayer; }

    // The pictures the list downloads: banner pictures by URL, empty URLs left out.
    static std::unordered_map<std::string, std::string> downloadMap(const std::vector<BannerData*>& banners);
};
