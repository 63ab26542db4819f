// A scroll bar beside an engine scroll view: its length shows the visible share of the content and its
// place the offset. The owner calls `refresh` from its scroll callback. It can hide itself a moment after
// scrolling stops. An empty list (no content) keeps the bar hidden.
#pragma once

#include "Engine/Core/Node.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/UI/ScrollView.h"

class ScrollBarView : public engine::Node {
public:
    enum BarType : int {
        VERTICAL = 1,          // inside the view's right edge
        VERTICAL_TRACK = 2,    // with a track beside the view
        HORIZONTAL = 3,        // inside the view's bottom edge
        HORIZONTAL_TRACK = 4,  // with a track below the view
    };

    static ScrollBarView* createWithView(engine::ScrollView* view, BarType type = VERTICAL);
    bool initWithView(engine::ScrollView* view, BarType type);
    ~ScrollBarView() override;

    void refresh();
    void setBarFade(bool fade) { fade_ = fade; }
    void fadeIn();
    void fadeOut(float dt);
    void setBarScale();
    void setBarPosition(float offset);

    virtual bool getDisplayBar() const { return shown_; }
    virtual void setDisplayBar(bool shown) { shown_ = shown; }

    engine::Scale9Sprite* getBar() const { return bar_; }
    float getBarLength() const { return barLength_; }

private:
    bool vertical() const { return type_ == VERTICAL || type_ == VERTICAL_TRACK; }
    float contentLengthNow() const;
    float offsetNow() const;

    BarType type_ = VERTICAL;
    float fadeDelay_ = 0.3f;
    bool fade_ = false;
    float barLength_ = 0;
    float viewLength_ = 0;
    float contentLength_ = 0;
    float scaledContentLength_ = 0;
    engine::ScrollView* view_ = nullptr;  // not owned; the bar lives on the view's parent
    engine::Scale9Sprite* bar_ = nullptr;
    engine::Scale9Sprite* track_ = nullptr;
    engine::Size barImage_;
    bool shown_ = false;
};
