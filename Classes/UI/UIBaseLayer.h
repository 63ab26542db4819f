// The layer under every window and tab page: the names of its layout, the layout player, the custom-event
// listeners it owns and a touch listener that takes every touch reaching the layer, so nothing under a
// window receives taps.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Core/EventManager.h"
#include "Engine/Core/Layer.h"
#include "Engine/UI/TableView.h"
#include "UI/ListLayer.h"
#include "UI/UiAnime.h"

class UIBaseLayer : public engine::Layer {
public:
    bool init() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // The size of the part "scroll_area" of the player; 500 x 500 without it.
    virtual engine::Size getListWndSize(UiAnime* player);
    engine::Size getListWndSize(UiAnime* player, const std::string& part);
    // A list hanging below the anchor part ("anc_list_item") of the player, or of the layout player. The
    // layer keeps the data source unless it is the source itself. None without a player or anchor.
    ListLayer* createListLayer(engine::TableViewDelegate* delegate, ListDataSource* source,
                               engine::ScrollView::Direction direction, UiAnime* player = nullptr, float topSpace = 0);
    ListLayer* createListLayer(engine::TableViewDelegate* delegate, ListDataSource* source,
                               engine::ScrollView::Direction direction, const std::string& anchorPart,
                               const std::string& areaPart, UiAnime* player = nullptr);

    // Stretches the list down to the bottom of a tall screen, its top edge kept, its first rows at the top.
    void adjustListLayer(ListLayer* list);

    engine::Size getTopPartGap() const;
    void adjustPositionTop(const std::string& part);
    void adjustPositionBottom(const std::string& part);

    UiAnime* getPlayer() const { return player_; }
    const std::string& getMotion() const { return motionName_; }
    EventManager& getEventManager() { return events_; }

    // Runs the function after a delay, as an action on the layer (dropped when the layer goes).
    void callFuncAfterDelay(float seconds, std::function<void()> function);

    ~UIBaseLayer() override;

protected:
    std::string ssbpPath_;
    std::string dataKey_;
    std::string packName_;
    std::string motionName_;
    std::string animationName_;
    UiAnime* player_ = nullptr;  // a child of the layer
    EventManager events_;
    std::unique_ptr<ListDataSource> dataSource_;
    float listTopSpace_ = 0;  // for the list being made
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
};
