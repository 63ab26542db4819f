// The currency bar at the top of the map and feature windows: rubies, coins and clovers with the time to the
// next clover, sale badges and the plus buttons that lead to the shops. It follows the player's holdings
// through custom events: counters run to new values (with a sound when they grow), clover gains and uses
// play a short effect, and rewards fly into it. The small form shows the rubies only (the stage screen's).
#pragma once

#include <functional>
#include <string>

#include "Core/EventManager.h"
#include "Engine/Core/Layer.h"

class NumberSpriteCell;
class UiAnime;

class MapHeaderMiniUI : public engine::Layer {
public:
    static MapHeaderMiniUI* create();
    bool init() override;
    virtual bool initWithPlayer(UiAnime* player);
    virtual std::string getMotionName() const { return "menu_header/menu_header_ruby"; }
    void update(float dt) override;

    // Plays a reward flying into the header ("anm_add_currency/" + name of "ui_menu_giftlist"), then calls
    // back and removes the animation.
    void playGetAnime(engine::Node* node, const std::string& name, std::function<void()> callback);

    // Rubies less those reserved for chosen pre-stage items, at most 9999.
    static int getMyRuby();
    UiAnime* getPlayer() const { return player_; }
    NumberSpriteCell* getRubyCounter() const { return rubyCounter_; }

    // The advertisement refresh runs once a minute over all headers together.
    static void resetAdRefreshTime();

protected:
    // Counts a counter to a new value; with `tag` > 0, a gain plays that sound first.
    static void countTo(NumberSpriteCell* counter, int value, int soundTag);

    EventManager events_;
    UiAnime* player_ = nullptr;
    NumberSpriteCell* rubyCounter_ = nullptr;  // a child of the ruby part
    bool plusEnabled_ = true;
};

class MapHeaderUI : public MapHeaderMiniUI {
public:
    static MapHeaderUI* create();
    // On a window's own layout player, whose header parts are part of the window layout.
    static MapHeaderUI* createWithPlayer(UiAnime* player);
    bool init() override;
    bool initWithPlayer(UiAnime* player) override;
    std::string getMotionName() const override { return "menu_header/menu_header"; }
    void update(float dt) override;

    // The stage result's rewards flying into the header; at the end the held-back coins and clovers apply.
    void playGetRewardAnime(bool isClear);
    void playGetFestRewardAnime(bool isClear);

    // Coins less those reserved for chosen pre-stage items, at most 99999999.
    static int getMyCoin();
    // Seconds as mmss: (t mod 60) + (t / 60) * 100, at most 5959.
    static int convertTimeForMapHeader(int64_t seconds);

    NumberSpriteCell* getCoinCounter() const { return coinCounter_; }
    NumberSpriteCell* getCloverCounter() const { return cloverCounter_; }
    NumberSpriteCell* getCloverTimer() const { return cloverTimer_; }
    UiAnime* getCloverEffect() const { return cloverEffect_; }

    ~MapHeaderUI() override;

private:
    void addCloverListeners();
    void addGetListeners();
    void showCloverCount();
    // Hides the event-point icons of a reward animation when the stage earned none.
    static void hideEventPointIcons(UiAnime* player);
    // The end steps of both reward animations.
    static void applyStageResult();

    NumberSpriteCell* coinCounter_ = nullptr;    // a child of the coin part
    NumberSpriteCell* cloverCounter_ = nullptr;  // a child of the clover part
    NumberSpriteCell* cloverTimer_ = nullptr;    // a child of the timer's nested player
    UiAnime* cloverEffect_ = nullptr;            // a child of the header
};
