// A screen with the map's currency header over a player of the test's own, whose timers count from now.
#pragma once

#include <memory>

#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "UI/MapHeaderUI.h"

namespace uitest {

class HeaderScreen : public UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        // The clover timers count against the server's time, which earlier tests leave anywhere.
        GameManager::getInstance()->setServerTime(engine::Clock::nowMs());
        auto data = std::make_unique<PlayerData>();
        fill(*data);
        player = data.get();
        GameManager::getInstance()->setMyPlayerData(std::move(data));
    }
    void TearDown() override {
        GameManager::getInstance()->clearMyPlayerData();
        UiScreen::TearDown();
    }
    // What the player holds before the header first reads it.
    virtual void fill(PlayerData&) {}
    MapHeaderUI* header() {
        MapHeaderUI* made = MapHeaderUI::create();
        rootLayer_->addChild(made);
        frames(2);
        return made;
    }
    PlayerData* player = nullptr;
};

}  // namespace uitest
