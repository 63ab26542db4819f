// News, event notices and rule pages. A page is a web page (".html"), a picture downloaded before the dialog
// opened (".png"), an event's rules picture from the sprite-frame cache, or a motion with the fest's medals. A
// picture page scrolls and may carry a link, opened outside the game with the player's values put into it. A
// news page opened by the map can be hidden for three days; the lists of banners share this base.
#pragma once

#include <string>

#include "Engine/UI/TableView.h"
#include "UI/BaseDialog.h"

namespace engine {
class ScrollView;
class WebView;
}  // namespace engine
class ListLayer;
class ScrollBarView;

class BannerBaseDialog : public NoTutorialBaseDialog, public engine::TableViewDelegate {
public:
    ~BannerBaseDialog() override = default;
    void onEnter() override;
    bool init() override;
    bool ignoreTutorialCheckOnAndroidBackKey() const override { return true; }
    void closed() override;
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_eventnews"; }
    virtual std::string getLayoutName() { return {}; }
    // What the dialog shows once it is on the screen: the index, a web page or a picture, after its link.
    virtual void showPage();
    virtual void initIndexView();
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

    bool initWithUrl(const std::string& url);
    bool initWithLink(const std::string& url, const std::string& link, const std::string& label, int kind);
    void initWebView();
    void initPngView();
    void initScrollView(engine::Node* content);

    static bool isNotDisplay3DaysLeft(const std::string& url);
    static void setNotDisplay3DaysLeft(const std::string& url);
    static std::string createKey(const std::string& url);
    // Puts the player's id, user key and advertising id into a link, each tag once at its first place. A key
    // whose files fail their check leaves the link as it was, shows the login error and gives false.
    static bool replaceUrlTag(std::string& url);
    // A web address goes to the browser; an app scheme is tried first, with its "?http" fallback after it.
    static void openURL(const std::string& url);
    // Whether the game's web view may load a page itself: its own files, or a page of the resource server.
    static bool loadsInWebView(const std::string& url, const std::string& serverHost);
    // The host part of a base URL: after its "://" up to the next "/" ("" without a "://").
    static std::string hostOf(const std::string& url);

    engine::ScrollView* getScrollView() const { return scrollView; }

protected:
    UiAnime* layoutPart();

    engine::WebView* webView = nullptr;        // a child of the layout
    engine::ScrollView* scrollView = nullptr;  // a child of the layout
    ListLayer* listLayer = nullptr;            // a child of the layout
    ScrollBarView* scrollBar = nullptr;
    UiAnime* pagePlayer = nullptr;  // the content of the scroll view
    std::string pageUrl;
    std::string linkUrl;
    std::string labelText;
    std::string serverHost;
    std::string pageDataKey;
    int kind = 0;
    bool doNotShow = false;
    bool touchMoved = false;
};

// A news page from the map's news chain, with its three-day check for kind 0.
class BannerDialog : public BannerBaseDialog {
public:
    static BannerDialog* createWithLink(const std::string& url, const std::string& link, const std::string& label,
                                        int kind);
    std::string getMotionName() override { return "dlg_eventnews_1"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:ok_1", RESULT_OK});
    }
    std::string getLayoutName() override { return "dlg_eventnews:dlg_eventnews_1"; }
    virtual bool initWithLink(const std::string& url, const std::string& link, const std::string& label, int kind);
};

// A news page opened from the news index, the event ranking or the gacha; no check.
class BannerPopupDialog : public BannerBaseDialog {
public:
    static BannerPopupDialog* createWithLink(const std::string& url, const std::string& link, const std::string& label,
                                             int kind);
    std::string getMotionName() override { return "dlg_eventnews_2"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close", RESULT_CANCEL});
    }
    std::string getLayoutName() override { return "dlg_eventnews:dlg_eventnews_2"; }
};

// An event's rules picture, "ui_<event id>_tuto.png" of a sheet its caller loaded.
class BannerEventDialog : public BannerBaseDialog {
public:
    static BannerEventDialog* createWithEventId(const std::string& eventId);
    void showPage() override;
    std::string getMotionName() override { return "dlg_eventnews_tuto"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close", RESULT_CANCEL});
    }
    std::string getLayoutName() override { return "dlg_eventnews:dlg_eventnews_tu_1"; }
    bool initWithEventId(const std::string& eventId);

private:
    std::string eventId;
};

// A rules page drawn by a motion, with the medals of the fest's first-place rewards.
class EventDetailDialog : public BannerBaseDialog {
public:
    static EventDetailDialog* createWithPage(const std::string& dataKey, const std::string& page);
    void showPage() override;
    std::string getMotionName() override { return "dlg_eventnews_tuto"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close", RESULT_CANCEL});
    }
    std::string getLayoutName() override { return "dlg_eventnews:dlg_eventnews_tu_1"; }
    bool initWithPage(const std::string& dataKey, const std::string& page);

private:
    // Puts the medal of the first row that has one on the part, or hides the part's three pieces.
    void showMedal(int medalParamId, int which);
};
