// A web page in the scene. The desktop has no page engine inside the game, so the view shows the page's
// address on a panel with a button that opens it in the system browser. Every navigation is first put to
// the should-start-loading callback, which may refuse it (and open it some other way).
#pragma once

#include <functional>
#include <string>

#include "Engine/Core/Node.h"

namespace engine {

class EventListenerTouchOneByOne;
class Label;
class LayerColor;

class WebView : public Node {
public:
    using ShouldStartLoading = std::function<bool(WebView* sender, const std::string& url)>;
    using LoadingCallback = std::function<void(WebView* sender, const std::string& url)>;

    WebView();
    ~WebView() override;
    static WebView* create();
    bool init() override;

    // Asks the should-start-loading callback; when it agrees the page becomes current and the finished
    // callback follows on the next frame.
    void loadURL(const std::string& url);
    void reload();
    const std::string& getURL() const { return url_; }
    // Opens the current page in the desktop's browser; false when there is none or no browser started.
    bool openInBrowser();

    void setOnShouldStartLoading(ShouldStartLoading callback) { shouldStart_ = std::move(callback); }
    void setOnDidFinishLoading(LoadingCallback callback) { didFinish_ = std::move(callback); }

    // The button's area in the view's own points.
    Rect getBrowserButtonRect() const;

    void setContentSize(const Size& size) override;
    void onEnter() override;

private:
    void layout();

    std::string url_;
    ShouldStartLoading shouldStart_;
    LoadingCallback didFinish_;
    RefPtr<LayerColor> panel_;
    RefPtr<LayerColor> button_;
    RefPtr<Label> address_;
    RefPtr<Label> buttonLabel_;
    RefPtr<Label> hint_;
    RefPtr<EventListenerTouchOneByOne> touchListener_;
    bool pressed_ = false;
};

}  // namespace engine
