// The touch dispatcher behind the buttons of one animation player: an invisible full-screen layer that
// finds the button under the finger through its "_hit_area" and drives its press, release and fire.
// It tracks one touch at a time; buttons added later are tested first.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Engine/Core/EventListener.h"
#include "Engine/Core/Layer.h"

class UiPart;

class AnimeMenu : public engine::Layer {
public:
    static AnimeMenu* create();
    bool init() override;
    ~AnimeMenu() override;

    void addButton(UiPart* part);
    // Forgets every button but the pressed one, so that a button may clear its menu in its own callback.
    void clearChild();
    void clearChildForce();
    const std::vector<engine::RefPtr<UiPart>>& getButtons() const { return buttons_; }

    void removeChild(engine::Node* child, bool cleanup = true) override;
    void onExit() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    virtual bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    // Off: no menu of any player takes a touch.
    static void setAllButtonEnabled(bool enabled) { allButtonEnabled_ = enabled; }
    static bool isAllButtonEnabled() { return allButtonEnabled_; }
    std::string getDescription() const;
    virtual UiPart* getItemForTouch(engine::Touch* touch) const;

    // When set, only touches inside this node's rectangle are taken (a scroll view's visible window).
    void setTouchAreaNode(engine::Node* node) { touchArea_ = node; }
    engine::EventListenerTouchOneByOne* getListener() const { return listener_; }

    // Colours are not premultiplied into opacity here.
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    // Lays the buttons out around the menu's origin: in one column or one row, or in a grid given the number
    // of buttons of each row (columns form) or of each column (rows form), PADDING points apart.
    static constexpr float PADDING = 5;
    void alignItemsVertically() { alignItemsVerticallyWithPadding(PADDING); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(PADDING); }
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsInColumns(std::initializer_list<int> perRow) { alignItemsInColumnsWithArray(perRow); }
    void alignItemsInColumnsWithArray(const std::vector<int>& perRow);
    void alignItemsInRows(std::initializer_list<int> perColumn) { alignItemsInRowsWithArray(perColumn); }
    void alignItemsInRowsWithArray(const std::vector<int>& perColumn);

private:
    bool ancestorsVisible() const;

    static inline bool allButtonEnabled_ = true;
    bool enabled_ = true;
    int state_ = 0;  // 0 waiting, 1 tracking a touch
    UiPart* selected_ = nullptr;
    UiPart* tracked_ = nullptr;
    std::vector<engine::RefPtr<UiPart>> buttons_;
    engine::EventListenerTouchOneByOne* listener_ = nullptr;
    engine::Node* touchArea_ = nullptr;  // a node around the menu, which outlives it
};
